// Shows the newest log lines in a text element, newest last.
#pragma once

#include <deque>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Connection.h"

namespace Engine {
class Text;
}

namespace ZNV::Kit::Samples {

class LogView final : public Engine::Behaviour {
 public:
  static constexpr std::size_t MaxLines = 18;
  // A text of 71 characters keeps its first 67 and gets "..." to make 70.
  static constexpr std::size_t MaxColumns = 70;

  explicit LogView(Engine::Text& text) : _text(text) {}

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // May turn null when the text element goes away, so Update checks it before writing.
  Engine::Ref<Engine::Text> _text;
  std::deque<std::string> _lines;
  Engine::ScopedConnection _listener;
  // Set by the listener and cleared only after the text was written.
  bool _dirty = false;
};

}  // namespace ZNV::Kit::Samples
