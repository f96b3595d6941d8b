/*
 * Keeps the points of a line and guards access to single ones: GetPosition and SetPosition both
 * call CheckIndex before they touch the vector. A line made without a material shares the render
 * module's default line material.
 */
#include "engine/render/LineRenderer.h"

#include <stdexcept>
#include <string>

#include "engine/render/RenderModule.h"
#include "engine/run/RunModules.h"

namespace Engine {

LineRenderer::LineRenderer(std::shared_ptr<Material> material)
    : Renderer(material != nullptr ? std::move(material)
                                   : RunModules::Current().Get<RenderModule>().DefaultLineMaterial()) {}

void LineRenderer::SetPositionCount(int count) {
  const std::size_t n = count < 0 ? 0u : static_cast<std::size_t>(count);
  // A negative count empties the line. Growing from 2 points to 4 makes points 2 and 3 equal to
  // point 1, so the new segments have no length until they are set.
  _positions.resize(n, _positions.empty() ? Vector3::Zero() : _positions.back());
}

void LineRenderer::CheckIndex(int index) const {
  if (index < 0 || index >= PositionCount()) {
    throw std::out_of_range("Line position " + std::to_string(index) + " is outside its " +
                            std::to_string(PositionCount()) + " points");
  }
}

Vector3 LineRenderer::GetPosition(int index) const {
  CheckIndex(index);
  return _positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  CheckIndex(index);
  _positions[static_cast<std::size_t>(index)] = position;
}

}  // namespace Engine
