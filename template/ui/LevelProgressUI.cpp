/*
 * Shows a level model's numbers and progression in a header. Progression events move only the bar,
 * while a level change rewrites both numbers and resets the bar from the model.
 */
#include "template/ui/LevelProgressUI.h"

#include <string>

#include "kits/base_kit/utils/Precondition.h"

namespace ZNV::PrototypeTemplate {

void LevelProgressUI::Wire(const Parts& parts) {
  _rect = Engine::Ref<Engine::RectTransform>(parts.Rect);
  _currentLevelText = Engine::Ref<DisplayUI>(parts.CurrentLevelText);
  _nextLevelText = Engine::Ref<DisplayUI>(parts.NextLevelText);
  _progressBar = Engine::Ref<ProgressBarUI>(parts.ProgressBar);
}

void LevelProgressUI::Init(ILevel* level) {
  Kit::BaseKit::Utils::Precondition::CheckNotNull(level);
  _level = level;
  // Needs _level, which SetTexts dereferences without a check, so the pointer is stored first.
  SetTexts();
  level->OnProgressionChanged().Subscribe(this, &LevelProgressUI::UpdateProgression);
  level->OnLevelChanged().Subscribe(this, &LevelProgressUI::LevelChanged);
}

void LevelProgressUI::SetTexts() {
  // Widened to 64 bits so that adding 2 cannot overflow at the largest 32-bit level. Level 0 shows
  // 1 and 2.
  const std::int64_t level = _level->Level();
  if (DisplayUI* current = _currentLevelText.Get()) {
    current->SetDisplay(std::to_string(level + 1));
  }
  if (DisplayUI* next = _nextLevelText.Get()) {
    next->SetDisplay(std::to_string(level + 2));
  }
  if (ProgressBarUI* bar = _progressBar.Get()) {
    bar->SetProgessionRaw(_level->Progression());
  }
}

void LevelProgressUI::LevelChanged(std::int32_t) {
  SetTexts();
}

void LevelProgressUI::UpdateProgression(float progression) {
  if (ProgressBarUI* bar = _progressBar.Get()) {
    bar->SetProgression(progression);
  }
}

}  // namespace ZNV::PrototypeTemplate
