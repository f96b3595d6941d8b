// An engine with input on a 1080 × 1920 screen, a host component for controllers, input timelines built
// from short entries, and a UI panel with a button at the screen's centre.
#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace InputTest {

class Host final : public Engine::Behaviour {};

// Timeline entries (frames count from 1; positions in screen pixels).
inline std::string Down(int frame, float x, float y) {
  return fmt::format(R"({{"frame":{},"type":"pointer_down","x":{},"y":{}}})", frame, x, y);
}
inline std::string MoveTo(int frame, float x, float y) {
  return fmt::format(R"({{"frame":{},"type":"pointer_move","x":{},"y":{}}})", frame, x, y);
}
inline std::string Up(int frame, float x, float y) {
  return fmt::format(R"({{"frame":{},"type":"pointer_up","x":{},"y":{}}})", frame, x, y);
}
// `phase`: began, moved, ended or canceled.
inline std::string Finger(int frame, const char* phase, float x, float y, int finger = 0) {
  return fmt::format(R"({{"frame":{},"type":"touch","finger":{},"phase":"{}","x":{},"y":{}}})", frame, finger,
                     phase, x, y);
}
// `key`: left, right, up or down.
inline std::string KeyDown(int frame, const char* key) {
  return fmt::format(R"({{"frame":{},"type":"key_down","key":"{}"}})", frame, key);
}
inline std::string KeyUp(int frame, const char* key) {
  return fmt::format(R"({{"frame":{},"type":"key_up","key":"{}"}})", frame, key);
}

// The centre of the UI panel, which covers x 440..640 and y 860..1060.
inline constexpr float OnUiX = 540.0f;
inline constexpr float OnUiY = 960.0f;

// "frame:what", for traces.
inline std::string Stamp(const std::string& what) {
  return fmt::format("{}:{}", Engine::Time::FrameCount(), what);
}
inline std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) {
    text += (text.empty() ? "" : " ") + item;
  }
  return text;
}

class InputFixture : public TestSupport::EngineTest {
 protected:
  InputFixture() {
    Runtime->Module<Engine::InputSystem>();
    Engine::Screen::SetSize(1080, 1920);
  }

  static void Play(const std::vector<std::string>& entries) {
    std::string json = "{\"events\":[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
      json += (i == 0 ? "" : ",") + entries[i];
    }
    json += "]}";
    Engine::InputSystem::Current().SetScript(Engine::InputScript::Parse(json, "timeline"));
  }

  static Host& MakeHost(const std::string& name = "Host") {
    return Engine::GameObject::Create(name).AddComponent<Host>();
  }

  // A canvas with a 200 × 200 button at the screen's centre (one pixel per canvas unit).
  static void MakeButtonPanel() {
    Engine::Canvas& canvas = Engine::GameObject::Create("Canvas").AddComponent<Engine::Canvas>();
    Engine::GameObject& button = Engine::GameObject::Create("Button");
    button.GetTransform().SetParent(&canvas.GetTransform(), false);
    Engine::RectTransform& rect = Engine::RectTransform::Of(button);
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({200, 200});
    button.AddComponent<Engine::Image>();
    button.AddComponent<Engine::Button>();
  }
  static Engine::EventSystem& MakeEventSystem() {
    return Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
  }
};

}  // namespace InputTest
