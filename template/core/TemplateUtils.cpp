/*
 * Wraps a growing index into the repeating tail of a collection, and tells whether the mouse is
 * over the UI.
 */
#include "template/core/TemplateUtils.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace ZNV::PrototypeTemplate {

std::int32_t TemplateUtils::GetModularIndexOfCollection(std::int32_t index, std::int32_t startRepeatingIndex,
                                                        std::int32_t length) {
  if (index < length) {
    return index;
  }
  // 64-bit intermediate values: no overflow for any 32-bit arguments.
  const std::int64_t period = static_cast<std::int64_t>(length) - startRepeatingIndex;
  // With startRepeatingIndex equal to length there is no tail, and a remainder by zero would be
  // undefined: (7, 5, 5) returns 7.
  if (period == 0) {
    return index;
  }
  const std::int64_t offset = static_cast<std::int64_t>(index) - startRepeatingIndex;
  // For (7, 2, 5) the period is 3 and the offset 5; 5 % 3 is 2, and 2 + 2 gives 4.
  return static_cast<std::int32_t>(startRepeatingIndex + offset % period);
}

bool TemplateUtils::IsPointerOverUI() {
  if (Engine::EventSystem::Current() == nullptr) {
    return false;
  }
  return !Engine::EventSystem::RaycastAll(Engine::Input::MousePosition()).empty();
}

}  // namespace ZNV::PrototypeTemplate
