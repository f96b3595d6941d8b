// A rectangle of colour, or a sprite tinted by the colour; filled up to a fill amount.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

class Image final : public Graphic {
 public:
  enum class FillMethod { None, Horizontal };
  enum class FillOrigin { Left, Right };

  Image() = default;

  // The sprite's asset name (a PNG under assets/sprites/), or empty for plain colour.
  const std::string& Sprite() const { return _sprite; }
  void SetSprite(std::string name) { _sprite = std::move(name); }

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

 private:
  std::string _sprite;
  FillMethod _fillMethod = FillMethod::None;
  FillOrigin _fillOrigin = FillOrigin::Left;
  float _fillAmount = 1.0f;
};

}  // namespace Engine
