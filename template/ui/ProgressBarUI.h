// A progress bar drawn by three images' fill amounts, with a percentage label. SetProgessionRaw jumps,
// SetProgression animates (a reset to 0 always jumps).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ZNV::PrototypeTemplate {

class ProgressBarUI final : public Engine::Behaviour {
 public:
  struct Parts {
    // The bar's rectangle.
    Engine::RectTransform* Rect = nullptr;
    // Filled to the progression.
    Engine::Image* ProgressionImage = nullptr;
    // Filled to the progression (a translucent layer over or under the first).
    Engine::Image* TransparentImageFill = nullptr;
    // Filled to what is left (1 − progression).
    Engine::Image* TransparentImageEmpty = nullptr;
    // Shows the progression as a whole percentage ("46%").
    Engine::Text* ProgressionText = nullptr;
  };
  // Seconds an animated change takes.
  static constexpr float AnimationTime = 0.1f;

  void Wire(const Parts& parts);

  Engine::RectTransform* Rect() const { return _rect.Get(); }
  // Jumps to `progression` (0..1): stops the running fill animations where they are, sets the fills and
  // the label.
  void SetProgessionRaw(float progression);
  // Animates to `progression` (0..1) over AnimationTime, linearly: running fill animations first jump to
  // their ends; the label changes at once. Exactly 0 jumps instead (SetProgessionRaw(0)).
  void SetProgression(float progression);

 private:
  void SetText(float progression);

  Engine::Ref<Engine::RectTransform> _rect;
  Engine::Ref<Engine::Image> _progressionImage;
  Engine::Ref<Engine::Image> _transparentImageFill;
  Engine::Ref<Engine::Image> _transparentImageEmpty;
  Engine::Ref<Engine::Text> _progressionText;
};

}  // namespace ZNV::PrototypeTemplate
