// A fault in an authored data file: the file, the path to the value (a JSON pointer such as
// "/steps/2/ball/travelTime", empty for the whole file) and what was wrong with it.
#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

class DataError : public std::runtime_error {
 public:
  // what() reads "<file>: <path>: <message>", or "<file>: <message>" without a path.
  DataError(std::string file, std::string path, std::string message);

  const std::string& File() const { return _file; }
  const std::string& Path() const { return _path; }
  const std::string& Message() const { return _message; }

 private:
  std::string _file;
  std::string _path;
  std::string _message;
};

}  // namespace Engine
