#include "game/gameplay/Goal.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

namespace Template::Game::Scripts::Gameplay {

void Goal::Init() {
  Engine::ParticleSystem* outline = OutlineParticle.Get();
  const Engine::MeshFilter* filter = GetComponent<Engine::MeshFilter>();
  if (outline == nullptr || filter == nullptr) {
    return;
  }
  // The mesh goes to the renderer, for how particles look, and below to the shape, for where they
  // are emitted.
  if (auto* renderer = outline->GetComponent<Engine::ParticleSystemRenderer>()) {
    renderer->Mesh = filter->SharedMesh();
  }
  outline->Shape.Type = Engine::ParticleShapeType::Mesh;
  outline->Shape.Mesh = filter->SharedMesh();
}

void Goal::Feedback() {
  if (_rippling) {
    StopRoutine(_ripple);
  } else {
    _restScale = GetTransform().LocalScale();
  }
  _ripple = StartRoutine(Ripple(*this));
  Engine::ParticleSystem* outline = OutlineParticle.Get();
  if (outline == nullptr) {
    return;
  }
  if (outline->IsPlaying()) {
    outline->Stop(true);
  }
  // Showing starts the effect; a finished effect left shown is hidden first so that it starts too.
  outline->GetGameObject().SetActive(false);
  outline->GetGameObject().SetActive(true);
}

}  // namespace Template::Game::Scripts::Gameplay

namespace Template::Game::Scripts::Gameplay {

// The cage stands on the goal line (its origin) and reaches back along +x, so swelling its x scale pushes
// the net back while the posts stay put. Real time: a goal often lands in a ball's slow motion.
Engine::Routine Goal::Ripple(Goal& self) {
  self._rippling = true;
  float t = 0.0f;
  while (t < self.RippleTime) {
    const float u = t / self.RippleTime;
    const float swell = self.RippleDepth * (1.0f - u) * (1.0f - u) *
                        std::sin(2.0f * Engine::Mathf::Pi * self.RippleWaves * u);
    Engine::Vector3 scale = self._restScale;
    scale.x *= 1.0f + std::abs(swell);
    self.GetTransform().SetLocalScale(scale);
    co_await Engine::NextFrame();
    t += Engine::Time::UnscaledDeltaTime();
  }
  self.GetTransform().SetLocalScale(self._restScale);
  self._rippling = false;
}

}  // namespace Template::Game::Scripts::Gameplay
