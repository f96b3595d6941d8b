/*
 * Takes a pooled cube through one turn. Init drops it into place with a tween, a press on it or
 * the debug action calls Tap, and Tap plays the effects, gives the cube back to the pool and
 * raises the click event. The landing tween and Update share _initDone, so presses count only
 * after the landing is over. Wire comes before Init, which needs the renderer and materials to
 * colour the cube.
 */
#include "samples/template_demo/DemoCube.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "samples/template_demo/DemoGraph.h"
#include "samples/template_demo/DemoPoolManager.h"
#include "template/core/TemplateUtils.h"
#include "template/services/ICurrency.h"
#include "template/services/IHapticManager.h"

namespace ZNV::PrototypeTemplate::Demo {

namespace {

constexpr float ContinuousIntensity = 0.5f;
constexpr float ContinuousSharpness = 0.5f;
constexpr float ContinuousDuration = 0.5f;

// Where the ray enters the box [centre - half, centre + half], if it does (slab test).
std::optional<float> HitBox(const Engine::Ray& ray, const Engine::Vector3& centre,
                            const Engine::Vector3& half) {
  // Starting at 0 rejects a box behind the ray and makes a ray that starts inside the box hit at
  // distance 0.
  float nearest = 0.0f;
  float farthest = 1e30f;
  const float origin[3] = {ray.Origin.x - centre.x, ray.Origin.y - centre.y, ray.Origin.z - centre.z};
  const float direction[3] = {ray.Direction.x, ray.Direction.y, ray.Direction.z};
  const float extent[3] = {half.x, half.y, half.z};
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of faces never crosses them, and dividing by its direction would
    // blow up. It can only hit if its origin already lies between them.
    if (std::abs(direction[axis]) < 1e-8f) {
      if (std::abs(origin[axis]) > extent[axis]) {
        return std::nullopt;
      }
      continue;
    }
    // With origin -5, direction 1 and extent 0.5 the ray enters at 4.5 and leaves at 5.5. A
    // negative direction gives the two in reverse, hence the swap.
    float a = (-extent[axis] - origin[axis]) / direction[axis];
    float b = (extent[axis] - origin[axis]) / direction[axis];
    if (a > b) {
      std::swap(a, b);
    }
    nearest = std::max(nearest, a);
    farthest = std::min(farthest, b);
    // The ray must be between all three pairs of faces at once: 4.5 to 5.5 on one axis and 6 to 7
    // on another don't overlap, so it misses.
    if (nearest > farthest) {
      return std::nullopt;
    }
  }
  return nearest;
}

}  // namespace

DemoCube::DemoCube() : _container(std::make_shared<Engine::DebugOptionContainer>()) {}

void DemoCube::Wire(std::shared_ptr<Engine::Material> greenMat, std::shared_ptr<Engine::Material> redMat,
                    Engine::MeshRenderer& rend) {
  _greenMat = std::move(greenMat);
  _redMat = std::move(redMat);
  _rend = Engine::Ref<Engine::MeshRenderer>(rend);
}

