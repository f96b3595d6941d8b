/*
 * Turns the fill settings into the drawn span: an amount of 0.3 gives 0 to 0.3 from the left, 0.7
 * to 1 from the right.
 */
#include "engine/ui/Image.h"

namespace Engine {

float Image::FillStart() const {
  if (_fillMethod == FillMethod::Horizontal && _fillOrigin == FillOrigin::Right) {
    return 1.0f - _fillAmount;
  }
  return 0.0f;
}

float Image::FillEnd() const {
  if (_fillMethod == FillMethod::Horizontal && _fillOrigin == FillOrigin::Left) {
    return _fillAmount;
  }
  return 1.0f;
}

}  // namespace Engine
