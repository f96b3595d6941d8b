/*
 * Subscribes to level ends on Awake, tallies them by result and writes the totals when the
 * application quits, provided it was given a stream.
 */
#include "game/app/RunSummary.h"

#include <ostream>

#include "game/managers/GameGraph.h"
#include "game/managers/LevelManager.h"

namespace Template::Game::Scripts::App {

void RunSummary::Awake() {
  Essentials::GameEvent<Essentials::OnEndLevel>::AddListener(this, &RunSummary::OnEnd);
}

void RunSummary::OnEnd(const Essentials::OnEndLevel& e) {
  ++(e.Win ? _won : _lost);
}

void RunSummary::OnApplicationQuit() {
  if (_out == nullptr) {
    return;
  }
  // The level manager is reached through the game graph, so without a graph the level is reported
  // as 0.
  const int real =
      Managers::GameGraph::Instance() != nullptr ? Managers::GameGraph::LevelManager().RealLevel() : 0;
  *_out << "tarn_hollow: levels won " << _won << ", levels lost " << _lost << ", real level " << real
        << std::endl;
}

}  // namespace Template::Game::Scripts::App
