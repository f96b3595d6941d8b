/*
 * Draws the render model once per camera: background, opaque meshes, translucent meshes, then
 * blended shadows, particles, lines, trails, sprites and texts. Meshes go through the lit program
 * and the mesh cache; the blended kinds are built on the CPU as world-space triangles in a scratch
 * buffer and streamed through the unlit program. The scratch buffers are members reused from
 * object to object, so their contents last only until the next one. The steps lean on GL state set
 * by earlier ones (program in use, blending, depth writes), so their order matters.
 */
#include "engine/window/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Log.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenPlacement.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"
#include "engine/window/FontAtlas.h"
#include "engine/window/Gl.h"
#include "engine/window/GlProgram.h"
#include "engine/window/Matrix.h"
#include "engine/window/MeshCache.h"
#include "engine/window/SceneShaders.h"
#include "engine/window/TextureCache.h"

namespace Engine {

namespace {

// The cameras' default background, shown when there is no camera at all.
constexpr Color NoCameraBackground = Color::FromBytes(49, 77, 121);
// One light from above and in front, as a scene's default sun.
const Vector3 LightDirection = Vector3{-0.3f, -1.0f, 0.45f}.Normalized();

// The fog function goes between head and body because GLSL needs a function declared before its
// use.
std::string Fragment(const char* head, const char* body) {
  return std::string(head) + SceneShaders::FogFunction + body;
}

Color PropertyColor(const Material& material, const char* name, Color fallback) {
  return material.HasProperty(name) ? material.GetColor(name) : fallback;
}

// Goes by the start of the shader's name, case included: "Unlit/Color" counts, "Mobile/Unlit" does
// not.
bool IsUnlit(const Material& material) {
  const std::string& name = material.GetShader().Name();
  return name.starts_with("Unlit") || name.starts_with("Sprites") || name.starts_with("Particles");
}

// Nine floats, in the order of the {3, 4, 2} layout that _colorStream is made with; the two have
// to change together.
void PushVertex(std::vector<float>& out, const Vector3& p, const Color& c, float u = 0.0f, float v = 0.0f) {
  out.insert(out.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a, u, v});
}

// Which way a ribbon turns to face the camera: towards the eye under a perspective camera, against the view
// direction under an orthographic one (whose rays are all parallel).
struct Facing {
  Vector3 Eye;
  Vector3 Back;
  bool Orthographic;

  // Not normalised: under a perspective camera its length is the distance to the eye, so PushStrip
  // normalises the cross product it makes from it.
  Vector3 TowardsCamera(const Vector3& p) const { return Orthographic ? Back : Eye - p; }
};

// A ribbon through `points` that faces the camera, `width(i)` wide and `color(i)` at point i.
template <typename Width, typename Tint>
void PushStrip(std::vector<float>& out, const std::vector<Vector3>& points, const Facing& facing, Width width,
               Tint color) {
  // A single point has no direction to run along. From two points on, each segment adds six
  // vertices, so 4 points give 18.
  if (points.size() < 2) {
    return;
  }
  // Each point's two edges, worked out as the strip reaches it: no buffers of its own.
  const auto edges = [&](std::size_t i, Vector3& left, Vector3& right) {
    // The direction at a point runs from the neighbour before it to the one after, so that
    // adjoining segments share an edge without a gap. The ends use themselves in place of the
    // neighbour they lack: of three points, the first takes 1 - 0, the middle 2 - 0 and the last 2
    // - 1.
    const Vector3 along =
        (points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0]).Normalized();
    Vector3 side = Vector3::Cross(along, facing.TowardsCamera(points[i])).Normalized();
    // The side has no length where neighbours coincide or the line runs straight at the camera;
    // without a substitute the ribbon would shrink to nothing there.
    if (side.SqrMagnitude() < 1e-8f) {
      side = Vector3::Right();
    }
    const float half = width(i) * 0.5f;
    left = points[i] - side * half;
    right = points[i] + side * half;
  };
  Vector3 left;
  Vector3 right;
  edges(0, left, right);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    Vector3 nextLeft;
    Vector3 nextRight;
    edges(i + 1, nextLeft, nextRight);
    const Color a = color(i);
    const Color b = color(i + 1);
    // Two triangles per segment, split along the diagonal from `left` to `nextRight`. Their
    // winding is free to vary as the ribbon turns, since Draw switches culling off.
    PushVertex(out, left, a);
    PushVertex(out, right, a);
    PushVertex(out, nextRight, b);
    PushVertex(out, left, a);
    PushVertex(out, nextRight, b);
    PushVertex(out, nextLeft, b);
    // The far edge becomes the next segment's near edge, so each point's edges are worked out
    // once.
    left = nextLeft;
    right = nextRight;
  }
}

