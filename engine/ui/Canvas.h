// A screen-space canvas: the root of a UI tree. Its rectangle covers the screen, measured in units of a
// reference resolution (1080 x 1920) scaled to the actual screen; higher sort orders draw on top.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace Engine {

class HorizontalLayoutGroup;

class Canvas final : public Behaviour {
 public:
  Canvas();
  ~Canvas() override;

  int SortOrder() const { return _sortOrder; }
  void SetSortOrder(int order);
  Vector2 ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vector2 r);
  // 0 scales by the width, 1 by the height, in between a logarithmic blend of both.
  float MatchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float match);

  // Screen pixels per canvas unit for the current screen.
  float ScaleFactor() const;
  static float ScaleFactorFor(Vector2 referenceResolution, float match);

  // The canvas this one sits in, or nullptr for a root canvas.
  Canvas* ParentCanvas() const;
  bool IsRootCanvas() const { return ParentCanvas() == nullptr; }

  // Active, enabled root canvases from the top: higher sort order first, then later in the hierarchy first.
  static std::vector<Canvas*> RootCanvasesTopFirst();
  // The same into `roots`, cleared first; what runs every frame keeps its buffers and allocates nothing.
  static void RootCanvasesTopFirst(std::vector<Canvas*>& roots);
  // Lays out every layout group of the active canvases that has changed (done before ray casts and drawing).
  static void ForceUpdateCanvases();
  // The same, finding the layout groups into `groups`.
  static void ForceUpdateCanvases(std::vector<HorizontalLayoutGroup*>& groups);

 protected:
  // A canvas switched on or off changes what the pointer meets (see EventSystem).
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The canvas's rectangle is placed by its scaling.
  void Rescaled();

  int _sortOrder = 0;
  Vector2 _referenceResolution{1080.0f, 1920.0f};
  float _match = 0.5f;
};

}  // namespace Engine
