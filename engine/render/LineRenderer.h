// A polyline through points (world space unless told otherwise) with widths and colours along it. On an
// object placed on the screen (a UI element, see ScreenPlacement) world-space points are screen pixels and
// local points are in the element's units from its pivot.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace Engine {

class LineRenderer final : public Renderer {
 public:
  explicit LineRenderer(std::shared_ptr<Material> material = nullptr);

  int PositionCount() const { return static_cast<int>(_positions.size()); }
  // Grows with copies of the last point (or the origin), or drops points from the end.
  void SetPositionCount(int count);
  const std::vector<Vector3>& Positions() const { return _positions; }
  void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }
  // Throws std::out_of_range outside 0..PositionCount() - 1.
  Vector3 GetPosition(int index) const;
  void SetPosition(int index, const Vector3& position);

  bool UseWorldSpace = true;
  bool Loop = false;
  float StartWidth = 1.0f;
  float EndWidth = 1.0f;
  Color StartColor = Color::White();
  Color EndColor = Color::White();

 private:
  void CheckIndex(int index) const;
  std::vector<Vector3> _positions;
};

}  // namespace Engine
