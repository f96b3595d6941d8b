/*
 * Cameras enter the run's RenderModule list when constructed and leave it when destroyed; Main and
 * AllCameras filter that list on each call. Point conversions go from screen to viewport to world
 * and back, sharing HalfHeight and Aspect so that the two directions agree. Orthographic views use
 * a fixed depth of 1 in the same formulas.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderModule.h"
#include "engine/run/RunModules.h"

namespace Engine {

// The module is remembered so that the destructor unregisters from the same one, without looking
// up the current run again.
Camera::Camera() : _module(&RunModules::Current().Get<RenderModule>()) {
  _module->Register(*this);
}

Camera::~Camera() {
  _module->Unregister(*this);
}

Camera* Camera::Main() {
  for (Camera* camera : RunModules::Current().Get<RenderModule>().Cameras()) {
    // A camera whose tree is being destroyed no longer counts, even before the end of the frame.
    if (camera->_enabled && camera->GetGameObject().ActiveInHierarchy() && !camera->DestroyRequested() &&
        camera->CompareTag("MainCamera")) {
      return camera;
    }
  }
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> result;
  for (Camera* camera : RunModules::Current().Get<RenderModule>().Cameras()) {
    // As for Main: a camera whose tree is being destroyed is gone already.
    if (camera->_enabled && camera->GetGameObject().ActiveInHierarchy() && !camera->DestroyRequested()) {
      result.push_back(camera);
    }
  }
  // The sort must be stable to keep list order between cameras of equal depth.
  std::stable_sort(result.begin(), result.end(), [](Camera* a, Camera* b) { return a->_depth < b->_depth; });
  return result;
}

int Camera::PixelWidth() const {
  // The minimum of 1 keeps Aspect and ScreenToWorldPoint from dividing by zero.
  return std::max(Screen::Width(), 1);
}

int Camera::PixelHeight() const {
  return std::max(Screen::Height(), 1);
}

float Camera::HalfHeight() const {
  // A 60 degree field of view gives tan(30°), about 0.577 units at distance 1.
  return _orthographic ? _orthographicSize : std::tan(_fieldOfView * 0.5f * Mathf::Deg2Rad);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform& t = GetTransform();
  const Vector3 view = Quaternion::Inverse(t.Rotation()) * (world - t.Position());
  const float halfHeight = HalfHeight();
  const float halfWidth = halfHeight * Aspect();
  // Points behind a perspective camera mirror through its centre, as projection does.
  const float depth = _orthographic ? 1.0f : view.z;
  // A point level with a perspective camera has no projection, so the view's centre is returned
  // instead of dividing by zero.
  if (depth == 0.0f) {
    return {0.5f, 0.5f, 0.0f};
  }
  // With orthographic size 5, a point 2.5 units up gives 0.5 + 0.5 * 2.5 / 5 = 0.75.
  return {0.5f + 0.5f * view.x / (depth * halfWidth), 0.5f + 0.5f * view.y / (depth * halfHeight), view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const Transform& t = GetTransform();
  const float halfHeight = HalfHeight();
  const float halfWidth = halfHeight * Aspect();
  const float depth = _orthographic ? 1.0f : viewport.z;
  // Undoes WorldToViewportPoint: at size 5, y = 0.75 gives 0.25 * 2 * 5 = 2.5 units up.
  const Vector3 view{(viewport.x - 0.5f) * 2.0f * halfWidth * depth,
                     (viewport.y - 0.5f) * 2.0f * halfHeight * depth, viewport.z};
  return t.Position() + t.Rotation() * view;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(
      {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), screen.z});
}

// Orthographic rays all run parallel to the camera's forward axis. Perspective rays spread from
// the camera's position through the near-plane point, so the near distance must not be zero, or
// the two points coincide and give no direction.
Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, _near});
  if (_orthographic) {
    return Ray(nearPoint, GetTransform().Forward());
  }
  return Ray(nearPoint, nearPoint - GetTransform().Position());
}

}  // namespace Engine
