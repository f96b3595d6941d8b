// Draws the rendering model with OpenGL 3.3, camera by camera (by depth): the background (colour, or the
// skybox as a gradient from the horizon up), opaque lit meshes with colour, main texture, emission and fog
// (mesh particles among them, turned by their rotation), then translucent meshes (colour alpha under 1),
// then soft ground shadows, lines and trails as camera-facing strips, particles as billboards (spun by their
// rotation), sprites and world texts in their fonts, blended, depth-tested and fogged.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/window/FontAtlas.h"

namespace Engine {

class Camera;
class Material;
class Mesh;
class MeshCache;
class GlProgram;
struct LayerMask;
class Renderer;
class GlStream;
class RenderModule;
class TextMesh;
class TextureCache;
struct Matrix;

class SceneRenderer {
 public:
  explicit SceneRenderer(TextureCache& textures);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Without a render module (nothing made a camera or renderer) only the default background is drawn.
  void Draw(RenderModule* model, int width, int height);

 private:
  void DrawCamera(RenderModule& model, Camera& camera, int width, int height);
  void DrawBackground(const Camera& camera, float aspect);
  // With the lit program in use.
  void DrawMesh(const std::shared_ptr<const Mesh>& mesh, const Material& material, const Color& tint,
                const Matrix& model);
  // The meshes of mesh renderers whose drawn colour is translucent (`translucent`) or opaque.
  void DrawMeshRenderers(const std::vector<Renderer*>& renderers, const LayerMask& mask, bool translucent);
  void SetFog(const GlProgram& program, const Camera& camera) const;
  // The text's glyph quads into _scratch; its font's texture, or 0 when no font could be read.
  unsigned PushText(const TextMesh& text, const Color& tint);
  // The font a TextMesh names, made on first use; nullptr when neither it nor the fallback can be read.
  const FontAtlas* Font(const std::string& name);

  TextureCache& _textures;
  std::unique_ptr<GlProgram> _lit;
  std::unique_ptr<GlProgram> _unlit;
  std::unique_ptr<GlProgram> _sky;
  std::unique_ptr<MeshCache> _meshes;
  std::unique_ptr<GlStream> _colorStream;
  std::vector<float> _scratch;
  // The glyph quads of the text being drawn, kept from frame to frame.
  std::vector<FontAtlas::Quad> _quads;
  // The points of the line or trail being drawn, and a trail's point ages.
  std::vector<Vector3> _points;
  std::vector<float> _ages;
  // By name as given, and by the file it resolved to (several names can share a file).
  std::map<std::string, const FontAtlas*> _fontNames;
  std::map<std::string, std::unique_ptr<FontAtlas>> _fontFiles;
};

}  // namespace Engine
