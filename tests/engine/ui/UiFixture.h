// A UI test scene: an engine with input, a screen of a chosen size, and helpers that build UI elements.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace UiTest {

class UiFixture : public TestSupport::EngineTest {
 protected:
  UiFixture() {
    Runtime->Module<Engine::InputSystem>();
    Engine::Screen::SetSize(1080, 1920);
  }

  static Engine::Canvas& MakeCanvas(const std::string& name, int sortOrder = 0) {
    Engine::GameObject& object = Engine::GameObject::Create(name);
    Engine::Canvas& canvas = object.AddComponent<Engine::Canvas>();
    canvas.SetSortOrder(sortOrder);
    return canvas;
  }

  // An element of `size` centred at `center` (canvas units from the parent's centre).
  static Engine::RectTransform& MakeElement(const std::string& name, Engine::Component& parent,
                                            Engine::Vector2 center, Engine::Vector2 size) {
    Engine::GameObject& object = Engine::GameObject::Create(name);
    object.GetTransform().SetParent(&parent.GetTransform(), false);
    Engine::RectTransform& rect = Engine::RectTransform::Of(object);
    rect.SetAnchoredPosition(center);
    rect.SetSizeDelta(size);
    return rect;
  }

  static Engine::Image& MakeImage(const std::string& name, Engine::Component& parent, Engine::Vector2 center,
                                  Engine::Vector2 size) {
    return MakeElement(name, parent, center, size).GetGameObject().AddComponent<Engine::Image>();
  }
};

}  // namespace UiTest
