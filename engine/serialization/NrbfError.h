// What the MS-NRBF readers throw for a stream they refuse; the message says what is wrong and where.
#pragma once

#include <stdexcept>

namespace Engine::Nrbf {

class NrbfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Engine::Nrbf
