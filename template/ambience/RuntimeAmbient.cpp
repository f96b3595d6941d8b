/*
 * Reads the active scene's name at the moment of the call and hands it to the shared preset; a
 * null preset is skipped.
 */
#include "template/ambience/RuntimeAmbient.h"

#include "engine/core/Scene.h"
#include "template/ambience/AmbientPreset.h"

namespace ZNV::PrototypeTemplate {

void RuntimeAmbient::OnApplicationQuit() {
  ActivateSceneAmbient();
}

void RuntimeAmbient::ActivateSceneAmbient() const {
  if (AmbientPresets != nullptr) {
    AmbientPresets->ActiveAmbientScene(Engine::SceneManager::ActiveScene().Name(), true);
  }
}

}  // namespace ZNV::PrototypeTemplate
