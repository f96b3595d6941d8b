#include "engine/core/Object.h"

namespace Engine {

namespace {
std::uint64_t NextObjectId() {
  static std::uint64_t next = 1;
  return next++;
}
}  // namespace

Object::Object() : _id(NextObjectId()) {}

Object::~Object() = default;

}  // namespace Engine
