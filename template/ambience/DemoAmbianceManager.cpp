/*
 * Calls the inherited activation from Awake; without a preset it does nothing.
 */
#include "template/ambience/DemoAmbianceManager.h"

namespace ZNV::PrototypeTemplate {

void DemoAmbianceManager::Awake() {
  ActivateSceneAmbient();
}

}  // namespace ZNV::PrototypeTemplate
