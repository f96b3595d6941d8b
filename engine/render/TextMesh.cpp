/*
 * Starts every text mesh with the current run's default sprite material.
 */
#include "engine/render/TextMesh.h"

#include "engine/render/RenderModule.h"
#include "engine/run/RunModules.h"

namespace Engine {

TextMesh::TextMesh() : Renderer(RunModules::Current().Get<RenderModule>().DefaultSpriteMaterial()) {}

}  // namespace Engine
