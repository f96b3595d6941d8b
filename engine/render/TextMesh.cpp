#include "engine/render/TextMesh.h"

#include "engine/app/Runtime.h"
#include "engine/render/RenderModule.h"

namespace Engine {

TextMesh::TextMesh() : Renderer(Runtime::Current().Module<RenderModule>().DefaultSpriteMaterial()) {}

}  // namespace Engine
