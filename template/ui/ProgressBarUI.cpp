/*
 * Shows one progression value on up to three images and a label, skipping parts that are null.
 * Both setters first end the running fill tweens, so no older tween can write over the new
 * amounts. They then set or animate the fills and finish with SetText.
 */
#include "template/ui/ProgressBarUI.h"

#include <cmath>
#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace ZNV::PrototypeTemplate {

namespace {

void Fill(Engine::Image* image, float amount) {
  if (image != nullptr) {
    image->SetFillAmount(amount);
  }
}

void Animate(Engine::Image* image, float amount) {
  if (image != nullptr) {
    Engine::Tweens::FillAmount(*image, amount, ProgressBarUI::AnimationTime).SetEase(Engine::Ease::Linear);
  }
}

template <typename Action>
void ForEach(Engine::Image* a, Engine::Image* b, Engine::Image* c, Action action) {
  for (Engine::Image* image : {a, b, c}) {
    if (image != nullptr) {
      action(*image);
    }
  }
}

}  // namespace

void ProgressBarUI::Wire(const Parts& parts) {
  _rect = Engine::Ref<Engine::RectTransform>(parts.Rect);
  _progressionImage = Engine::Ref<Engine::Image>(parts.ProgressionImage);
  _transparentImageFill = Engine::Ref<Engine::Image>(parts.TransparentImageFill);
  _transparentImageEmpty = Engine::Ref<Engine::Image>(parts.TransparentImageEmpty);
  _progressionText = Engine::Ref<Engine::Text>(parts.ProgressionText);
}

void ProgressBarUI::SetProgessionRaw(float progression) {
  // The false leaves each fill where it is. A tween left running would overwrite the amounts set
  // below.
  ForEach(_progressionImage.Get(), _transparentImageFill.Get(), _transparentImageEmpty.Get(),
          [](Engine::Image& image) { Engine::Tweens::Kill(image, false); });
  Fill(_progressionImage.Get(), progression);
  Fill(_transparentImageFill.Get(), progression);
  Fill(_transparentImageEmpty.Get(), 1.0f - progression);
  SetText(progression);
}

void ProgressBarUI::SetProgression(float progression) {
  // The test is exact: 0.001 still animates.
  if (progression == 0.0f) {
    SetProgessionRaw(0.0f);
    return;
  }
  // Completing first makes the new tween start from the previous target: a change to 0.6 during
  // one from 0.2 to 0.4 starts at 0.4.
  ForEach(_progressionImage.Get(), _transparentImageFill.Get(), _transparentImageEmpty.Get(),
          [](Engine::Image& image) { Engine::Tweens::Complete(image); });
  Animate(_progressionImage.Get(), progression);
  Animate(_transparentImageFill.Get(), progression);
  Animate(_transparentImageEmpty.Get(), 1.0f - progression);
  SetText(progression);
}

void ProgressBarUI::SetText(float progression) {
  // For example, 0.456 becomes 45.6, is rounded to 46 and shows as "46%".
  if (Engine::Text* text = _progressionText.Get()) {
    // Whole percent, halves away from zero.
    text->SetText(std::to_string(std::lround(progression * 100.0f)) + "%");
  }
}

}  // namespace ZNV::PrototypeTemplate
