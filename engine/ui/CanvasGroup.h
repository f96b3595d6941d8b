// Alpha, interactivity and ray-cast blocking for everything below an object. A disabled group has no effect.
#pragma once

#include "engine/core/Behaviour.h"

namespace Engine {

class CanvasGroup final : public Behaviour {
 public:
  CanvasGroup() = default;

  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha) { _alpha = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks);

 protected:
  // A group switched on or off changes what the pointer meets below it (see EventSystem).
  void OnEnable() override;
  void OnDisable() override;

 private:
  float _alpha = 1.0f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
};

}  // namespace Engine

namespace Engine {

class GameObject;

// What the enabled canvas groups on an object and its parents allow, combined.
struct GroupState {
  float Alpha = 1.0f;
  bool Interactable = true;
  bool BlocksRaycasts = true;

  static GroupState Of(const GameObject& object);
};

}  // namespace Engine
