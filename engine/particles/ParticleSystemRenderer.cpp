/*
 * Chooses the material a particle renderer starts with: the caller's, or, when that is null, a new
 * unlit particle material made for this renderer alone.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace Engine {

namespace {
std::shared_ptr<Material> DefaultParticleMaterial() {
  return std::make_shared<Material>(Shader::Find("Particles/Standard Unlit"), "Default-Particle");
}
}  // namespace

ParticleSystemRenderer::ParticleSystemRenderer(std::shared_ptr<Material> material)
    : Renderer(material != nullptr ? std::move(material) : DefaultParticleMaterial()) {}

}  // namespace Engine
