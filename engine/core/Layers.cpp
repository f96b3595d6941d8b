/*
 * Maps layer names to slot numbers and back, and folds names into bit masks. A name's place in
 * LayerNames is its slot, so inserting or reordering entries changes the bits that FromNames
 * produces.
 */
#include "engine/core/Layers.h"

#include <array>

namespace Engine {

namespace {

// The named layers, in slot order; the remaining slots up to Layers::Count are free.
constexpr std::array<std::string_view, 10> LayerNames = {"Default",  "UI",      "Terrain", "Player", "Ball",
                                                         "DeadBall", "Ragdoll", "Goal",    "Kicker", "Props"};

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  if (name.empty()) {
    return -1;
  }
  for (int i = 0; i < static_cast<int>(LayerNames.size()); ++i) {
    if (LayerNames[static_cast<std::size_t>(i)] == name) {
      return i;
    }
  }
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= static_cast<int>(LayerNames.size())) {
    return "";
  }
  return std::string(LayerNames[static_cast<std::size_t>(layer)]);
}

LayerMask LayerMask::FromNames(std::initializer_list<std::string_view> names) {
  LayerMask mask{0u};
  for (const std::string_view name : names) {
    const int layer = Layers::NameToLayer(name);
    // Unknown names add no bit. Player is slot 3 and Ball slot 4, so those two names give 8 | 16 =
    // 24.
    if (layer >= 0) {
      mask.Value |= 1u << layer;
    }
  }
  return mask;
}

}  // namespace Engine
