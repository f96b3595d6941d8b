/*
 * Scales the turn by the frame time, so the spin rate does not depend on the frame rate.
 */
#include "template/ambience/props/PropsRotator.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace ZNV::PrototypeTemplate {

void PropsRotator::Update() {
  GetTransform().Rotate(_speed * Engine::Time::DeltaTime());
}

}  // namespace ZNV::PrototypeTemplate
