// Draws the rendering model with OpenGL 3.3, camera by camera (by depth): the background (colour or skybox
// gradient), lit meshes with colour, main texture, emission and fog (mesh particles among them, turned by
// their rotation), then lines and trails as camera-facing strips, particles as billboards (spun by their
// rotation) and sprites, blended. World-space texts are handed back as screen labels for the
// UI pass.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Camera;
class Material;
class Mesh;
class GlProgram;
class GlStream;
class RenderModule;
class TextureCache;
struct Matrix;

class SceneRenderer {
 public:
  // A world-space text placed on the screen: pixels from the bottom left, its height in pixels.
  struct Label {
    Vector2 Position;
    float PixelHeight;
    Color Tint;
    std::string Text;
    int Anchor;
  };

  explicit SceneRenderer(TextureCache& textures);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Without a render module (nothing made a camera or renderer) only the default background is drawn.
  void Draw(RenderModule* model, int width, int height);
  const std::vector<Label>& Labels() const { return _labels; }

 private:
  void DrawCamera(RenderModule& model, Camera& camera, int width, int height);
  void DrawBackground(const Camera& camera);
  // With the lit program in use.
  void DrawMesh(const Mesh& mesh, const Material& material, const Color& tint, const Matrix& model);
  void SetFog(const GlProgram& program, const Camera& camera) const;

  TextureCache& _textures;
  std::unique_ptr<GlProgram> _lit;
  std::unique_ptr<GlProgram> _unlit;
  std::unique_ptr<GlStream> _meshStream;
  std::unique_ptr<GlStream> _colorStream;
  std::vector<float> _scratch;
  std::vector<Label> _labels;
};

}  // namespace Engine
