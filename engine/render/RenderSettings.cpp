/*
 * Static access to the fog, skybox and ambient settings of the current run. Each getter and setter
 * goes through State, which looks up the render module anew, so no settings are stored here and a
 * different current run brings its own values.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/RenderModule.h"
#include "engine/run/RunModules.h"

namespace Engine {

// Returns the module's own settings by reference, so setters change them in place. The reference
// must not outlive the module.
RenderSettingsState& RenderSettings::State() {
  return RunModules::Current().Get<RenderModule>().Settings();
}

bool RenderSettings::Fog() {
  return State().Fog;
}
void RenderSettings::SetFog(bool enabled) {
  State().Fog = enabled;
}
Color RenderSettings::FogColor() {
  return State().FogColor;
}
void RenderSettings::SetFogColor(const Color& color) {
  State().FogColor = color;
}
FogMode RenderSettings::GetFogMode() {
  return State().Mode;
}
void RenderSettings::SetFogMode(FogMode mode) {
  State().Mode = mode;
}
float RenderSettings::FogDensity() {
  return State().FogDensity;
}
void RenderSettings::SetFogDensity(float density) {
  State().FogDensity = density;
}
float RenderSettings::FogStartDistance() {
  return State().FogStartDistance;
}
// Stored as given, so start and end can be set in either order.
void RenderSettings::SetFogStartDistance(float distance) {
  State().FogStartDistance = distance;
}
float RenderSettings::FogEndDistance() {
  return State().FogEndDistance;
}
void RenderSettings::SetFogEndDistance(float distance) {
  State().FogEndDistance = distance;
}
std::shared_ptr<Material> RenderSettings::Skybox() {
  return State().Skybox;
}
// The settings share ownership, so the material lives at least until another replaces it.
void RenderSettings::SetSkybox(std::shared_ptr<Material> material) {
  State().Skybox = std::move(material);
}
Color RenderSettings::AmbientLight() {
  return State().AmbientLight;
}
void RenderSettings::SetAmbientLight(const Color& color) {
  State().AmbientLight = color;
}

}  // namespace Engine
