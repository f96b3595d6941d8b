// A camera: what the renderer draws the world from. It looks along its transform's +z with +x to its
// right and +y up; screen points are pixels from the bottom-left corner of Engine::Screen (the runner
// sets that to the window's size), with z the distance in front of the camera in world units.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace Engine {

class RenderModule;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera final : public Component {
 public:
  Camera();
  ~Camera() override;

  // The first enabled camera tagged "MainCamera" on an object shown in the hierarchy, or nullptr.
  static Camera* Main();
  // Enabled cameras on shown objects whose tree is not being destroyed, by depth (then creation order).
  static std::vector<Camera*> AllCameras();

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled) { _enabled = enabled; }

  bool Orthographic() const { return _orthographic; }
  void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
  // Half the view's height in world units (orthographic).
  float OrthographicSize() const { return _orthographicSize; }
  void SetOrthographicSize(float size) { _orthographicSize = size; }
  // Vertical field of view in degrees (perspective).
  float FieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
  float NearClipPlane() const { return _near; }
  void SetNearClipPlane(float distance) { _near = distance; }
  float FarClipPlane() const { return _far; }
  void SetFarClipPlane(float distance) { _far = distance; }
  const Color& BackgroundColor() const { return _background; }
  void SetBackgroundColor(const Color& color) { _background = color; }
  CameraClearFlags ClearFlags() const { return _clearFlags; }
  void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
  float Depth() const { return _depth; }
  void SetDepth(float depth) { _depth = depth; }
  LayerMask CullingMask() const { return _cullingMask; }
  void SetCullingMask(LayerMask mask) { _cullingMask = mask; }

  // The screen's size, at least one pixel.
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // (x, y) pixels and z world units in front of the camera back to a world point.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  // 0..1 across the view from the bottom left; z as for screen points.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  // From the near plane through the screen point.
  Ray ScreenPointToRay(const Vector3& screen) const;

 private:
  // The view's half extents at one unit in front of the camera (perspective) or absolute (orthographic).
  float HalfHeight() const;

  RenderModule* _module;
  bool _enabled = true;
  bool _orthographic = false;
  float _orthographicSize = 5.0f;
  float _fieldOfView = 60.0f;
  float _near = 0.3f;
  float _far = 1000.0f;
  Color _background = Color::FromBytes(49, 77, 121, 5);
  CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
  float _depth = 0.0f;
  LayerMask _cullingMask = LayerMask::Everything();
};

}  // namespace Engine
