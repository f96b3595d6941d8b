/*
 * Keeps a ring of reusable items: Prepare fills _scores with hidden instances, and ShowSprite
 * takes the one at _index, moves the index on, then gives the item a sprite and a position before
 * showing it. ShowSprite creates nothing, so the nb given to Prepare limits how many reactions can
 * be out at once. Both methods depend on _scores keeping its order between calls.
 */
#include "game/ui/ScoringCanvas.h"

#include <stdexcept>

#include "engine/app/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Template::Game::Scripts::UI {

void ScoringCanvas::Prepare(Engine::Camera* camera, int nb) {
  TargetCamera = Engine::Ref<Engine::Camera>(camera);
  for (int i = 0; i < nb; ++i) {
    Engine::GameObject& item = Engine::Instantiate(ScoreModel, Engine::Vector3::Zero(),
                                                   Engine::Quaternion::Identity(), &GetTransform());
    ScoreText* score = item.GetComponent<ScoreText>();
    if (score == nullptr) {
      throw std::logic_error("The reaction prefab '" + ScoreModel.Name() + "' has no ScoreText");
    }
    item.SetActive(false);
    _scores.emplace_back(score);
  }
}

void ScoringCanvas::ShowSprite(const Engine::Vector3& pos, bool screenPos) {
  if (_scores.empty()) {
    return;
  }
  ScoreText* item = _scores[_index].Get();
  // Moves on before the null check, so an item that is gone costs one reaction and the next call
  // gets another. With 3 items the index runs 0, 1, 2, 0.
  _index = (_index + 1) % _scores.size();
  if (item == nullptr) {
    return;
  }
  if (!ReactionSprite.empty()) {
    const int pick = Engine::GlobalRandom().Range(0, static_cast<int>(ReactionSprite.size()));
    if (Engine::Image* image = item->Image.Get()) {
      image->SetSprite(ReactionSprite[static_cast<std::size_t>(pick)]);
    }
  }
  Engine::Vector3 screen = pos;
  if (!screenPos) {
    Engine::Camera* camera = TargetCamera ? TargetCamera.Get() : Engine::Camera::Main();
    if (camera != nullptr) {
      screen = camera->WorldToScreenPoint(pos);
    }
  }
  Engine::RectTransform::Of(item->GetGameObject()).SetScreenPosition({screen.x, screen.y});
  item->Show();
}

}  // namespace Template::Game::Scripts::UI
