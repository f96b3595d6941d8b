// Which renderers the keeper lens draws again over the main view: those on the "Player" layer. All of the
// keeper's (its look, its shadows, its aiming line) must be on it, and nothing else in the world, or it
// would be drawn twice and over the net.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/Player.h"

namespace GameTests {

struct KeeperLayerCensus {
  std::size_t KeeperRenderers = 0;
  // Names of the renderers on the wrong side of the rule.
  std::vector<std::string> Misplaced;
};

inline KeeperLayerCensus CountKeeperLayer(const Template::Game::Scripts::Gameplay::Player& keeper) {
  const int player = Engine::Layers::NameToLayer("Player");
  KeeperLayerCensus census;
  for (const Engine::Renderer* renderer : Engine::FindObjectsOfType<Engine::Renderer>(true)) {
    const Engine::GameObject& object = renderer->GetGameObject();
    const bool underKeeper = object.GetTransform().IsChildOf(keeper.GetTransform());
    census.KeeperRenderers += underKeeper ? 1 : 0;
    if (underKeeper != (object.Layer() == player)) {
      census.Misplaced.push_back(object.Name() + (underKeeper ? " (the keeper's)" : " (not the keeper's)"));
    }
  }
  return census;
}

}  // namespace GameTests
