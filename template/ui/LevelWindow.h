// The in-level window: the level progress header (which slides down from the top), the start count-down,
// the conceded-ball bar, the reaction sprites, the touch centre marker and a level caption. It starts
// Opened: close it before opening it again.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Text.h"
#include "game/ui/BallProgressBar.h"
#include "game/ui/ScoringCanvas.h"
#include "game/ui/UICounter.h"
#include "template/services/ILevel.h"
#include "template/ui/LevelProgressUI.h"
#include "template/ui/WindowImpl.h"

namespace ZNV::PrototypeTemplate {

class LevelWindow final : public WindowImpl {
 public:
  struct Parts {
    // The level header; its rectangle slides.
    PrototypeTemplate::LevelProgressUI* LevelProgressUI = nullptr;
    // The start count-down.
    Template::Game::Scripts::UI::UICounter* TextCounter = nullptr;
    // The conceded-ball icons.
    Template::Game::Scripts::UI::BallProgressBar* Balls = nullptr;
    // Marks where the finger is (moved by UpdateTouchCenter).
    Engine::Transform* InputCenter = nullptr;
    // The reaction sprites.
    Template::Game::Scripts::UI::ScoringCanvas* ScoreCanvas = nullptr;
    // The level caption (ChangeLevel writes it).
    Engine::Text* Caption = nullptr;
  };
  // Header anchored Y after Init, when open and after a closing.
  static constexpr float InitY = 350.0f;
  static constexpr float OpenedY = 0.0f;
  static constexpr float ClosedY = 300.0f;
  static constexpr float OpenTime = 0.35f;
  static constexpr float CloseTime = 0.2f;
  // Reaction sprites prepared by Init.
  static constexpr int ScoreSpriteCount = 5;

  void Wire(const Parts& parts);

  // Starts Opened; level (must not be null: "Object is null"; must outlive the window) feeds the header;
  // the header waits at InitY; the reaction sprites are prepared (main camera, ScoreSpriteCount).
  void Init(ILevel* level);

  // Starts the count-down; its end calls EndDecount.
  void StartDecount();
  // The count-down reached its go: raises OnDecountEnded, on which the game launches its current level.
  void EndDecount();
  Engine::Event<>& OnDecountEnded() { return _onDecountEnded; }
  // Moves the touch centre marker to the world point `touchPos`.
  void UpdateTouchCenter(const Engine::Vector3& touchPos);
  // Pops one reaction sprite over the world point `worldPos`.
  void SpawnText(const Engine::Vector3& worldPos);
  // Sets the caption's text to `level`.
  void ChangeLevel(const std::string& level);

  Template::Game::Scripts::UI::BallProgressBar* ProgressBar() const { return _balls.Get(); }
  LevelProgressUI* GetLevelProgressUI() const { return _levelProgressUI.Get(); }
  Template::Game::Scripts::UI::UICounter* TextCounter() const { return _textCounter.Get(); }
  Template::Game::Scripts::UI::ScoringCanvas* ScoreCanvas() const { return _scoreCanvas.Get(); }

 protected:
  // Header to OpenedY in OpenTime, then WindowOpened.
  void OpenInternal() override { Slide(OpenedY, OpenTime, true); }
  // Header to ClosedY in CloseTime, then WindowClosed.
  void CloseInternal() override { Slide(ClosedY, CloseTime, false); }

 private:
  void Slide(float y, float duration, bool opening);
  Engine::RectTransform* HeaderRect() const;

  Engine::Ref<LevelProgressUI> _levelProgressUI;
  Engine::Ref<Template::Game::Scripts::UI::UICounter> _textCounter;
  Engine::Ref<Template::Game::Scripts::UI::BallProgressBar> _balls;
  Engine::Ref<Engine::Transform> _inputCenter;
  Engine::Ref<Template::Game::Scripts::UI::ScoringCanvas> _scoreCanvas;
  Engine::Ref<Engine::Text> _text;
  ILevel* _level = nullptr;
  Engine::Event<> _onDecountEnded;
};

}  // namespace ZNV::PrototypeTemplate
