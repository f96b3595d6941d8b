/*
 * Joins file, path and message into the text of what() and keeps the parts separately.
 */
#include "engine/serialization/DataError.h"

namespace Engine {

namespace {

std::string Describe(const std::string& file, const std::string& path, const std::string& message) {
  return path.empty() ? file + ": " + message : file + ": " + path + ": " + message;
}

}  // namespace

// The base is initialized first, so Describe reads the strings before the members move them away.
DataError::DataError(std::string file, std::string path, std::string message)
    : std::runtime_error(Describe(file, path, message)),
      _file(std::move(file)),
      _path(std::move(path)),
      _message(std::move(message)) {}

}  // namespace Engine
