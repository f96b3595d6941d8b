// The debug console as an ImGui window: one collapsible section per category, one button per action.
#pragma once

namespace Engine {

class DebugConsole;

class DebugConsoleView {
 public:
  // Draws the console when it is open; runs the action whose button was pressed after the window ends.
  static void Draw(DebugConsole& console);
};

}  // namespace Engine
