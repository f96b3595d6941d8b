/*
 * Ties the outline effect to the cage's mesh and replays it on request. Init must run while the
 * effect and the mesh filter are both present, or it leaves the effect as configured; Feedback
 * needs the effect alone.
 */
#include "game/gameplay/Goal.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/MeshRenderer.h"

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
