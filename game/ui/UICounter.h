// The start count-down of a level ("3", "2", "1", then the go sentence). Its animator sets the pace: each
// pass of the count animation calls, once per count and in this order, UpdateText, CkeckStart and Next
// (as animation events of those names, bound by StartupCount).
#pragma once

#include <functional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Template::Game::Scripts::UI {

class UICounter final : public Engine::Behaviour {
 public:
  // Shown when the count reaches 0.
  std::string GoSentence = "GO!";
  // The first number shown.
  int StartNumber = 3;
  // Plays the count animation whose events drive the count; enabled only while counting.
  Engine::Ref<Engine::Animator> AnimController;
  // Shows the count; enabled only while counting.
  Engine::Ref<Engine::Text> TextMesh;

  // Starts counting down from StartNumber: enables TextMesh and AnimController and shows StartNumber.
  // goCb (may be empty) runs once, when the count reaches 0.
  void StartupCount(std::function<void()> goCb);

  // Animation events. Shows the go sentence at 0, the number above 0, and leaves the text below 0.
  void UpdateText();
  // At 0, runs the callback of StartupCount once and forgets it.
  void CkeckStart();
  // Counts one down; after the count that was at 0 it disables TextMesh and AnimController.
  void Next();

  // The count now (below 0 once the count-down is over).
  int Number() const { return _number; }

 private:
  std::function<void()> _callback;
  int _number = 0;
};

}  // namespace Template::Game::Scripts::UI
