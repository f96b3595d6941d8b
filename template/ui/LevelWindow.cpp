/*
 * Runs the in-level window through checked handles to its widgets, skipping a widget whose handle
 * yields null. Wire has to come before Init, which reaches the header and the reaction sprites
 * through those handles. Opening and closing both pass through Slide, where the end of the
 * header's tween settles the window's status.
 */
#include "template/ui/LevelWindow.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "kits/base_kit/utils/Precondition.h"

namespace ZNV::PrototypeTemplate {

void LevelWindow::Wire(const Parts& parts) {
  _levelProgressUI = Engine::Ref<LevelProgressUI>(parts.LevelProgressUI);
  _textCounter = Engine::Ref<Template::Game::Scripts::UI::UICounter>(parts.TextCounter);
  _balls = Engine::Ref<Template::Game::Scripts::UI::BallProgressBar>(parts.Balls);
  _inputCenter = Engine::Ref<Engine::Transform>(parts.InputCenter);
  _scoreCanvas = Engine::Ref<Template::Game::Scripts::UI::ScoringCanvas>(parts.ScoreCanvas);
  _text = Engine::Ref<Engine::Text>(parts.Caption);
}

void LevelWindow::Init(ILevel* level) {
  Kit::BaseKit::Utils::Precondition::CheckNotNull(level);
  // Raises the status event before the level and header are set up, so its listeners must not rely
  // on either.
  WindowOpened();
  _level = level;
  if (LevelProgressUI* header = _levelProgressUI.Get()) {
    header->Init(level);
  }
  if (Engine::RectTransform* rect = HeaderRect()) {
    // Keeps x and parks the header at 350 although the status is already Opened; Close then slides
    // it to 300 and the next Open to 0.
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, InitY});
  }
  if (auto* scores = _scoreCanvas.Get()) {
    scores->Prepare(nullptr, ScoreSpriteCount);
  }
}

void LevelWindow::StartDecount() {
  if (auto* counter = _textCounter.Get()) {
    // The counter may outlive this component.
    counter->StartupCount([window = Engine::Ref<LevelWindow>(this)] {
      if (LevelWindow* w = window.Get()) {
        w->EndDecount();
      }
    });
  }
}

void LevelWindow::EndDecount() {
  _onDecountEnded.Raise();
}

void LevelWindow::UpdateTouchCenter(const Engine::Vector3& touchPos) {
  if (Engine::Transform* center = _inputCenter.Get()) {
    center->SetPosition(touchPos);
  }
}

void LevelWindow::SpawnText(const Engine::Vector3& worldPos) {
  if (auto* scores = _scoreCanvas.Get()) {
    scores->ShowSprite(worldPos, false);
  }
}

void LevelWindow::ChangeLevel(const std::string& level) {
  if (Engine::Text* text = _text.Get()) {
    text->SetText(level);
  }
}

Engine::RectTransform* LevelWindow::HeaderRect() const {
  LevelProgressUI* header = _levelProgressUI.Get();
  return header != nullptr ? header->Rect() : nullptr;
}

void LevelWindow::Slide(float y, float duration, bool opening) {
  // A Close during an opening must drop the old tween uncompleted, or its callback would later
  // mark the closing window Opened.
  StopAnimations();
  Engine::RectTransform* rect = HeaderRect();
  if (rect == nullptr) {
    // Without a header no tween would ever complete, leaving the status stuck in Opening or
    // Closing.
    EndTransition(opening);
    return;
  }
  Engine::Tweens::AnchorPosY(*rect, y, duration)
      .SetId(GetGameObject())
      .OnComplete(EndTransitionLater(opening));
}

}  // namespace ZNV::PrototypeTemplate
