// Tween shortcuts for transforms; each tween's target is the transform.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Transform;
}

namespace Engine::Tweens {

// World position.
Tween Move(Transform& transform, Vector3 end, float duration);
Tween LocalMove(Transform& transform, Vector3 end, float duration);
// Local scale, the same on all three axes.
Tween Scale(Transform& transform, float end, float duration);
Tween Scale(Transform& transform, Vector3 end, float duration);
// World position to `end` along `count` arcs of `height` above the straight path (the ease shapes
// the whole jump).
Tween Jump(Transform& transform, Vector3 end, float height, int count, float duration);

}  // namespace Engine::Tweens
