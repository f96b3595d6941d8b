// Leaves the shared materials in the ambience of the active scene when the application quits, so that
// the assets end every run in the state the scene's link names.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"

namespace ZNV::PrototypeTemplate {

class AmbientPreset;

class RuntimeAmbient : public Engine::Behaviour {
 public:
  explicit RuntimeAmbient(std::shared_ptr<AmbientPreset> presets = nullptr)
      : AmbientPresets(std::move(presets)) {}

  std::shared_ptr<AmbientPreset> AmbientPresets;

 protected:
  void OnApplicationQuit() override;
  // The ambience linked to the active scene, with its renderers; nothing without a preset.
  void ActivateSceneAmbient() const;
};

}  // namespace ZNV::PrototypeTemplate
