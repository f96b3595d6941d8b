// A ribbon behind a moving object: while emitting, it records the object's position each frame it has moved
// far enough (MinVertexDistance), and drops points older than Time seconds of game time. The position is the
// world position, or for an object placed on the screen (a UI element, see ScreenPlacement) where the
// object is drawn, in screen pixels.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenPlacement.h"

namespace Engine {

class TrailRenderer final : public Renderer {
 public:
  struct Point {
    Vector3 Position;
    double BornAt;
  };

  explicit TrailRenderer(std::shared_ptr<Material> material = nullptr);
  ~TrailRenderer() override;

  bool Emitting() const { return _emitting; }
  void SetEmitting(bool emitting) { _emitting = emitting; }
  // Removes every point.
  void Clear() { _points.clear(); }
  const std::vector<Point>& Points() const { return _points; }
  int PositionCount() const { return static_cast<int>(_points.size()); }

  // Where the trail starts now: the position it records.
  Vector3 Head() const;
  // Records and ages points (the render module calls it once per frame).
  void Record(double now);

  float Time = 5.0f;
  float MinVertexDistance = 0.1f;
  float StartWidth = 1.0f;
  float EndWidth = 0.0f;
  Color StartColor = Color::White();
  Color EndColor = Color::White();

 private:
  std::vector<Point> _points;
  mutable ScreenPlacementCache _placement;
  bool _emitting = true;
};

}  // namespace Engine
