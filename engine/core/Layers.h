// Layers by name (32 slots) and layer masks.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class Layers {
 public:
  static constexpr int Count = 32;
  // The slot of a named layer, or -1.
  static int NameToLayer(std::string_view name);
  // The name of a slot, or "" when it is unnamed.
  static std::string LayerToName(int layer);
};

struct LayerMask {
  std::uint32_t Value = 0xFFFFFFFFu;

  static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
  static constexpr LayerMask Nothing() { return {0u}; }
  static LayerMask FromNames(std::initializer_list<std::string_view> names);
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (Value >> layer & 1u) != 0; }
};

}  // namespace Engine