// Sets the uniform of the program in use, so `program` has to be that one. GL_FALSE because the
// matrix is column-major already.
void SetMatrix(const GlProgram& program, const char* name, const Matrix& m) {
  glUniformMatrix4fv(program.Uniform(name), 1, GL_FALSE, m.Data());
}

// The inverse transpose of the model matrix's turning part, which keeps normals square to surfaces that
// are stretched unevenly (a flattened sphere, a long box). Column-major, as GL takes it.
std::array<float, 9> NormalMatrix(const Matrix& model) {
  // Cofactors need no division, so a model flattened to nothing works too: a scale of (1, 0, 1)
  // leaves only the middle entry, 1, and normals along y survive. A scale of (2, 1, 1) gives (1,
  // 2, 2), the same direction as the true inverse (0.5, 1, 1).
  const auto a = [&model](int r, int c) { return model.At(r, c); };
  // The cofactors: the inverse transpose times the determinant.
  std::array<float, 9> n{};
  const auto set = [&n](int r, int c, float v) { n[static_cast<std::size_t>(c * 3 + r)] = v; };
  set(0, 0, a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1));
  set(0, 1, a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2));
  set(0, 2, a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
  set(1, 0, a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2));
  set(1, 1, a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0));
  set(1, 2, a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1));
  set(2, 0, a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1));
  set(2, 1, a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2));
  set(2, 2, a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0));
  // The determinant, expanded along the first row: n[0], n[3] and n[6] are that row's cofactors in
  // column-major order.
  const float det = a(0, 0) * n[0] + a(0, 1) * n[3] + a(0, 2) * n[6];
  // Only the direction matters (the shader normalises), but a mirrored matrix must not turn normals inward.
  if (det < 0.0f) {
    // A scale of (-1, 1, 1) has cofactors (1, -1, -1) and determinant -1; the flip restores (-1,
    // 1, 1).
    for (float& v : n) {
      v = -v;
    }
  }
  return n;
}

// Places, turns and sizes a mesh: its x, y and z axes become `rotation`'s, `scale` long.
Matrix Placed(const Vector3& position, const Quaternion& rotation, float scale) {
  const Vector3 axes[3] = {rotation * Vector3::Right(), rotation * Vector3::Up(),
                           rotation * Vector3::Forward()};
  // Starts as the identity, so the bottom row stays 0, 0, 0, 1 and only the axes and the position
  // are filled in.
  Matrix r;
  for (int column = 0; column < 3; ++column) {
    r.At(0, column) = axes[column].x * scale;
    r.At(1, column) = axes[column].y * scale;
    r.At(2, column) = axes[column].z * scale;
  }
  r.At(0, 3) = position.x;
  r.At(1, 3) = position.y;
  r.At(2, 3) = position.z;
  return r;
}

}  // namespace

// Compiles three shader programs, so a GL context has to be current, and a shader that fails to
// build throws from here. The strings made by Fragment are temporaries that live just until their
// GlProgram is constructed.
SceneRenderer::SceneRenderer(TextureCache& textures)
    : _textures(textures),
      _lit(std::make_unique<GlProgram>(
          SceneShaders::LitVertex,
          Fragment(SceneShaders::LitFragmentHead, SceneShaders::LitFragmentBody).c_str())),
      _unlit(std::make_unique<GlProgram>(
          SceneShaders::UnlitVertex,
          Fragment(SceneShaders::UnlitFragmentHead, SceneShaders::UnlitFragmentBody).c_str())),
      _sky(std::make_unique<GlProgram>(SceneShaders::SkyVertex, SceneShaders::SkyFragment)),
      _meshes(std::make_unique<MeshCache>()),
      _colorStream(std::make_unique<GlStream>(std::initializer_list<int>{3, 4, 2})) {}

// Defined here because the unique_ptr members need the complete types to delete them.
SceneRenderer::~SceneRenderer() = default;

