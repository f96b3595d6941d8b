// Recipes of the template's windows: each function builds a finished window (canvas, canvas group, panels,
// texts, buttons, its widgets wired), wakes it and returns the window component, not yet initialised:
// the owner calls the window's Init next, then drives it through Open and Close.
//
//   WinWindow& win = WindowPrefabs::MakeWinWindow(&mainCanvas);
//   win.Init();
//   win.OnVisibilityStatusChanged().Subscribe(this, &Game::WindowChanged);
//   win.Open();
//
// parent: a canvas to build the window in (it then covers the parent's rectangle and draws in the
// parent's order), or nullptr for a window on its own root canvas with the given sort order. A scene
// needs an Engine::EventSystem for the buttons to take clicks; the recipes make none.
#pragma once

#include "engine/core/Prefab.h"

namespace Engine {
class Canvas;
}

namespace ZNV::PrototypeTemplate {

class CurrencyWindow;
class LevelWindow;
class LoseWindow;
class TutoWindow;
class WinWindow;

namespace WindowPrefabs {

// Sort orders of the windows made on their own root canvas: later ones draw over earlier ones.
inline constexpr int LevelSortOrder = 0;
inline constexpr int CurrencySortOrder = 5;
inline constexpr int EndSortOrder = 10;
inline constexpr int TutoSortOrder = 20;

// The level header (level numbers and progress bar) in the safe area at the top, the caption under it,
// the conceded-ball bar (empty until the game creates its icons), the count-down in the middle, the
// reaction sprites over the whole screen and the touch centre marker.
LevelWindow& MakeLevelWindow(Engine::Canvas* parent = nullptr);
// A dimmed screen with a "LEVEL COMPLETE" card and a NEXT button.
WinWindow& MakeWinWindow(Engine::Canvas* parent = nullptr);
// A dimmed screen with a "LEVEL FAILED" card and a RETRY button.
LoseWindow& MakeLoseWindow(Engine::Canvas* parent = nullptr);
// A caption ("TOUCH TO PLAY") and the hint camera (orthographic, drawn over the scene, disabled until the
// window opens). Add the hint (a component implementing ITutoUI) to the window's object or a child of it
// before calling Init.
TutoWindow& MakeTutoWindow(Engine::Canvas* parent = nullptr);
// A coin counter at the top right, sliding in from the right edge.
CurrencyWindow& MakeCurrencyWindow(Engine::Canvas* parent = nullptr);

// The icon of the conceded-ball bar (a UIBall): a green ball while allowed, a red cross once conceded.
Engine::Prefab UIBallPrefab();
// A reaction sprite (a ScoreText) of the scoring canvas.
Engine::Prefab ScoreTextPrefab();

}  // namespace WindowPrefabs

}  // namespace ZNV::PrototypeTemplate
