// Small static helpers of the template.
#pragma once

#include <cstdint>

namespace ZNV::PrototypeTemplate {

class TemplateUtils {
 public:
  // Maps an ever-growing index onto a collection of `length` items whose first `startRepeatingIndex`
  // items are used once and whose others repeat in a loop: (7, 2, 5) gives 4, (12, 3, 5) gives 4.
  // The remainder takes the sign of the dividend; with nothing to repeat the index comes back unchanged.
  static std::int32_t GetModularIndexOfCollection(std::int32_t index, std::int32_t startRepeatingIndex,
                                                  std::int32_t length);
  // Whether the mouse pointer is over a UI element; false when the scene has no UI event system.
  static bool IsPointerOverUI();
};

}  // namespace ZNV::PrototypeTemplate
