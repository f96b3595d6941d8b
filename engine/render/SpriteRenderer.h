// Draws a sprite as a textured quad in the x-y plane of its object, tinted by a colour.
#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace Engine {

class SpriteRenderer final : public Renderer {
 public:
  explicit SpriteRenderer(std::shared_ptr<const Sprite> sprite = nullptr,
                          std::shared_ptr<Material> material = nullptr);

  const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }
  const Color& GetColor() const { return _color; }
  void SetColor(const Color& color) { _color = color; }

  bool FlipX = false;
  bool FlipY = false;

 private:
  std::shared_ptr<const Sprite> _sprite;
  Color _color = Color::White();
};

}  // namespace Engine
