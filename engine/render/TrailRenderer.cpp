/*
 * Keeps a trail's points from oldest to newest, dropping expired ones and adding the head position
 * once it is far enough away.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/RenderModule.h"
#include "engine/run/RunModules.h"

namespace Engine {

TrailRenderer::TrailRenderer(std::shared_ptr<Material> material)
    : Renderer(material != nullptr ? std::move(material)
                                   : RunModules::Current().Get<RenderModule>().DefaultLineMaterial()) {
  Module().RegisterTrail(*this);
}

TrailRenderer::~TrailRenderer() {
  Module().UnregisterTrail(*this);
}

Vector3 TrailRenderer::Head() const {
  if (const ScreenPlacement* placement = _placement.Of(GetGameObject())) {
    const Vector2 pixel = placement->LocalToScreen(Vector2::Zero());
    return {pixel.x, pixel.y, 0.0f};
  }
  return GetTransform().Position();
}

void TrailRenderer::Record(double now) {
  // Ageing comes before the emitting check, so a stopped or hidden trail still runs out.
  std::erase_if(_points, [&](const Point& p) { return now - p.BornAt > static_cast<double>(Time); });
  if (!_emitting || !IsVisible()) {
    return;
  }
  const Vector3 position = Head();
  // Measured from the last recorded point, so slow steps add up: at 0.04 a frame, the default 0.1
  // is reached on the third.
  if (_points.empty() || Vector3::Distance(_points.back().Position, position) >= MinVertexDistance) {
    _points.push_back({position, now});
  }
}

}  // namespace Engine
