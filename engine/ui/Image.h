// A rectangle of colour, or a sprite tinted by the colour; filled up to a fill amount.
#pragma once

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Image final : public Graphic {
 public:
  enum class FillMethod { None, Horizontal };
  enum class FillOrigin { Left, Right };

  Image() = default;

  // The sprite drawn tinted by the colour, or nullptr for plain colour. A texture without pixels of its own
  // is the PNG of its name under sprites/ of the asset root.
  const std::shared_ptr<const Engine::Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<const Engine::Sprite> sprite) { _sprite = std::move(sprite); }

  FillMethod Fill() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { _fillMethod = method; }
  FillOrigin Origin() const { return _fillOrigin; }
  void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
  // 0..1; only drawn partly with a fill method other than None.
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount) { _fillAmount = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount); }

  // The part of the image drawn, as fractions of its width: [FillStart, FillEnd].
  float FillStart() const;
  float FillEnd() const;

  // Radius of the rounded corners in the rectangle's units (0: square corners).
  float CornerRadius() const { return _cornerRadius; }
  void SetCornerRadius(float radius) { _cornerRadius = radius < 0.0f ? 0.0f : radius; }

 private:
  std::shared_ptr<const Engine::Sprite> _sprite;
  FillMethod _fillMethod = FillMethod::None;
  FillOrigin _fillOrigin = FillOrigin::Left;
  float _fillAmount = 1.0f;
  float _cornerRadius = 0.0f;
};

}  // namespace Engine
