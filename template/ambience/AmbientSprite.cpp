/*
 * Pushes one colour into whichever of two drawing components sits on the same object. The
 * components are looked up once, on first use, so Init and SetColor may run before Awake.
 */
#include "template/ambience/AmbientSprite.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "template/ambience/AmbientMaterial.h"

namespace ZNV::PrototypeTemplate {

void AmbientSprite::Awake() {
  if (!_init) {
    Create();
  }
}

void AmbientSprite::Create() {
  _spriteRenderer = Engine::Ref<Engine::SpriteRenderer>(GetComponent<Engine::SpriteRenderer>());
  _rawGraphic = Engine::Ref<Engine::Graphic>(GetComponent<Engine::Graphic>());
  // Set even when neither component was found, so one added later is not picked up.
  _init = true;
}

void AmbientSprite::Init(const AmbientMaterial& ambient) {
  if (!_init) {
    Create();
  }
  SetColor(ambient.GetColor(ColorID));
}

void AmbientSprite::SetColor(Engine::Color color) {
  if (!_init) {
    Create();
  }
  if (Engine::SpriteRenderer* sprite = _spriteRenderer.Get()) {
    sprite->SetColor(color);
  }
  if (Engine::Graphic* graphic = _rawGraphic.Get()) {
    graphic->SetColor(color);
  }
}

}  // namespace ZNV::PrototypeTemplate
