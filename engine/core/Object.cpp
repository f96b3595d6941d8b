#include "engine/core/Object.h"

#include "engine/run/RunModules.h"

namespace Engine {

namespace {
// Every run numbers its objects from 1.
struct ObjectIds {
  std::uint64_t Next = 1;
};

std::uint64_t NextObjectId() {
  return RunModules::Current().Get<ObjectIds>().Next++;
}
}  // namespace

Object::Object() : _id(NextObjectId()) {}

Object::~Object() = default;

}  // namespace Engine
