// The game's first screen: the tutorial window's caption says what to do ("DRAG TO DIVE") and a fingertip
// sweeps from side to side over the pitch, leaving a trail, so a new player sees the one gesture before the
// first touch.
#pragma once

namespace ZNV::PrototypeTemplate {
class TutoWindow;
}

namespace Template::Game::Scripts::UI {

namespace DragHint {

inline constexpr const char* Caption = "DRAG TO DIVE";

// Builds the hint (a TutoSwerveUI with its trail) into `window` and rewrites its caption; call before the
// window's Init, which finds the hint.
void AddTo(ZNV::PrototypeTemplate::TutoWindow& window);

}  // namespace DragHint

}  // namespace Template::Game::Scripts::UI
