#include "engine/render/SpriteRenderer.h"

#include "engine/app/Runtime.h"
#include "engine/render/RenderModule.h"

namespace Engine {

SpriteRenderer::SpriteRenderer(std::shared_ptr<const Sprite> sprite, std::shared_ptr<Material> material)
    : Renderer(material != nullptr ? std::move(material)
                                   : Runtime::Current().Module<RenderModule>().DefaultSpriteMaterial()),
      _sprite(std::move(sprite)) {}

}  // namespace Engine
