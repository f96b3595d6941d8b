// Easing functions: the shape of a tween's progress from 0 to 1.
#pragma once

namespace Engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The ease tweens get unless they ask for another (sequences run linear).
inline constexpr Ease DefaultEase = Ease::OutQuad;
// How far the Back eases pull past their ends.
inline constexpr float DefaultOvershoot = 1.70158f;

// Progress at `t` (0..1). Every ease gives exactly 0 at 0 and 1 at 1; the Back and Elastic eases leave
// 0..1 in between.
float EvaluateEase(Ease ease, float t, float overshoot = DefaultOvershoot);

}  // namespace Engine
