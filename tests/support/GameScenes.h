// Game scenes that the game's frame tests and the game frame benchmark share.
#pragma once

#include "game/scene/GameScene.h"
#include "game/scene/LevelData.h"

namespace TestSupport {

// One kick of `balls` balls from rows behind the pitch that fly for a very long time, so that every frame
// after the kick has all of them in the air.
Template::Game::Scripts::Scene::LevelData LongFlights(int balls);
// A scene of the one level `level`, with a few pooled instances of every effect the game plays.
Template::Game::Scripts::Scene::GameSceneOptions SceneOf(Template::Game::Scripts::Scene::LevelData level);

}  // namespace TestSupport
