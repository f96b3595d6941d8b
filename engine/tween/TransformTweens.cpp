/*
 * Builds tweens that read and write a transform's position or scale. Moves and scales give To a
 * getter and a setter; Jump needs a path that is not a straight blend, so it has its own core and
 * registers it with the tween module itself. All of them hold the transform by reference and set
 * it as target, which lets the core stop before touching a destroyed one.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/run/RunModules.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenModule.h"
#include "engine/tween/Tweens.h"

namespace Engine::Tweens {

namespace {
class JumpTween final : public Detail::TweenCore {
 public:
  // At least one arc, so a count of zero or less still jumps once.
  JumpTween(Transform& transform, Vector3 end, float height, int count, float duration)
      : TweenCore(duration), _transform(transform), _end(end), _height(height), _count(std::max(count, 1)) {}

  void Startup() override { _start = _transform.Position(); }
  void Apply(float progress, int loop) override {
    (void)loop;
    // Lands on the end position itself, free of interpolation rounding.
    if (progress == 1.0f) {
      _transform.SetPosition(_end);
      return;
    }
    // Unclamped, so an ease that leaves 0..1 carries the path past its ends.
    Vector3 position = Vector3::LerpUnclamped(_start, _end, progress);
    // The fraction of the phase is the place within the current arc, and 4a(1 - a) peaks at 1
    // halfway. With two arcs, progress 0.25 gives phase 0.5 and the full height.
    const float phase = progress * static_cast<float>(_count);
    const float arc = phase - std::floor(phase);
    position.y += _height * 4.0f * arc * (1.0f - arc);
    _transform.SetPosition(position);
  }

 private:
  Transform& _transform;
  Vector3 _start;
  Vector3 _end;
  float _height;
  int _count;
};
}  // namespace

Tween Move(Transform& transform, Vector3 end, float duration) {
  return To([&transform] { return transform.Position(); },
            [&transform](Vector3 v) { transform.SetPosition(v); }, end, duration)
      .SetTarget(transform);
}

Tween LocalMove(Transform& transform, Vector3 end, float duration) {
  return To([&transform] { return transform.LocalPosition(); },
            [&transform](Vector3 v) { transform.SetLocalPosition(v); }, end, duration)
      .SetTarget(transform);
}

Tween Scale(Transform& transform, float end, float duration) {
  return Scale(transform, Vector3(end, end, end), duration);
}

Tween Scale(Transform& transform, Vector3 end, float duration) {
  return To([&transform] { return transform.LocalScale(); },
            [&transform](Vector3 v) { transform.SetLocalScale(v); }, end, duration)
      .SetTarget(transform);
}

Tween Jump(Transform& transform, Vector3 end, float height, int count, float duration) {
  auto core = std::make_shared<JumpTween>(transform, end, height, count, duration);
  // The module gets its own share of the core before the move below hands this one to the handle.
  RunModules::Current().Get<TweenModule>().Add(core);
  return Tween(std::move(core)).SetTarget(transform);
}

}  // namespace Engine::Tweens