// Cameras draw over one another in the order AllCameras gives; each clears only what its own clear
// flags ask for.
void SceneRenderer::Draw(RenderModule* model, int width, int height) {
  _meshes->DropExpired();
  glViewport(0, 0, width, height);
  Gl::EnableMultisampling();
  // Ribbons, flat quads and flipped sprites may face either way, so both sides are drawn.
  glDisable(GL_CULL_FACE);
  // glClear obeys the depth mask; with depth writes off, the clear below would leave old depths in
  // place.
  glDepthMask(GL_TRUE);
  glClearColor(NoCameraBackground.r, NoCameraBackground.g, NoCameraBackground.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (model == nullptr) {
    return;
  }
  for (Camera* camera : Camera::AllCameras()) {
    DrawCamera(*model, *camera, width, height);
  }
}

// `program` has to be in use already. The uniforms are set even without fog, since a program keeps
// its values from the camera or frame before.
void SceneRenderer::SetFog(const GlProgram& program, const Camera& camera) const {
  const Vector3 eye = camera.GetTransform().Position();
  glUniform3f(program.Uniform("uCameraPosition"), eye.x, eye.y, eye.z);
  // These numbers are an agreement with the shaders' fog function; 0 is what remains when fog is
  // off.
  int mode = 0;
  if (RenderSettings::Fog()) {
    switch (RenderSettings::GetFogMode()) {
      case FogMode::Linear:
        mode = 1;
        break;
      case FogMode::Exponential:
        mode = 2;
        break;
      case FogMode::ExponentialSquared:
        mode = 3;
        break;
    }
  }
  const Color fog = RenderSettings::FogColor();
  glUniform1i(program.Uniform("uFogMode"), mode);
  glUniform3f(program.Uniform("uFogColor"), fog.r, fog.g, fog.b);
  glUniform1f(program.Uniform("uFogStart"), RenderSettings::FogStartDistance());
  glUniform1f(program.Uniform("uFogEnd"), RenderSettings::FogEndDistance());
  glUniform1f(program.Uniform("uFogDensity"), RenderSettings::FogDensity());
}

// Depth keeps the colours drawn so far but forgets their depths, so this camera's objects land on
// top of an earlier camera's. SolidColor and Skybox clear both, and the sky is then painted over
// the plain background. The clears count on depth writes being on, which DrawCamera restores when
// it ends.
void SceneRenderer::DrawBackground(const Camera& camera, float aspect) {
  switch (camera.ClearFlags()) {
    case CameraClearFlags::Nothing:
      return;
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      return;
    case CameraClearFlags::SolidColor:
    case CameraClearFlags::Skybox:
      break;
  }
  const Color background = camera.BackgroundColor();
  glClearColor(background.r, background.g, background.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const std::shared_ptr<Material> sky = RenderSettings::Skybox();
  if (camera.ClearFlags() != CameraClearFlags::Skybox || sky == nullptr) {
    return;
  }
  // The rays of an orthographic camera are parallel and would give one colour for the whole
  // screen, so such a camera takes the vertical gradient further down.
  if (!camera.Orthographic() && sky->HasProperty("_HorizonColor")) {
    const Color zenith = PropertyColor(*sky, "_SkyTint", background);
    const Color horizon = sky->GetColor("_HorizonColor");
    // A gradient sky by the height of each pixel's view ray, so the horizon's band stays on the horizon
    // wherever the camera looks.
    const Transform& t = camera.GetTransform();
    // Half the view's height at distance 1: a field of view of 60 degrees gives tan 30 = 0.577,
    // and an aspect of 16:9 makes the half width 1.026.
    const float halfHeight = std::tan(camera.FieldOfView() * 0.5f * Mathf::Deg2Rad);
    const Vector3 right = t.Right();
    const Vector3 up = t.Up();
    const Vector3 forward = t.Forward();
    _sky->Use();
    glUniform3f(_sky->Uniform("uRight"), right.x, right.y, right.z);
    glUniform3f(_sky->Uniform("uUp"), up.x, up.y, up.z);
    glUniform3f(_sky->Uniform("uForward"), forward.x, forward.y, forward.z);
    glUniform2f(_sky->Uniform("uHalfExtent"), halfHeight * aspect, halfHeight);
    glUniform3f(_sky->Uniform("uZenith"), zenith.r, zenith.g, zenith.b);
    glUniform3f(_sky->Uniform("uHorizon"), horizon.r, horizon.g, horizon.b);
    _scratch.clear();
    // One triangle with corners at -1 and 3 encloses the whole square from -1 to 1.
    PushVertex(_scratch, {-1, -1, 0}, zenith);
    PushVertex(_scratch, {3, -1, 0}, zenith);
    PushVertex(_scratch, {-1, 3, 0}, zenith);
    // With the depth test off GL writes no depth either, so the sky hides nothing drawn later.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    _colorStream->Draw(GL_TRIANGLES, _scratch.data(), _scratch.size());
    return;
  }
  // A vertical gradient from the ground colour at the bottom to the sky's at the top.
  const Color top = sky->HasProperty("_TopColor") ? sky->GetColor("_TopColor")
                                                  : PropertyColor(*sky, "_SkyTint", background);
  // Each end of the gradient falls back in steps: its own property, then the shared tint or ground
  // colour, then the camera's background.
  const Color bottom = sky->HasProperty("_BottomColor") ? sky->GetColor("_BottomColor")
                                                        : PropertyColor(*sky, "_GroundColor", background);
  _scratch.clear();
  PushVertex(_scratch, {-1, -1, 0}, bottom);
  PushVertex(_scratch, {1, -1, 0}, bottom);
  PushVertex(_scratch, {1, 1, 0}, top);
  PushVertex(_scratch, {-1, -1, 0}, bottom);
  PushVertex(_scratch, {1, 1, 0}, top);
  PushVertex(_scratch, {-1, 1, 0}, top);
  _unlit->Use();
  // The corners are clip-space positions already, so the identity leaves them as they are.
  SetMatrix(*_unlit, "uViewProjection", Matrix{});
  // Texturing and fog are switched off explicitly, because the program still holds the values of
  // the last object drawn with it.
  glUniform1i(_unlit->Uniform("uTextured"), 0);
  glUniform1i(_unlit->Uniform("uFogMode"), 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  _colorStream->Draw(GL_TRIANGLES, _scratch.data(), _scratch.size());
}

// Sets what differs from object to object; the lit program has to be in use, with the camera, fog
// and light uniforms set by DrawCamera. `tint` multiplies the material's colour, alpha included.
void SceneRenderer::DrawMesh(const std::shared_ptr<const Mesh>& mesh, const Material& material,
                             const Color& tint, const Matrix& model) {
  const Color base = PropertyColor(material, "_Color", Color::White());
  const Color color(base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a);
  const Color emission = PropertyColor(material, "_EmissionColor", Color::Black());
  const Color ambient = RenderSettings::AmbientLight();
  // Unlit shaders show their colour as it is.
  const bool unlit = IsUnlit(material);
  glUniform4f(_lit->Uniform("uColor"), color.r, color.g, color.b, color.a);
  glUniform3f(_lit->Uniform("uEmission"), emission.r, emission.g, emission.b);
  // Full ambient and no light take the scene's lighting out, so unlit materials can share the lit
  // program.
  glUniform3f(_lit->Uniform("uAmbient"), unlit ? 1.0f : ambient.r, unlit ? 1.0f : ambient.g,
              unlit ? 1.0f : ambient.b);
  const float light = unlit ? 0.0f : 1.0f;
  glUniform3f(_lit->Uniform("uLightColor"), light, light, light);
  SetMatrix(*_lit, "uModel", model);
  const std::array<float, 9> normals = NormalMatrix(model);
  glUniformMatrix3fv(_lit->Uniform("uNormalMatrix"), 1, GL_FALSE, normals.data());
  const std::shared_ptr<Texture> main = material.MainTexture();
  // 0 covers both a material without a texture and a texture the cache has no GL name for; either
  // way the mesh is drawn in its colour alone.
  const unsigned texture = main != nullptr ? _textures.Get(main) : 0;
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform1i(_lit->Uniform("uTextured"), texture != 0 ? 1 : 0);
  _meshes->Draw(mesh);
}

// Runs twice per camera over the same list, and `translucent` says which half to draw. Blending
// and depth writes are the caller's to set.
void SceneRenderer::DrawMeshRenderers(const std::vector<Renderer*>& renderers, const LayerMask& mask,
                                      bool translucent) {
  for (Renderer* r : renderers) {
    if (!r->IsVisible() || !mask.Contains(r->GetGameObject().Layer()) || r->SharedMaterial() == nullptr) {
      continue;
    }
    const Material& material = *r->SharedMaterial();
    if (dynamic_cast<MeshRenderer*>(r) != nullptr) {
      // Each mesh passes in exactly one of the two runs: an alpha of 0.5 makes the comparison
      // true, which is skipped in the opaque run and drawn in the translucent one.
      if ((PropertyColor(material, "_Color", Color::White()).a < 0.999f) != translucent) {
        continue;
      }
      const MeshFilter* filter = r->GetComponent<MeshFilter>();
      if (filter != nullptr && filter->SharedMesh() != nullptr) {
        DrawMesh(filter->SharedMesh(), material, Color::White(), Matrix::World(r->GetTransform()));
      }
    } else if (const auto* particles = dynamic_cast<const ParticleSystemRenderer*>(r);
               !translucent && particles != nullptr && particles->RenderMode == ParticleRenderMode::Mesh &&
               particles->Mesh != nullptr) {
      // One mesh per particle, at its place, size and rotation.
      const ParticleSystem* system = particles->GetComponent<ParticleSystem>();
      if (system == nullptr) {
        continue;
      }
      const Transform& t = particles->GetTransform();
      // Particles simulated in local space follow their object, so their position and rotation go
      // through its transform; the others are in world space already. The size comes from the
      // particle alone in both cases.
      const bool local = system->Main.SimulationSpace == ParticleSimulationSpace::Local;
      for (const Particle& p : system->Particles()) {
        const Quaternion turn = Quaternion::Euler(p.Rotation);
        const Vector3 center = local ? t.TransformPoint(p.Position) : p.Position;
        DrawMesh(particles->Mesh, material, p.Tint,
                 Placed(center, local ? t.Rotation() * turn : turn, p.Size));
      }
    }
  }
}

void SceneRenderer::DrawCamera(RenderModule& model, Camera& camera, int width, int height) {
  // A window of zero height would otherwise divide by zero.
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  DrawBackground(camera, aspect);
  const Transform& eyeTransform = camera.GetTransform();
  const Vector3 eye = eyeTransform.Position();
  const Matrix projection =
      camera.Orthographic()
          ? Matrix::Orthographic(camera.OrthographicSize(), aspect, camera.NearClipPlane(),
                                 camera.FarClipPlane())
          : Matrix::Perspective(camera.FieldOfView(), aspect, camera.NearClipPlane(), camera.FarClipPlane());
  // Points are multiplied from the right, so the view applies first and the projection second.
  const Matrix viewProjection = projection * Matrix::View(eye, eyeTransform.Rotation());
  const Facing facing{eye, -eyeTransform.Forward(), camera.Orthographic()};
  const LayerMask mask = camera.CullingMask();
  const std::vector<Renderer*>& renderers = model.Renderers();
  const auto shown = [&mask](const Renderer& r) {
    return r.IsVisible() && mask.Contains(r.GetGameObject().Layer());
  };

  // Opaque meshes.
  glEnable(GL_DEPTH_TEST);
  // Surfaces at equal depth pass, so of two in the same plane the one drawn later shows.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  _lit->Use();
  SetMatrix(*_lit, "uViewProjection", viewProjection);
  SetFog(*_lit, camera);
  glUniform3f(_lit->Uniform("uLightDirection"), LightDirection.x, LightDirection.y, LightDirection.z);
  glUniform1i(_lit->Uniform("uTexture"), 0);
  // DrawMesh binds its texture to the active unit, which has to be the one that uTexture names.
  glActiveTexture(GL_TEXTURE0);
  DrawMeshRenderers(renderers, mask, false);
  // Translucent meshes (a net, glass) over everything opaque: blended, depth-tested, not written.
  glEnable(GL_BLEND);
  // A net with alpha 0.25 shows a quarter of its own colour and three quarters of what lies behind
  // it.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Without depth writes one translucent surface does not cut out another behind it; they blend in
  // the order of the renderer list.
  glDepthMask(GL_FALSE);
  DrawMeshRenderers(renderers, mask, true);

  // Blended geometry: shadows, lines, trails, sprites; depth-tested, not written.
  _unlit->Use();
  // Uniforms belong to a program, so the view and the fog are set again for this one.
  SetMatrix(*_unlit, "uViewProjection", viewProjection);
  SetFog(*_unlit, camera);
  glUniform1i(_unlit->Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  // Each branch fills the scratch buffer with world-space triangles and picks a texture, or skips
  // the renderer. The draw at the end is common to all branches.
  for (Renderer* r : renderers) {
    if (!shown(*r)) {
      continue;
    }
    const Color tint = r->SharedMaterial() != nullptr
                           ? PropertyColor(*r->SharedMaterial(), "_Color", Color::White())
                           : Color::White();
    const auto tinted = [&tint](const Color& c) {
      return Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a);
    };
    _scratch.clear();
    unsigned texture = 0;
    // Tells the shader where the pixel's colour comes from: 0 is the vertex colour alone, 1
    // multiplies in a texture, 2 marks particles without a texture and 3 blob shadows.
    int textured = 0;
    if (const auto* shadow = dynamic_cast<const BlobShadow*>(r)) {
      // Flat on the ground under the object, a little above it so the ground does not hide it.
      const Vector3 p = shadow->GetTransform().Position();
      const float height = p.y - shadow->GroundHeight;
      const float radius = shadow->RadiusAt(height);
      const float strength = shadow->StrengthAt(height);
      // A shadow that has faded out completely needs no draw call.
      if (strength <= 0.0f) {
        continue;
      }
      const float y = shadow->GroundHeight + 0.03f;
      const Color c = tinted(Color(0.0f, 0.0f, 0.0f, strength));
      // A square of side 2 * radius centred under the object: at x = 4 with a radius of 0.5 it
      // spans 3.5 to 4.5, its texture coordinates running from 0 to 1 across it.
      PushVertex(_scratch, {p.x - radius, y, p.z - radius}, c, 0, 0);
      PushVertex(_scratch, {p.x + radius, y, p.z - radius}, c, 1, 0);
      PushVertex(_scratch, {p.x + radius, y, p.z + radius}, c, 1, 1);
      PushVertex(_scratch, {p.x - radius, y, p.z - radius}, c, 0, 0);
      PushVertex(_scratch, {p.x + radius, y, p.z + radius}, c, 1, 1);
      PushVertex(_scratch, {p.x - radius, y, p.z + radius}, c, 0, 1);
      textured = 3;
    } else if (const auto* particles = dynamic_cast<const ParticleSystemRenderer*>(r)) {
      // DrawMeshRenderers takes care of these. A renderer in mesh mode that has no mesh goes on
      // from here as billboards.
      if (particles->RenderMode == ParticleRenderMode::Mesh && particles->Mesh != nullptr) {
        continue;
      }
      const ParticleSystem* system = particles->GetComponent<ParticleSystem>();
      if (system == nullptr) {
        continue;
      }
      if (const auto& material = particles->SharedMaterial();
          material != nullptr && material->MainTexture() != nullptr) {
        texture = _textures.Get(material->MainTexture());
      }
      textured = texture != 0 ? 1 : 2;
      const Transform& t = particles->GetTransform();
      const bool local = system->Main.SimulationSpace == ParticleSimulationSpace::Local;
      // All billboards share the camera's axes, so they lie parallel to the screen wherever they
      // are.
      const Vector3 right = eyeTransform.Right();
      const Vector3 up = eyeTransform.Up();
      for (const Particle& p : system->Particles()) {
        const Vector3 center = local ? t.TransformPoint(p.Position) : p.Position;
        // Billboards spin in the screen's plane by their z rotation, clockwise as seen.
        const float spin = p.Rotation.z * Mathf::Deg2Rad;
        // Half the size is folded into the sine and cosine, so `h` and `v` reach from the centre
        // to the edges. At a spin of 90 degrees `h` is half the size downwards and `v` half the
        // size to the right, a quarter turn clockwise.
        const float cs = std::cos(spin) * p.Size * 0.5f;
        const float sn = std::sin(spin) * p.Size * 0.5f;
        const Vector3 h = right * cs - up * sn;
        const Vector3 v = up * cs + right * sn;
        const Color c = tinted(p.Tint);
        PushVertex(_scratch, center - h - v, c, 0, 0);
        PushVertex(_scratch, center + h - v, c, 1, 0);
        PushVertex(_scratch, center + h + v, c, 1, 1);
        PushVertex(_scratch, center - h - v, c, 0, 0);
        PushVertex(_scratch, center + h + v, c, 1, 1);
        PushVertex(_scratch, center - h + v, c, 0, 1);
      }
    } else if (const auto* line = dynamic_cast<const LineRenderer*>(r)) {
      // Lines and trails on UI elements are drawn with the UI.
      if (ScreenPlacement::Of(line->GetGameObject()) != nullptr) {
        continue;
      }
      // The member buffer keeps its capacity, so lines drawn every frame do not allocate anew.
      std::vector<Vector3>& points = _points;
      points.clear();
      for (const Vector3& p : line->Positions()) {
        points.push_back(line->UseWorldSpace ? p : line->GetTransform().TransformPoint(p));
      }
      if (line->Loop && !points.empty()) {
        // The first point again at the end closes the ring: 3 points make 3 segments, and the
        // width and colour run on over the closing one.
        points.push_back(points.front());
      }
      // The index of the last point, at least 1 so that the divisions below hold for an empty line
      // too. With 5 points it is 4, and point 1 lies a quarter of the way, however long the
      // segments are.
      const float last = static_cast<float>(std::max<std::size_t>(points.size(), 2) - 1);
      PushStrip(
          _scratch, points, facing,
          [&](std::size_t i) {
            return line->StartWidth + (line->EndWidth - line->StartWidth) * (static_cast<float>(i) / last);
          },
          [&](std::size_t i) {
            return tinted(Color::Lerp(line->StartColor, line->EndColor, static_cast<float>(i) / last));
          });
    } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(r)) {
      if (ScreenPlacement::Of(trail->GetGameObject()) != nullptr) {
        continue;
      }
      // From the object (the trail's start) back to the oldest point (its end).
      std::vector<Vector3>& points = _points;
      std::vector<float>& ages = _ages;
      // `points` and `ages` grow in step, since PushStrip hands back an index that is used in
      // both.
      points.assign(1, trail->GetTransform().Position());
      ages.assign(1, 0.0f);
      const double now = Time::GameTimeAsDouble();
      for (auto it = trail->Points().rbegin(); it != trail->Points().rend(); ++it) {
        points.push_back(it->Position);
        // Age as a share of the trail's lifetime: a point born 0.5 s ago in a trail of 2 s is at
        // 0.25. The subtraction is done in double, as a float would lose fine steps late in a long
        // run. A lifetime of zero counts as fully aged instead of dividing by it.
        ages.push_back(trail->Time > 0.0f ? static_cast<float>((now - it->BornAt) / trail->Time) : 1.0f);
      }
      PushStrip(
          _scratch, points, facing,
          [&](std::size_t i) {
            // A point may outlive the lifetime before it is removed; the clamp stops its width
            // from running past EndWidth.
            return trail->StartWidth +
                   (trail->EndWidth - trail->StartWidth) * std::clamp(ages[i], 0.0f, 1.0f);
          },
          [&](std::size_t i) { return tinted(Color::Lerp(trail->StartColor, trail->EndColor, ages[i])); });
    } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(r)) {
      // A sprite without a texture is a plain square of one unit.
      float w = 1.0f;
      float h = 1.0f;
      if (const auto& s = sprite->GetSprite(); s != nullptr && s->SourceTexture != nullptr) {
        texture = _textures.Get(s->SourceTexture);
        textured = texture != 0 ? 1 : 0;
        if (s->SourceTexture->Width() > 0 && s->PixelsPerUnit > 0.0f) {
          // 256 pixels at 100 pixels per unit are 2.56 units.
          w = static_cast<float>(s->SourceTexture->Width()) / s->PixelsPerUnit;
          h = static_cast<float>(s->SourceTexture->Height()) / s->PixelsPerUnit;
        }
      }
      const Transform& t = sprite->GetTransform();
      const Color c = tinted(sprite->GetColor());
      // Flipping swaps texture coordinates and leaves the corners alone: with FlipX the left edge
      // reads u = 1 and the right edge u = 0.
      const float u0 = sprite->FlipX ? 1.0f : 0.0f;
      const float v0 = sprite->FlipY ? 1.0f : 0.0f;
      // The corners lie evenly around the object's origin, so the sprite turns and scales about
      // its middle.
      const Vector3 a = t.TransformPoint({-w / 2, -h / 2, 0});
      const Vector3 b = t.TransformPoint({w / 2, -h / 2, 0});
      const Vector3 cc = t.TransformPoint({w / 2, h / 2, 0});
      const Vector3 d = t.TransformPoint({-w / 2, h / 2, 0});
      PushVertex(_scratch, a, c, u0, v0);
      PushVertex(_scratch, b, c, 1 - u0, v0);
      PushVertex(_scratch, cc, c, 1 - u0, 1 - v0);
      PushVertex(_scratch, a, c, u0, v0);
      PushVertex(_scratch, cc, c, 1 - u0, 1 - v0);
      PushVertex(_scratch, d, c, u0, 1 - v0);
    } else if (const auto* text = dynamic_cast<const TextMesh*>(r)) {
      // PushText appends the glyphs to the scratch buffer itself; 0 means that there is nothing to
      // draw.
      texture = PushText(*text, tinted(text->GetColor()));
      if (texture == 0) {
        continue;
      }
      textured = 1;
    } else {
      // Mesh renderers end here, as they were drawn in the two runs above.
      continue;
    }
    // Bound even when it is 0, so that the previous object's texture does not stay in place.
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(_unlit->Uniform("uTextured"), textured);
    // An empty buffer, as from a line with a single point, is ignored by the stream.
    _colorStream->Draw(GL_TRIANGLES, _scratch.data(), _scratch.size());
  }
  // The next camera's depth clear works only with depth writes on.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
}

// Finds the atlas for a font name and remembers the answer, a failure (null) included, so a name
// is resolved and warned about once. The pointers stay valid because _fontFiles owns each atlas
// through a unique_ptr, which keeps its address when the map grows.
const FontAtlas* SceneRenderer::Font(const std::string& name) {
  if (const auto it = _fontNames.find(name); it != _fontNames.end()) {
    return it->second;
  }
  const std::filesystem::path assets = Assets::Root();
  const std::filesystem::path named = FontAtlas::Resolve(name, assets);
  const std::filesystem::path fallback = FontAtlas::Default(assets);
  // Resolve answers with the default font for a name it cannot match. Asking for the default by
  // its own name, such as "Default" or "Default.ttf", is no reason to warn.
  if (!name.empty() && named == fallback && name != fallback.stem() && name != fallback.filename()) {
    Log::Warning("world text: no font '" + name + "'; drawn in " + fallback.stem().string());
  }
  const FontAtlas* font = nullptr;
  // The named file comes first; when it cannot be read, the default takes its place.
  for (const std::filesystem::path& file : {named, fallback}) {
    // Keyed by file, so two names for the same font share one atlas. A failed load leaves the
    // entry null, and another name that leads to this file tries it again.
    auto& atlas = _fontFiles[file.string()];
    if (atlas == nullptr) {
      try {
        atlas = std::make_unique<FontAtlas>(file);
      } catch (const std::exception& e) {
        Log::Warning(std::string("world text: ") + e.what());
        continue;
      }
    }
    font = atlas.get();
    break;
  }
  _fontNames.emplace(name, font);
  return font;
}

// Appends the text's glyphs to the scratch buffer, six vertices each, and returns the texture to
// draw them with. Empty text or a missing font gives 0 and appends nothing.
unsigned SceneRenderer::PushText(const TextMesh& text, const Color& tint) {
  if (text.Text().empty()) {
    return 0;
  }
  const FontAtlas* font = Font(text.Font);
  if (font == nullptr) {
    return 0;
  }
  // One point is CharacterSize / 10 units of the object's space (a size-10 font is one unit tall at size 1).
  const float points = static_cast<float>(text.FontSize > 0 ? text.FontSize : 13);
  // Scales layout units, where the font is 1 tall, to the object's space: the fallback of 13
  // points at a CharacterSize of 0.5 gives 0.65.
  const float size = points * text.CharacterSize * 0.1f;
  const Transform& t = text.GetTransform();
  // This overload clears `_quads` first, so no glyphs of the previous text remain.
  font->Layout(text.Text(), text.Anchor, text.Alignment, _quads);
  for (const FontAtlas::Quad& q : _quads) {
    // Glyphs are laid out in the object's own plane at z = 0 and taken to world space corner by
    // corner, so a text turns and scales with its object.
    const Vector3 a = t.TransformPoint({q.Min.x * size, q.Min.y * size, 0.0f});
    const Vector3 b = t.TransformPoint({q.Max.x * size, q.Min.y * size, 0.0f});
    const Vector3 c = t.TransformPoint({q.Max.x * size, q.Max.y * size, 0.0f});
    const Vector3 d = t.TransformPoint({q.Min.x * size, q.Max.y * size, 0.0f});
    PushVertex(_scratch, a, tint, q.UvMin.x, q.UvMin.y);
    PushVertex(_scratch, b, tint, q.UvMax.x, q.UvMin.y);
    PushVertex(_scratch, c, tint, q.UvMax.x, q.UvMax.y);
    PushVertex(_scratch, a, tint, q.UvMin.x, q.UvMin.y);
    PushVertex(_scratch, c, tint, q.UvMax.x, q.UvMax.y);
    PushVertex(_scratch, d, tint, q.UvMin.x, q.UvMax.y);
  }
  return _textures.Get(font->GetTexture());
}

}  // namespace Engine
