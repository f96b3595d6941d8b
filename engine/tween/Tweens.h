// Making and controlling tweens.
//
//   Tweens::Move(transform, {0, 1, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   Sequence s = Tweens::MakeSequence();
//   s.Append(Tweens::Move(t, p, 0.5f)).Join(Tweens::Scale(t, 0.25f, 0.5f)).AppendInterval(0.5f);
//
// Extension point: a shortcut for another property is a function in this namespace, declared in the
// property owner's module (for example the UI's anchored position or image fill amount), that calls
// Tweens::To with a getter and a setter of the property and SetTarget(owner) on the result:
//
//   Tween Tweens::FillAmount(Image& image, float end, float duration) {
//     return Tweens::To([&image] { return image.FillAmount(); },
//                       [&image](float v) { image.SetFillAmount(v); }, end, duration)
//         .SetTarget(image);
//   }
//
// SetTarget makes Kill(image) / Complete(image) reach the tween and ends it silently once the image is
// destroyed, so the getter and setter may hold the owner by reference.
#pragma once

#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"

namespace Engine::Tweens {

// A tween of any value from its current value (read at the tween's first step) to `end`.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

// An empty sequence, running.
Sequence MakeSequence();

// Ends the running tweens whose identity or target is `targetOrId`: where they are (no callbacks), or
// at their end values with their completion callbacks when `complete`. Returns how many.
int Kill(const TweenId& targetOrId, bool complete = false);
// Kill(targetOrId, true).
int Complete(const TweenId& targetOrId);
int KillAll(bool complete = false);
bool IsTweening(const TweenId& targetOrId);
int ActiveCount();

}  // namespace Engine::Tweens
