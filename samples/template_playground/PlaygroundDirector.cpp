/*
 * Sends key presses and button clicks down one path: Activate asks the preset to switch, and only
 * on success does Show update the status text and the log. Bind supplies the preset and the text;
 * until then Activate returns false and Show does nothing.
 */
#include "samples/template_playground/PlaygroundDirector.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "template/ambience/AmbientPreset.h"

namespace Playground {

void PlaygroundDirector::Bind(std::shared_ptr<const ZNV::PrototypeTemplate::AmbientPreset> preset,
                              Engine::Text& status) {
  _preset = std::move(preset);
  _status = Engine::Ref<Engine::Text>(status);
}

bool PlaygroundDirector::Activate(int index) {
  if (_preset == nullptr || !_preset->Active(index, true)) {
    return false;
  }
  Show(index);
  return true;
}

void PlaygroundDirector::Show(int index) {
  const ZNV::PrototypeTemplate::AmbientMaterial* ambient =
      _preset != nullptr ? _preset->GetAmbient(index) : nullptr;
  if (ambient == nullptr) {
    return;
  }
  if (Engine::Text* status = _status.Get()) {
    // Indexes start at 0 but the text counts from 1 to match the keys, so index 0 reads "Ambience
    // 1".
    status->SetText("Ambience " + std::to_string(index + 1) + ": " + ambient->Tag);
  }
  Engine::Log::Info("template_playground: ambience " + ambient->Tag);
}

void PlaygroundDirector::Update() {
  const Engine::KeyCode keys[] = {Engine::KeyCode::Alpha1, Engine::KeyCode::Alpha2, Engine::KeyCode::Alpha3,
                                  Engine::KeyCode::Alpha4};
  for (int i = 0; i < 4; ++i) {
    if (Engine::Input::GetKeyDown(keys[i])) {
      Activate(i);
    }
  }
}

}  // namespace Playground
