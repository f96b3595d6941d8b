/*
 * Collects log entries through a listener and shows them in a text element. The listener only
 * edits the line queue and sets a flag, so many entries in one frame cost one rebuild in Update.
 * Disabling stops the collecting but keeps the queued lines.
 */
#include "samples/sample_ui/LogView.h"

#include "engine/platform/Log.h"
#include "engine/ui/Text.h"

namespace ZNV::Kit::Samples {

void LogView::OnEnable() {
  _listener = Engine::Log::AddListener([this](const Engine::LogEntry& entry) {
    // Long lines are cut: the view has no wrapping.
    std::string line =
        entry.Text.size() > MaxColumns ? entry.Text.substr(0, MaxColumns - 3) + "..." : entry.Text;
    if (entry.Type != Engine::LogType::Plain) {
      line = (entry.Type == Engine::LogType::Error ? "error: " : "warning: ") + line;
    }
    _lines.push_back(std::move(line));
    // When a 19th line arrives, the oldest one goes.
    while (_lines.size() > MaxLines) {
      _lines.pop_front();
    }
    _dirty = true;
  });
}

void LogView::OnDisable() {
  _listener.Disconnect();
}

void LogView::Update() {
  Engine::Text* text = _text.Get();
  if (!_dirty || text == nullptr) {
    return;
  }
  std::string joined;
  for (const std::string& line : _lines) {
    joined += line;
    joined += '\n';
  }
  text->SetText(std::move(joined));
  _dirty = false;
}

}  // namespace ZNV::Kit::Samples
