// Draws the 3D scene with OpenGL 3.3: the camera's background, then the renderers of the rendering model.
#pragma once

namespace Engine {

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  void Draw(int width, int height);
};

}  // namespace Engine
