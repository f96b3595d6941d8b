// Switches the playground's ambience on the keys 1 to 4 and on its buttons, and shows which is active.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class Text;
}

namespace ZNV::PrototypeTemplate {
class AmbientPreset;
}

namespace Playground {

class PlaygroundDirector final : public Engine::Behaviour {
 public:
  void Bind(std::shared_ptr<const ZNV::PrototypeTemplate::AmbientPreset> preset, Engine::Text& status);
  // Activates the ambience at `index` with the bound renderers; false when the preset has none there.
  bool Activate(int index);
  // Shows the ambience at `index` as the active one without activating it.
  void Show(int index);

 protected:
  void Update() override;

 private:
  std::shared_ptr<const ZNV::PrototypeTemplate::AmbientPreset> _preset;
  Engine::Ref<Engine::Text> _status;
};

}  // namespace Playground
