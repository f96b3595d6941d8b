// A plain sample screen: a title, a column of text inputs and buttons from the top, and below them the last
// log lines, so a tester sees what each button did.
#pragma once

#include <functional>
#include <string>

#include "engine/math/Vector2.h"

namespace Engine {
class InputField;
class Transform;
}  // namespace Engine

namespace ZNV::Kit::Samples {

class SampleScreen {
 public:
  // Makes the canvas, the event system and the title.
  explicit SampleScreen(const std::string& title);

  Engine::InputField& AddInput(const std::string& placeholder);
  void AddButton(const std::string& label, std::function<void()> onClick);
  // Fills the rest of the screen with the log view.
  void AddLogView();

 private:
  Engine::Transform& Row(const std::string& name, float height);

  Engine::Transform* _canvas = nullptr;
  float _nextTop = 0.0f;
};

}  // namespace ZNV::Kit::Samples
