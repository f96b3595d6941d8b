// How the renderer draws a particle system's particles: camera-facing quads, or a mesh per particle.
#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

enum class ParticleRenderMode { Billboard, Mesh };

class ParticleSystemRenderer final : public Renderer {
 public:
  // Draws with an unlit particle material unless given another.
  explicit ParticleSystemRenderer(std::shared_ptr<Material> material = nullptr);

  ParticleRenderMode RenderMode = ParticleRenderMode::Billboard;
  std::shared_ptr<const Engine::Mesh> Mesh;
};

}  // namespace Engine
