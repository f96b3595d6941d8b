/*
 * Gets a material from the render module by name, or creates it there with the standard shader.
 */
#include "game/scene/SharedMaterial.h"

#include "engine/app/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Shader.h"

namespace Template::Game::Scripts::Scene {

std::shared_ptr<Engine::Material> SharedMaterial(const std::string& name, const Engine::Color& color,
                                                 const Engine::Color& emission) {
  Engine::RenderModule& render = Engine::Runtime::Current().Module<Engine::RenderModule>();
  // When the name is known, both colour arguments are ignored: the first request decides them, and
  // later recolouring survives.
  if (auto found = render.FindMaterial(name)) {
    return found;
  }
  auto material = render.CreateMaterial(name, Engine::Shader::Standard());
  material->SetMainColor(color);
  material->SetColor("_EmissionColor", emission);
  return material;
}

}  // namespace Template::Game::Scripts::Scene
