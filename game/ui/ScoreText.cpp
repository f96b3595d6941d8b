/*
 * Plays one pop on a UI object with tweens and switches the object off afterwards. Show activates
 * it and starts Play, whose sequence calls Reset on completion; OnDisable kills the tweens, so a
 * sprite hidden early leaves none running.
 */
#include "game/ui/ScoreText.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Template::Game::Scripts::UI {

namespace {
constexpr float PopTime = 0.25f;
constexpr float Rise = 120.0f;
constexpr float FadeTime = 0.3f;
}  // namespace

void ScoreText::Show() {
  GetGameObject().SetActive(true);
  Play();
}

void ScoreText::Reset() {
  GetGameObject().SetActive(false);
}

void ScoreText::OnDisable() {
  Engine::Tweens::Kill(*this);
}

void ScoreText::Play() {
  // Without this, the earlier sequence would keep running on a replay and its completion would
  // hide the sprite too soon.
  Engine::Tweens::Kill(*this);
  Engine::Transform& transform = GetTransform();
  transform.SetLocalScale(Engine::Vector3::Zero());
  Engine::Image* image = Image.Get();
  if (image != nullptr) {
    // The previous fade left alpha at 0, so it is made opaque again.
    Engine::Color c = image->GetColor();
    c.a = 1.0f;
    image->SetColor(c);
  }
  Engine::RectTransform& rect = Engine::RectTransform::Of(GetGameObject());
  Engine::Sequence s = Engine::Tweens::MakeSequence();
  s.SetId(*this);
  // The rise is joined to the scaling, so both start at 0; scaling ends at 0.25 s, the rise at 0.9
  // s.
  s.Append(Engine::Tweens::Scale(transform, 1.0f, PopTime).SetEase(Engine::Ease::OutBack))
      .Join(Engine::Tweens::AnchorPosY(rect, rect.AnchoredPosition().y + Rise, LifeTime)
                .SetEase(Engine::Ease::OutQuad));
  if (image != nullptr) {
    // Starts at 0.9 - 0.3 = 0.6 s, so the fade ends together with the rise.
    s.Insert(LifeTime - FadeTime, Engine::Tweens::To([image] { return image->GetColor().a; },
                                                     [image](float a) {
                                                       Engine::Color c = image->GetColor();
                                                       c.a = a;
                                                       image->SetColor(c);
                                                     },
                                                     0.0f, FadeTime)
                                      .SetTarget(*image));
  }
  s.OnComplete([this] { Reset(); });
}

}  // namespace Template::Game::Scripts::UI
