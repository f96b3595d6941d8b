#include "engine/window/SceneRenderer.h"

#include "engine/window/Gl.h"

namespace Engine {

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(0.19f, 0.30f, 0.47f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace Engine
