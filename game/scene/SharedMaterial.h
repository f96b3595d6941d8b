// The game's shaded materials are shared assets by name: the first request makes one, later ones get it,
// so every object drawn in a colour follows the ambience that recolours it.
#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"

namespace Engine {
class Material;
}

namespace Template::Game::Scripts::Scene {

std::shared_ptr<Engine::Material> SharedMaterial(const std::string& name, const Engine::Color& color,
                                                 const Engine::Color& emission = Engine::Color::Black());

}  // namespace Template::Game::Scripts::Scene