void DemoCube::Init(const Engine::Vector3& position, bool isWrongCube) {
  Engine::Transform& transform = GetTransform();
  // A cube back from the pool may still be landing from its last turn.
  Engine::Tweens::Kill(GetGameObject());
  transform.SetPosition(position + Engine::Vector3(0.0f, DropHeight, 0.0f));
  transform.SetLocalScale(Engine::Vector3::Zero());
  Engine::Sequence landing = Engine::Tweens::MakeSequence();
  // Append waits for the step before it and Join runs alongside it: fall and grow together, rest,
  // then jump while scaling to full size.
  landing.Append(Engine::Tweens::Move(transform, position, FallSeconds).SetEase(Engine::Ease::OutBounce))
      .Join(Engine::Tweens::Scale(transform, FallScale, FallSeconds))
      .AppendInterval(RestSeconds)
      .Append(
          Engine::Tweens::Scale(transform, 1.0f, JumpSeconds).SetEase(Engine::Ease::OutBack, JumpOvershoot))
      .Join(Engine::Tweens::Jump(transform, position, JumpHeight, 1, JumpSeconds));
  // The callbacks hold a Ref instead of this, so they do nothing if the cube is gone by the time
  // they run.
  const Engine::Ref<DemoCube> self(this);
  landing.SetId(GetGameObject()).SetTarget(GetGameObject()).OnComplete([self] {
    if (DemoCube* cube = self.Get()) {
      cube->_initDone = true;
    }
  });

  _isWrongCube = isWrongCube;
  if (Engine::MeshRenderer* rend = _rend.Get()) {
    rend->SetSharedMaterial(_isWrongCube ? _redMat : _greenMat);
  }
  // Still true from the last turn on a reused cube, which could otherwise be tapped while it
  // falls.
  _initDone = false;

  Engine::DebugConsole::Instance().AddOptionContainer(_container);
  // The container is kept between turns, so the old action is removed first to avoid a second
  // entry.
  _container->RemoveAction("Cube", "Cube Clic");
  _container->AddAction("Cube", "Cube Clic", 0, [self] {
    if (DemoCube* cube = self.Get()) {
      cube->Tap();
    }
  });
}

void DemoCube::Update() {
  if (!_initDone || !PressedOnThisFrame() || TemplateUtils::IsPointerOverUI()) {
    return;
  }
  const Engine::Camera* camera = Engine::Camera::Main();
  if (camera == nullptr) {
    return;
  }
  const Engine::Vector2 pointer = Engine::Input::MousePosition();
  const Engine::Ray ray = camera->ScreenPointToRay({pointer.x, pointer.y, 0.0f});
  // Half the world scale is the half size of a unit cube: scale 2 reaches 1 each way. The test
  // asks whether there is a hit, so a distance of 0 counts.
  if (HitBox(ray, GetTransform().Position(), GetTransform().LossyScale() * 0.5f)) {
    Tap();
  }
}

bool DemoCube::PressedOnThisFrame() const {
  if (Engine::Input::GetMouseButtonDown(0)) {
    return true;
  }
  return std::any_of(Engine::Input::Touches().begin(), Engine::Input::Touches().end(),
                     [](const Engine::Touch& t) { return t.Phase == Engine::TouchPhase::Began; });
}

// The effects come first because they need the cube's position. Listeners are called last and
// receive a cube that is already back in the pool.
void DemoCube::Tap() {
  Explode();
  ReturnCubeToPool();
  _onCubeClic.Raise(*this);
}

void DemoCube::Explode() {
  IHapticManager& haptics = DemoGraph::HapticManager();
  // A wrong cube gives only the long haptic, with no explosion and no currency.
  if (_isWrongCube) {
    haptics.ContinuousHaptic(ContinuousIntensity, ContinuousSharpness, ContinuousDuration);
    return;
  }
  IPool<Engine::ParticleSystem>& effects = DemoGraph::DemoPoolManager().ExplosionFXPool();
  Engine::ParticleSystem& explosion = effects.Pick();
  explosion.GetTransform().SetPosition(GetTransform().Position());
  explosion.Play();
  // The effect goes back to its pool only after its duration, so it isn't reused while playing.
  effects.ReturnDelayed(explosion, explosion.Main.Duration);
  DemoGraph::Currency().GainCurrency(1);
  haptics.Haptic(Engine::HapticTypes::MediumImpact);
}

void DemoCube::ReturnCubeToPool() {
  // The tween and the debug action are both stopped before the return, so neither can move or tap
  // a cube that is waiting in the pool.
  Engine::Tweens::Kill(GetGameObject());
  Engine::DebugConsole::Instance().RemoveOptionContainer(_container);
  DemoGraph::DemoPoolManager().DemoCubePool().Return(*this);
}

}  // namespace ZNV::PrototypeTemplate::Demo
