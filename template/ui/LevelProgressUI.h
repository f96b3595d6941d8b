// The level header: the current and the next level number (1-based) either side of a progress bar that
// follows the level's progression.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "template/services/ILevel.h"
#include "template/ui/DisplayUI.h"
#include "template/ui/ProgressBarUI.h"

namespace ZNV::PrototypeTemplate {

class LevelProgressUI final : public Engine::Behaviour {
 public:
  struct Parts {
    // The header's rectangle (the level window slides it).
    Engine::RectTransform* Rect = nullptr;
    // Shows Level + 1.
    DisplayUI* CurrentLevelText = nullptr;
    // Shows Level + 2.
    DisplayUI* NextLevelText = nullptr;
    // Follows the progression.
    ProgressBarUI* ProgressBar = nullptr;
  };

  void Wire(const Parts& parts);

  Engine::RectTransform* Rect() const { return _rect.Get(); }
  // level (must not be null: "Object is null"; must outlive this widget): shows its numbers and
  // progression now (without animation) and follows OnLevelChanged and OnProgressionChanged; the
  // subscriptions end with this widget.
  void Init(ILevel* level);

 private:
  // Both numbers from the level read now, then the bar jumps to the progression.
  void SetTexts();
  // Reads the level from the model, not from `level`.
  void LevelChanged(std::int32_t level);
  void UpdateProgression(float progression);

  Engine::Ref<Engine::RectTransform> _rect;
  Engine::Ref<DisplayUI> _currentLevelText;
  Engine::Ref<DisplayUI> _nextLevelText;
  Engine::Ref<ProgressBarUI> _progressBar;
  ILevel* _level = nullptr;
};

}  // namespace ZNV::PrototypeTemplate
