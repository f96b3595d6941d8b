// Scene-wide drawing settings of the running engine: fog, skybox and ambient light.
#pragma once

#include <memory>

#include "engine/math/Color.h"

namespace Engine {

class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettingsState {
  bool Fog = false;
  Color FogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
  FogMode Mode = FogMode::ExponentialSquared;
  float FogDensity = 0.01f;
  float FogStartDistance = 0.0f;
  float FogEndDistance = 300.0f;
  std::shared_ptr<Material> Skybox;
  Color AmbientLight = Color(0.212f, 0.227f, 0.259f, 1.0f);
};

class RenderSettings {
 public:
  static bool Fog();
  static void SetFog(bool enabled);
  static Color FogColor();
  static void SetFogColor(const Color& color);
  static FogMode GetFogMode();
  static void SetFogMode(FogMode mode);
  static float FogDensity();
  static void SetFogDensity(float density);
  static float FogStartDistance();
  static void SetFogStartDistance(float distance);
  static float FogEndDistance();
  static void SetFogEndDistance(float distance);
  // nullptr: no skybox (cameras that clear to the skybox show their background colour).
  static std::shared_ptr<Material> Skybox();
  static void SetSkybox(std::shared_ptr<Material> material);
  static Color AmbientLight();
  static void SetAmbientLight(const Color& color);

 private:
  static RenderSettingsState& State();
};

}  // namespace Engine
