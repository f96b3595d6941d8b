// Which ambience (by its position in the preset) belongs to which scene.
//
// A link in a preset's list also carries the identity that the preset's handles name (EntryHandle). The
// identity moves with the link (as when an earlier link is removed); a copy is another link, without one
// until the preset hands out a handle to it. Equality compares what the links say, not who they are.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace ZNV::PrototypeTemplate {

class AmbientSceneLink {
 public:
  AmbientSceneLink() = default;
  AmbientSceneLink(std::string sceneName, std::int32_t ambientIndex)
      : SceneName(std::move(sceneName)), AmbientIndex(ambientIndex) {}
  AmbientSceneLink(const AmbientSceneLink& other)
      : SceneName(other.SceneName), AmbientIndex(other.AmbientIndex) {}
  AmbientSceneLink(AmbientSceneLink&& other) noexcept
      : SceneName(std::move(other.SceneName)),
        AmbientIndex(other.AmbientIndex),
        _id(std::exchange(other._id, 0)) {}
  AmbientSceneLink& operator=(const AmbientSceneLink& other) {
    SceneName = other.SceneName;
    AmbientIndex = other.AmbientIndex;
    _id = 0;
    return *this;
  }
  AmbientSceneLink& operator=(AmbientSceneLink&& other) noexcept {
    SceneName = std::move(other.SceneName);
    AmbientIndex = other.AmbientIndex;
    _id = std::exchange(other._id, 0);
    return *this;
  }
  ~AmbientSceneLink() = default;

  std::string SceneName;
  std::int32_t AmbientIndex = 0;

  friend bool operator==(const AmbientSceneLink& a, const AmbientSceneLink& b) {
    return a.SceneName == b.SceneName && a.AmbientIndex == b.AmbientIndex;
  }

 private:
  friend class AmbientPreset;
  // 0 until the preset hands out a handle to this link.
  std::uint64_t _id = 0;
};

}  // namespace ZNV::PrototypeTemplate
