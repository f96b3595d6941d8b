// A UI scene for the window tests: an engine on the manual clock with input, a phone-sized screen, and a
// recorder of a window's status changes.
#pragma once

#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "template/ui/IWindow.h"
#include "tests/support/EngineTest.h"

namespace TemplateUiTest {

class WindowTest : public TestSupport::EngineTest {
 protected:
  WindowTest() {
    Runtime->Module<Engine::InputSystem>();
    Engine::Screen::SetSize(1080, 1920);
  }

  // Frames covering `seconds` of game time at the manual clock's 1/60 s.
  void Seconds(double seconds) { Frames(static_cast<std::uint64_t>(seconds * 60.0 + 0.5)); }

  void Record(ZNV::PrototypeTemplate::IWindow& window) {
    window.OnVisibilityStatusChanged().Subscribe(
        &Events, [this](ZNV::PrototypeTemplate::IWindow& w) { Events.push_back(w.VisibilityStatus()); });
  }

  std::vector<ZNV::PrototypeTemplate::WindowVisibilityStatus> Events;
};

}  // namespace TemplateUiTest
