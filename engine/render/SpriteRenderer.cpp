/*
 * Constructs a sprite's renderer, falling back to the default sprite material of the current run's
 * render module when the caller passes no material.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderModule.h"
#include "engine/run/RunModules.h"

namespace Engine {

SpriteRenderer::SpriteRenderer(std::shared_ptr<const Sprite> sprite, std::shared_ptr<Material> material)
    : Renderer(material != nullptr ? std::move(material)
                                   : RunModules::Current().Get<RenderModule>().DefaultSpriteMaterial()),
      _sprite(std::move(sprite)) {}

}  // namespace Engine
