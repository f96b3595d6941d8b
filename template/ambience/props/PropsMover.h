// Moves a prop along a path of waypoints (the direct children of a path container, in child order) at a
// constant speed, looping (A, B, C, A, ...) or going back along the path (A, B, C, B, A, ...). Waypoint
// positions are read every frame, so moving one bends the path at once. In development builds it draws its
// path (a ring at every descendant of the container and lines between them) as debug lines.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/LineRenderer.h"
#include "template/ambience/props/GizmosDisplay.h"

class PropsMover final : public Engine::Behaviour {
 public:
  static constexpr float DefaultSpeed = 5.0f;
  // A waypoint counts as reached this close.
  static constexpr float ReachDistance = 0.1f;
  static constexpr float GizmoSphereRadius = 0.3f;

  // For a mover added from code: the object moved and the parent of the waypoints; the waypoints are
  // collected when the component starts.
  void Create(Engine::Transform& props, Engine::Transform& pathContainer);

  // Units per second.
  void SetSpeed(float speed) { _speed = speed; }
  // After the last waypoint go to the first (true), or back along the path (false).
  void SetLooping(bool isLooping) { _isLooping = isLooping; }
  void SetGizmos(GizmosDisplay display, Engine::Color color) {
    _gizmosDisplay = display;
    _gizmosColor = color;
  }

  // The waypoint being approached, and whether the prop travels towards lower indices.
  int PlatformIndex() const { return _platformIndex; }
  bool IsBackTrack() const { return _isBackTrack; }
  std::size_t WayPointCount() const { return _wayPoints.size(); }

 protected:
  // Collects the waypoints and puts the prop on the first one; without a container nothing happens.
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void ChooseNextIndex();
  bool DrawsGizmos() const;
  void DrawGizmos();

  Engine::Ref<Engine::Transform> _props;
  Engine::Ref<Engine::Transform> _pathContainer;
  float _speed = DefaultSpeed;
  bool _isLooping = true;
  GizmosDisplay _gizmosDisplay = GizmosDisplay::Always;
  Engine::Color _gizmosColor = Engine::Color::Red();
  std::vector<Engine::Ref<Engine::Transform>> _wayPoints;
  int _platformIndex = 0;
  bool _isBackTrack = false;
  // The debug drawing: the path, then one ring per point, all under one holder object.
  Engine::Ref<Engine::Transform> _gizmoRoot;
  std::vector<Engine::Ref<Engine::LineRenderer>> _gizmoLines;
};
