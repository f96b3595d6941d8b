// Which ambience (by its position in the preset) belongs to which scene.
#pragma once

#include <cstdint>
#include <string>

namespace ZNV::PrototypeTemplate {

struct AmbientSceneLink {
  std::string SceneName;
  std::int32_t AmbientIndex = 0;

  bool operator==(const AmbientSceneLink&) const = default;
};

}  // namespace ZNV::PrototypeTemplate
