/*
 * Rebuilds the console window from the console's categories on each call, and puts off two effects
 * until the window has ended: storing the open flag and running the chosen action.
 */
#include "engine/window/DebugConsoleView.h"

#include <imgui.h>

#include <functional>
#include <string>

#include "engine/time/Time.h"
#include "engine/ui/DebugConsole.h"

namespace Engine {

void DebugConsoleView::Draw(DebugConsole& console) {
  if (!console.IsOpen()) {
    return;
  }
  std::function<void()> chosen;
  bool open = true;
  ImGui::SetNextWindowPos(ImVec2(10.0f, 10.0f), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(300.0f, 320.0f), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Debug console (F1)", &open)) {
    ImGui::Text("frame %llu, %.1f fps", static_cast<unsigned long long>(Time::FrameCount()),
                static_cast<double>(ImGui::GetIO().Framerate));
    const auto categories = console.Categories();
    if (categories.empty()) {
      ImGui::TextDisabled("no options");
    }
    for (const auto& category : categories) {
      if (ImGui::CollapsingHeader(category.Name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
        for (const DebugAction& action : category.Actions) {
          // ImGui shows only the part before ## but hashes the whole label into the button's ID,
          // so equal action names in two categories stay distinct.
          const std::string label = action.Name + "##" + category.Name;
          if (ImGui::Button(label.c_str())) {
            chosen = action.Run;
          }
        }
      }
    }
  }
  ImGui::End();
  // Stored before the action runs, so an action that opens or closes the console has the last
  // word.
  console.SetOpen(open);
  if (chosen) {
    chosen();
  }
}

}  // namespace Engine
