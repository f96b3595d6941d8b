// Binds a flat sprite or a UI graphic (or both on one object) to a named custom colour of the ambiences.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine {
class Graphic;
class SpriteRenderer;
}  // namespace Engine

namespace ZNV::PrototypeTemplate {

class AmbientMaterial;

class AmbientSprite final : public Engine::Behaviour {
 public:
  explicit AmbientSprite(std::string colorId = "") : ColorID(std::move(colorId)) {}

  // The ambience's colour of ColorID; black when it has none of that name.
  void Init(const AmbientMaterial& ambient);
  // Colours the sprite renderer and the UI graphic, whichever the object has.
  void SetColor(Engine::Color color);

  std::string ColorID;

 protected:
  void Awake() override;

 private:
  void Create();

  bool _init = false;
  Engine::Ref<Engine::SpriteRenderer> _spriteRenderer;
  Engine::Ref<Engine::Graphic> _rawGraphic;
};

}  // namespace ZNV::PrototypeTemplate
