// The row of conceded-ball icons on the level window: one icon per ball the level allows to get through,
// turned to a fail mark ball by ball. Bound to a level, it counts the conceded balls itself and ends the
// level as lost at the WinStopCount-th.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "game/essentials/GameEvents.h"
#include "game/ui/UIBall.h"

namespace Template::Game::Scripts::Gameplay {
class Level;
}

namespace Template::Game::Scripts::UI {

class BallProgressBar final : public Engine::Behaviour {
 public:
  // Builds one icon; its root must carry a UIBall.
  Engine::Prefab UIBallPrefab;
  // The row the icons are created in.
  Engine::Ref<Engine::HorizontalLayoutGroup> Group;
  // Decorative objects shown only while a level runs (a frame, a caption).
  std::vector<Engine::Ref<Engine::GameObject>> Childs;

  // Creates `iconCount` icons (each showing its done mark) under Group, after any already there, shows
  // every object of Childs and restarts the count of conceded balls at 0. iconCount below 0 counts as 0.
  void CreateIcons(int iconCount);
  // Marks the next icon as failed and counts one more conceded ball; returns the new count. With every
  // icon already marked only the count grows.
  int MarkNextFailed();
  // Binds the bar to `level`: WinStopCount is lowered to the number of non-bomb steps when it is higher,
  // one icon per allowed conceded ball, and the bar listens to ball results (registered exactly once).
  void Init(Gameplay::Level& level);
  // A ball's flight ended; a conceded one marks the next icon and may lose the level.
  void ReceiveStop(const Essentials::OnBallStop& e);
  // Hides every object of Childs and destroys every icon (at the end of the frame).
  void Clear();

  // The icons, in row order.
  const std::vector<Engine::Ref<UIBall>>& Icons() const { return _uiList; }
  // Conceded balls counted since CreateIcons.
  int Index() const { return _index; }

 private:
  std::vector<Engine::Ref<UIBall>> _uiList;
  int _index = 0;
  Engine::Ref<Gameplay::Level> _level;
};

}  // namespace Template::Game::Scripts::UI
