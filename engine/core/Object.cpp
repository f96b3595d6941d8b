#include "engine/core/Object.h"

namespace Engine {

namespace {
std::uint64_t NextObjectId() {
  static std::uint64_t next = 1;
  return next++;
}
}  // namespace

Object::Object() : _life(std::make_shared<ObjectLife>()), _id(NextObjectId()) {}

Object::~Object() {
  _life->Alive = false;
}

}  // namespace Engine
