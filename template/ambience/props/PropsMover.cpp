/*
 * Each Update steps the prop towards the current waypoint and, once it is within reach, lets
 * ChooseNextIndex pick the next; LateUpdate then redraws the debug lines. Create has to come
 * before Start, which reads the container and fills the waypoint list. That list is not refreshed
 * afterwards, whereas the drawing walks the container anew on each draw. References are tested
 * before use, so Update idles when the prop or the current waypoint is missing.
 */
#include "template/ambience/props/PropsMover.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/BuildSettings.h"
#include "engine/time/Time.h"

namespace {

constexpr int RingSegments = 16;

// Every descendant of `root`, depth first, without `root` itself and without the subtree of `skip`.
void Descendants(const Engine::Transform& root, const Engine::Transform* skip,
                 std::vector<const Engine::Transform*>& out) {
  for (const Engine::Transform* child : root.Children()) {
    if (child == skip) {
      continue;
    }
    // A parent is listed before its own children, which sets the order in which the path line
    // joins the points.
    out.push_back(child);
    Descendants(*child, skip, out);
  }
}

}  // namespace

void PropsMover::Create(Engine::Transform& props, Engine::Transform& pathContainer) {
  _props = Engine::Ref<Engine::Transform>(props);
  _pathContainer = Engine::Ref<Engine::Transform>(pathContainer);
}

void PropsMover::Start() {
  Engine::Transform* container = _pathContainer.Get();
  if (container == nullptr) {
    return;
  }
  for (Engine::Transform* child : container->Children()) {
    _wayPoints.emplace_back(child);
  }
  // Standing on the first waypoint, the prop counts as having reached index 0 in its first Update
  // and sets off for index 1.
  if (!_wayPoints.empty() && _props) {
    _props->SetPosition(_wayPoints.front()->Position());
  }
  _platformIndex = 0;
}

void PropsMover::Update() {
  if (_wayPoints.empty() || !_props) {
    return;
  }
  const Engine::Transform* target = _wayPoints[static_cast<std::size_t>(_platformIndex)].Get();
  if (target == nullptr) {
    return;
  }
  const Engine::Vector3 goal = target->Position();
  // The step is speed times frame time: 5 units per second over 0.02 s moves 0.1 units.
  // MoveTowards stops at the goal, so a long frame does not overshoot.
  _props->SetPosition(
      Engine::Vector3::MoveTowards(_props->Position(), goal, _speed * Engine::Time::DeltaTime()));
  if (Engine::Vector3::Distance(_props->Position(), goal) <= ReachDistance) {
    ChooseNextIndex();
  }
}

// Without looping, three waypoints starting from index 0 give 1, 2, 1, 0, 1: each end is visited
// once per turn. With looping, 2 is followed by 0.
void PropsMover::ChooseNextIndex() {
  const int last = static_cast<int>(_wayPoints.size()) - 1;
  if (last == 0) {
    // A single waypoint holds the prop there, looping or not.
    return;
  }
  if (_platformIndex == last) {
    // Looping is consulted only at the last index, so switching it on during a way back lets the
    // prop travel down to index 0 first.
    if (_isLooping) {
      _platformIndex = 0;
    } else {
      _isBackTrack = true;
      _platformIndex = last - 1;
    }
  } else if (!_isBackTrack) {
    ++_platformIndex;
  } else if (_platformIndex > 0) {
    --_platformIndex;
  } else {
    _isBackTrack = false;
    // Index 1 exists here because a path of one waypoint has already returned above.
    _platformIndex = 1;
  }
}

bool PropsMover::DrawsGizmos() const {
  return _gizmosDisplay == GizmosDisplay::Always && Engine::BuildSettings::GetBool("DevelopmentBuild");
}

void PropsMover::LateUpdate() {
  if (DrawsGizmos() && _pathContainer) {
    DrawGizmos();
  }
}

void PropsMover::DrawGizmos() {
  if (!_gizmoRoot) {
    Engine::GameObject& root = Engine::GameObject::Create("Gizmos");
    root.GetTransform().SetParent(&GetTransform(), false);
    _gizmoRoot = Engine::Ref<Engine::Transform>(root.GetTransform());
  }
  // The drawing hangs under the mover, which may sit on the path container: it is no part of the path.
  std::vector<const Engine::Transform*> points;
  Descendants(*_pathContainer, _gizmoRoot.Get(), points);
  // One line renderer for the path and one ring per point, made as the points appear.
  while (_gizmoLines.size() < points.size() + 1) {
    Engine::GameObject& line = Engine::GameObject::Create("Gizmo");
    line.GetTransform().SetParent(_gizmoRoot.Get(), false);
    Engine::LineRenderer& renderer = line.AddComponent<Engine::LineRenderer>();
    renderer.StartWidth = renderer.EndWidth = 0.05f;
    _gizmoLines.emplace_back(renderer);
  }
  std::vector<Engine::Vector3> path;
  for (const Engine::Transform* point : points) {
    path.push_back(point->Position());
  }
  for (std::size_t i = 0; i < _gizmoLines.size(); ++i) {
    Engine::LineRenderer* line = _gizmoLines[i].Get();
    if (line == nullptr) {
      continue;
    }
    // Colour and loop state are written again on each draw, so changes made through the setters
    // show on the next one.
    line->StartColor = line->EndColor = _gizmosColor;
    if (i == 0) {
      line->Loop = _isLooping;
      line->SetPositions(path);
      continue;
    }
    if (i > path.size()) {
      line->SetPositions({});
      continue;
    }
    std::vector<Engine::Vector3> ring;
    for (int s = 0; s < RingSegments; ++s) {
      // The 16 points lie 22.5 degrees apart in the xz plane; the last does not repeat the first,
      // because Loop closes the ring.
      const float angle = 6.2831853f * static_cast<float>(s) / RingSegments;
      ring.push_back(path[i - 1] +
                     Engine::Vector3(std::cos(angle), 0.0f, std::sin(angle)) * GizmoSphereRadius);
    }
    line->Loop = true;
    line->SetPositions(std::move(ring));
  }
}
