#include "samples/engine_showcase/ShowcaseScene.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Gradient.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DebugConsole.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace Showcase {

namespace {

using namespace Engine;

// Makes a UI object under the parent. Anchors are fractions of the parent's rectangle, and the
// size is added to the span between them: with equal anchors it is the full size, while anchors
// from 0 to 1 with a width of -80 give the parent's width less 80.
RectTransform& Element(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                       Vector2 position, Vector2 size) {
  GameObject& object = GameObject::Create(name);
  object.GetTransform().SetParent(&parent, false);
  RectTransform& rect = RectTransform::Of(object);
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

// The label stretches over its whole parent, so callers place it by placing the parent.
Text& Label(const std::string& name, Transform& parent, const std::string& text, float size, Color color) {
  RectTransform& rect = Element(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Text& label = rect.GetGameObject().AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(color);
  // The text covers its parent, so it must not catch the pointer: on the button it would lie over
  // the part that is to be pressed.
  label.SetRaycastTarget(false);
  return label;
}

// Both the main colour and the emission are set per material, so objects that need different
// colours need a material each.
std::shared_ptr<Material> MakeMaterial(const char* shader, const std::string& name, Color color,
                                       Color emission = Color::Black()) {
  auto material = std::make_shared<Material>(Shader::Find(shader), name);
  material->SetMainColor(color);
  // The shader is chosen by name, and one without this property simply goes without the emission.
  if (material->HasProperty("_EmissionColor")) {
    material->SetColor("_EmissionColor", emission);
  }
  return material;
}

// Returns the new object so that the caller can add behaviours to it in the same statement, as the
// spinning crate does.
GameObject& Primitive(PrimitiveType type, const std::string& name, Vector3 position, Vector3 scale,
                      std::shared_ptr<Material> material) {
  GameObject& object = CreatePrimitive(type, name);
  object.GetTransform().SetPosition(position);
  object.GetTransform().SetLocalScale(scale);
  object.GetComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
  return object;
}

// Scales brightness only; alpha is kept, so shading never makes a texel more transparent.
Color Shade(const Color& c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

// Six coloured gores with white caps and thin seams, as a beach ball.
std::shared_ptr<Texture> BallTexture() {
  return MakeTexture("Ball", 192, 96, [](float u, float v, int, int) {
    // The caps are tested first, so the seams stop at their edge. Each takes 7% of the height,
    // about 7 of the 96 rows.
    if (v < 0.07f || v > 0.93f) {
      return Color::FromBytes(245, 245, 240);
    }
    // The whole part picks the gore and the distance to the nearest whole number finds the seam.
    // At u = 0.5 the value is 3.0, so the distance is 0 and gore 3 is darkened. A gore is 192 / 6
    // = 32 texels wide, so 0.03 is about one texel on each side of a seam. The remainder by 6
    // keeps the index inside the table even if u reaches 1.
    const float gore = u * 6.0f;
    const float seam = std::abs(gore - std::round(gore));
    const Color c = BallGores[static_cast<int>(gore) % 6];
    return seam < 0.03f ? Shade(c, 0.75f) : c;
  });
}

// Planks in a darker frame with a diagonal brace, as a wooden crate.
std::shared_ptr<Texture> CrateTexture() {
  return MakeTexture("Crate", 64, 64, [](float u, float v, int x, int y) {
    const Color wood = Color::FromBytes(170, 118, 66);
    const Color frame = Color::FromBytes(112, 72, 38);
    // Distance to the nearest edge in texture coordinates: below 0.11 is frame, and below 0.02 is
    // its dark outer rim. At u = 0.5, v = 0.05 it is 0.05, so the texel is frame with grain.
    const float edge = std::min({u, v, 1.0f - u, 1.0f - v});
    // Dividing x by 8 but not y stretches the grain into streaks 8 texels long and 1 high, running
    // along the planks. The sine's phase changes with y / 16, so each 16-row plank has its own
    // pattern.
    const float grain =
        0.9f + 0.12f * Grain(x / 8, y) + 0.04f * std::sin(u * 40.0f + static_cast<float>(y / 16));
    if (edge < 0.11f || std::abs(u - v) < 0.07f) {
      return Shade(frame, edge < 0.02f ? 0.7f : grain);
    }
    // A dark line between the planks.
    return Shade(wood, y % 16 == 0 ? 0.65f : grain);
  });
}

// A white ring on a clear background.
std::shared_ptr<const Sprite> RingSprite() {
  constexpr int size = 64;
  auto texture = MakeTexture("Ring", size, size, [](float u, float v, int, int) {
    // Distance from the centre in texels. Alpha is 1 at 24 and falls to 0 over 6 texels on both
    // sides, so 27 gives 0.5. The ring ends at 30, short of the border at 32, and is therefore not
    // cut off.
    const float d = std::hypot(u - 0.5f, v - 0.5f) * static_cast<float>(size);
    return Color(1.0f, 1.0f, 1.0f, std::clamp(1.0f - std::abs(d - 24.0f) / 6.0f, 0.0f, 1.0f));
  });
  return std::make_shared<const Sprite>(Sprite{"Ring", texture, 64.0f});
}

class Spinner final : public Behaviour {
 protected:
  void Update() override {
    // Multiplying by the frame time makes these degrees per second, 20 about x and 60 about y,
    // whatever the frame rate.
    GetTransform().Rotate({20.0f * Time::DeltaTime(), 60.0f * Time::DeltaTime(), 0.0f});
  }
};

// Circles above the marker, leaving its trail.
class Orbiter final : public Behaviour {
 protected:
  void Update() override {
    // The position comes from the game time itself rather than from small steps, so no error
    // builds up. One turn takes 2π / 1.6, about 3.9 s, and the height swings between 2.4 and 3.0
    // twice per turn.
    const float t = Time::GameTime() * 1.6f;
    GetTransform().SetPosition({1.6f * std::cos(t), 2.7f + 0.3f * std::sin(2.0f * t), 1.6f * std::sin(t)});
  }
};

// The scene's own behaviour: counts presses, and keeps the debug console's options while it lives.
class ShowcaseDirector final : public Behaviour {
 public:
  // Kept apart from Bind because the world is built before the UI exists.
  void BindScene(Camera& camera, ParticleSystem& burst) {
    _camera = Ref<Camera>(camera);
    _burst = Ref<ParticleSystem>(burst);
  }
  void Bind(Text& counter, CanvasGroup& panel, Image& bar) {
    _counter = Ref<Text>(counter);
    _panel = Ref<CanvasGroup>(panel);
    _bar = Ref<Image>(bar);
  }
  // Shared by the UI button and the console action, so both count in the same total.
  void Press() {
    ++_presses;
    if (Text* counter = _counter.Get()) {
      counter->SetText("Pressed " + std::to_string(_presses) + (_presses == 1 ? " time" : " times"));
    }
    Log::Info("engine_showcase: button pressed " + std::to_string(_presses) + " time(s)");
    if (ParticleSystem* burst = _burst.Get()) {
      burst->Emit(40);
    }
    if (Image* bar = _bar.Get()) {
      // Brings a fill still running from the last press to its end, so that two tweens do not
      // drive the same bar at once.
      Tweens::Complete(*bar);
      // The fill goes up in fifths and wraps: press 1 gives 2/5, press 4 gives 5/5 and press 5 is
      // back at 1/5. The first fifth is what Build sets before any press.
      Tweens::FillAmount(*bar, static_cast<float>(_presses % 5 + 1) / 5.0f, 0.3f).SetEase(Ease::OutBounce);
    }
  }

 protected:
  // The actions capture this object, which is why OnDestroy has to take the container out of the
  // console again.
  void Start() override {
    _options->AddAction("Showcase", "Press the button", 0, [this] { Press(); });
    _options->AddAction("Showcase", "Fade the panel", 1, [this] {
      if (CanvasGroup* panel = _panel.Get()) {
        // Stops a fade where it is. The new target then depends on the alpha reached: from 1.0 the
        // panel goes to 0.4 and from 0.4 back to 1.0, while a fade stopped at 0.6 continues to
        // 0.4.
        Tweens::Kill(*panel);
        Tweens::Fade(*panel, panel->Alpha() > 0.5f ? 0.4f : 1.0f, 0.25f);
      }
    });
    _options->AddAction("Showcase", "Toggle the skybox", 2, [this] {
      if (Camera* camera = _camera.Get()) {
        camera->SetClearFlags(camera->ClearFlags() == CameraClearFlags::Skybox ? CameraClearFlags::SolidColor
                                                                               : CameraClearFlags::Skybox);
      }
    });
    _options->AddAction("Showcase", "Toggle the fog", 3,
                        [] { RenderSettings::SetFog(!RenderSettings::Fog()); });
    _options->AddAction("Application", "Quit", 100, [] { Application::Quit(); });
    DebugConsole::Instance().AddOptionContainer(_options);
  }
  void OnDestroy() override { DebugConsole::Instance().RemoveOptionContainer(_options); }

 private:
  // Made together with the behaviour and not replaced later, so OnDestroy removes the same
  // container that Start added.
  std::shared_ptr<DebugOptionContainer> _options = std::make_shared<DebugOptionContainer>();
  Ref<Text> _counter;
  Ref<CanvasGroup> _panel;
  Ref<Image> _bar;
  Ref<Camera> _camera;
  Ref<ParticleSystem> _burst;
  int _presses = 0;
};

}  // namespace

std::shared_ptr<Texture> GrassTexture() {
  // A pixel depends on its grain (x / 2, y / 2) only, 32 being even: each grain is worked out once and
  // written to its four pixels, a quarter of the work of painting each pixel, for the largest painting
  // of the start.
  constexpr Color lightGrass = Color::FromBytes(104, 158, 84);
  constexpr Color darkGrass = Color::FromBytes(88, 140, 72);
  std::vector<Color> pixels(static_cast<std::size_t>(GrassSize) * GrassSize);
  for (int y = 0; y < GrassSize; y += 2) {
    Color* const row = pixels.data() + static_cast<std::ptrdiff_t>(y) * GrassSize;
    Color* const above = row + GrassSize;
    for (int x = 0; x < GrassSize; x += 2) {
      const bool light = ((x / 32) + (y / 32)) % 2 == 0;
      const Color c = Shade(light ? lightGrass : darkGrass, 0.94f + 0.1f * Grain(x / 2, y / 2));
      row[x] = c;
      row[x + 1] = c;
      above[x] = c;
      above[x + 1] = c;
    }
  }
  auto texture = std::make_shared<Texture>("Grass", GrassSize, GrassSize);
  texture->SetPixels(std::move(pixels));
  return texture;
}

std::shared_ptr<Material> TexturedMaterial(const std::string& name, std::shared_ptr<Texture> texture,
                                           Color color = Color::White()) {
  std::shared_ptr<Material> material = MakeMaterial("Standard", name, color);
  material->SetMainTexture(std::move(texture));
  return material;
}

// The character size is fixed here, so callers control the height of the text through the font
// size alone. The returned label lets them change the rest, such as the anchor.
TextMesh& WorldText(const std::string& name, const std::string& text, const std::string& font,
                    Vector3 position, int size, Color color) {
  TextMesh& label = GameObject::Create(name).AddComponent<TextMesh>();
  label.GetTransform().SetPosition(position);
  label.SetText(text);
  label.Font = font;
  label.FontSize = size;
  label.CharacterSize = 0.1f;
  label.SetColor(color);
  return label;
}

// A flame rising from a cone: white-hot and small at birth, swelling orange, fading out dark red.
void Flame(Vector3 position) {
  GameObject& object = GameObject::Create("Flame");
  object.GetTransform().SetPosition(position);
  // The cone emits along the object's local z axis; this turn about x points it straight up.
  object.GetTransform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
  ParticleSystem& flame = object.AddComponent<ParticleSystem>();
  flame.Main.Duration = 1.0f;
  flame.Main.Loop = true;
  flame.Main.StartLifetime = {0.6f, 0.9f};
  flame.Main.StartSpeed = {1.0f, 1.5f};
  flame.Main.StartSize = {0.35f, 0.5f};
  flame.Main.SimulationSpace = ParticleSimulationSpace::World;
  // Well above what is needed: 70 particles a second living at most 0.9 s make about 63 at a time.
  flame.Main.MaxParticles = 200;
  flame.Emission.RateOverTime = 70.0f;
  flame.Shape.Type = ParticleShapeType::Cone;
  flame.Shape.Angle = 14.0f;
  flame.Shape.Radius = 0.18f;
  flame.ColorOverLifetime.Enabled = true;
  // Each colour or alpha is paired with a fraction of the particle's life. Alpha starts at 0 and
  // reaches 0.95 at 12%, so particles do not pop into view, and it is 0 again at the end.
  flame.ColorOverLifetime.Gradient = Gradient({{Color::FromBytes(255, 244, 190), 0.0f},
                                               {Color::FromBytes(255, 170, 50), 0.3f},
                                               {Color::FromBytes(220, 70, 25), 0.7f},
                                               {Color::FromBytes(90, 40, 35), 1.0f}},
                                              {{0.0f, 0.0f}, {0.95f, 0.12f}, {0.7f, 0.6f}, {0.0f, 1.0f}});
  flame.SizeOverLifetime.Enabled = true;
  // The curve multiplies the start size: a particle of 0.4 is born at 0.2, is 0.4 at 30% of its
  // life and ends at 0.1.
  flame.SizeOverLifetime.Curve = AnimationCurve({{0.0f, 0.5f}, {0.3f, 1.0f}, {1.0f, 0.25f}});
  object.AddComponent<ParticleSystemRenderer>();
}

// A fountain of little crates that tumble as they rise and fall, shrinking away at the end.
void CrateFountain(Vector3 position, std::shared_ptr<Material> material) {
  GameObject& object = GameObject::Create("CrateFountain");
  object.GetTransform().SetPosition(position);
  object.GetTransform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
  ParticleSystem& fountain = object.AddComponent<ParticleSystem>();
  fountain.Main.Duration = 2.0f;
  fountain.Main.Loop = true;
  fountain.Main.StartLifetime = {2.0f, 2.4f};
  fountain.Main.StartSpeed = {4.6f, 5.6f};
  fountain.Main.StartSize = {0.24f, 0.34f};
  fountain.Main.StartRotation = MinMaxFloat(0.0f, 360.0f);
  fountain.Main.GravityModifier = 0.9f;
  fountain.Main.SimulationSpace = ParticleSimulationSpace::World;
  fountain.Emission.RateOverTime = 9.0f;
  // Six crates come at once at the start of each 2 s loop, on top of the steady 9 a second.
  fountain.Emission.Bursts = {{0.0f, 6}};
  fountain.Shape.Type = ParticleShapeType::Cone;
  fountain.Shape.Angle = 16.0f;
  fountain.Shape.Radius = 0.2f;
  fountain.RotationOverLifetime.Enabled = true;
  fountain.RotationOverLifetime.AngularVelocity = MinMaxFloat(-300.0f, 300.0f);
  fountain.SizeOverLifetime.Enabled = true;
  // Full size until 80% of the life, then down to nothing, so the crates do not vanish at full
  // size.
  fountain.SizeOverLifetime.Curve = AnimationCurve({{0.0f, 1.0f}, {0.8f, 1.0f}, {1.0f, 0.0f}});
  ParticleSystemRenderer& look = object.AddComponent<ParticleSystemRenderer>(std::move(material));
  // The mesh mode and the mesh belong together: the particles are drawn as solid cubes with the
  // crate material instead of flat images.
  look.RenderMode = ParticleRenderMode::Mesh;
  look.Mesh = Mesh::Builtin(PrimitiveType::Cube);
}

void BuildWorld(ShowcaseDirector& showcase, TexturePixels grass) {
  GameObject& eye = GameObject::Create("Main Camera");
  eye.SetTag("MainCamera");
  Camera& camera = eye.AddComponent<Camera>();
  camera.SetClearFlags(CameraClearFlags::Skybox);
  camera.SetBackgroundColor(FogColor);
  eye.GetTransform().SetPosition({0.0f, 4.0f, -8.5f});
  eye.GetTransform().LookAt({0.0f, 1.2f, 1.5f});

  RenderSettings::SetFog(true);
  RenderSettings::SetFogMode(FogMode::Linear);
  RenderSettings::SetFogColor(FogColor);
  RenderSettings::SetFogStartDistance(FogStart);
  RenderSettings::SetFogEndDistance(FogEnd);
  auto sky = std::make_shared<Material>(Shader::Find("Skybox/Procedural"), "Sky");
  sky->SetColor("_SkyTint", SkyTop);
  sky->SetColor("_GroundColor", SkyBottom);
  RenderSettings::SetSkybox(sky);

  // The field reaches into the fog, whose colour is the background's: it fades into the distance.
  Primitive(PrimitiveType::Plane, "Ground", {0, 0, 15}, {5, 1, 5},
            TexturedMaterial("Ground", grass == TexturePixels::Painted
                                           ? GrassTexture()
                                           : std::make_shared<Texture>("Grass", GrassSize, GrassSize)));
  Primitive(PrimitiveType::Sphere, "Ball", {BallPosition[0], BallPosition[1], BallPosition[2]},
            {2.0f * BallRadius, 2.0f * BallRadius, 2.0f * BallRadius},
            TexturedMaterial("Ball", BallTexture()));
  const std::shared_ptr<Texture> crate = CrateTexture();
  Primitive(PrimitiveType::Cube, "Crate", {-2.1f, 0.9f, 1.0f}, {1.1f, 1.1f, 1.1f},
            TexturedMaterial("Crate", crate))
      .AddComponent<Spinner>();
  Primitive(PrimitiveType::Cylinder, "Brazier", {2.2f, 0.45f, 1.6f}, {0.75f, 0.45f, 0.75f},
            MakeMaterial("Standard", "Stone", Color::FromBytes(150, 150, 162)));
  Flame({2.2f, 0.95f, 1.6f});
  CrateFountain({-1.4f, 0.0f, 5.5f}, TexturedMaterial("Little crates", crate));
  // Far enough for the fog to show.
  Primitive(PrimitiveType::Cylinder, "Tower", {-6.0f, 3.0f, 26.0f}, {2, 3, 2},
            MakeMaterial("Standard", "Tower", Color::FromBytes(230, 230, 230)));

  GameObject& orbiter =
      Primitive(PrimitiveType::Sphere, "Orbiter", {1.6f, 2.7f, 0.0f}, {0.25f, 0.25f, 0.25f},
                MakeMaterial("Standard", "Orbiter", Color::White(), Color::FromBytes(80, 80, 40)));
  orbiter.AddComponent<Orbiter>();
  TrailRenderer& trail = orbiter.AddComponent<TrailRenderer>();
  trail.Time = 0.8f;
  trail.StartWidth = 0.25f;
  trail.EndWidth = 0.0f;
  trail.StartColor = Color::FromBytes(255, 230, 120);
  trail.EndColor = Color::FromBytes(255, 120, 40, 0);

  LineRenderer& line = GameObject::Create("Line").AddComponent<LineRenderer>();
  line.SetPositions({{-3.0f, 0.05f, -1.5f}, {0.0f, 0.05f, -2.0f}, {3.0f, 0.05f, -1.5f}});
  line.StartWidth = 0.08f;
  line.EndWidth = 0.08f;
  line.StartColor = Color::FromBytes(250, 220, 60);
  line.EndColor = Color::FromBytes(60, 220, 250);

  // A burst of tumbling little cubes on every press of the button.
  GameObject& cubesObject = GameObject::Create("CubeBurst");
  cubesObject.GetTransform().SetPosition({0.0f, 2.4f, 0.0f});
  ParticleSystem& cubes = cubesObject.AddComponent<ParticleSystem>();
  cubes.Main.Duration = 1.0f;
  cubes.Main.Loop = false;
  cubes.Main.PlayOnAwake = false;
  cubes.Main.StartLifetime = {0.8f, 1.2f};
  cubes.Main.StartSpeed = {2.0f, 3.0f};
  cubes.Main.StartSize = {0.12f, 0.2f};
  cubes.Main.StartRotation = MinMaxFloat(0.0f, 360.0f);
  cubes.Main.GravityModifier = 0.5f;
  cubes.Main.SimulationSpace = ParticleSimulationSpace::World;
  cubes.Shape.Radius = 0.2f;
  cubes.RotationOverLifetime.Enabled = true;
  cubes.RotationOverLifetime.AngularVelocity = MinMaxFloat(-540.0f, 540.0f);
  ParticleSystemRenderer& cubeLook = cubesObject.AddComponent<ParticleSystemRenderer>(
      MakeMaterial("Standard", "Bits", Color::FromBytes(250, 210, 80), Color::FromBytes(60, 40, 0)));
  cubeLook.RenderMode = ParticleRenderMode::Mesh;
  cubeLook.Mesh = Mesh::Builtin(PrimitiveType::Cube);

  GameObject& halo = GameObject::Create("Halo");
  halo.GetTransform().SetPosition({-2.1f, 2.3f, 1.0f});
  halo.AddComponent<SpriteRenderer>(RingSprite()).SetColor(Color::FromBytes(120, 230, 255));
  halo.AddComponent<Spinner>();

  // A board along the back of the field with the sign's text on it; the ball stands in front of it.
  const Vector3 sign{SignPosition[0], SignPosition[1], SignPosition[2]};
  Primitive(PrimitiveType::Cube, "Board", sign + Vector3(0.0f, -0.05f, 0.12f), {6.4f, 1.1f, 0.2f},
            MakeMaterial("Standard", "Board", Color::FromBytes(28, 38, 70)));
  WorldText("Sign", "TARN HOLLOW", "DejaVuSerif-Bold", sign, 64, SignColor);
  // Distance markers on posts down the sideline, in a font of their own.
  for (int i = 0; i < 3; ++i) {
    const float z = FarMarkerPosition[2] + 10.0f * static_cast<float>(i - 1);
    const Vector3 at{FarMarkerPosition[0], FarMarkerPosition[1], z};
    WorldText("Marker", std::to_string(static_cast<int>(z)) + " m", "DejaVuSansMono-Bold", at, 110,
              MarkerColor)
        .Anchor = TextAnchor::LowerCenter;
    Primitive(PrimitiveType::Cylinder, "Post", {at.x, 0.5f * at.y, at.z}, {0.1f, 0.5f * at.y, 0.1f},
              MakeMaterial("Standard", "Post", Color::FromBytes(235, 235, 235)));
  }

  showcase.BindScene(camera, cubes);
}

void Build(TexturePixels grass) {
  GameObject& director = GameObject::Create("Showcase");
  ShowcaseDirector& showcase = director.AddComponent<ShowcaseDirector>();
  BuildWorld(showcase, grass);
  GameObject::Create("EventSystem").AddComponent<EventSystem>();

  Canvas& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();
  // Everything sits inside the screen's safe area (try --safe-area 0,0,120,60).
  const Rect safe = Screen::SafeArea();
  const float w = static_cast<float>(Screen::Width());
  const float h = static_cast<float>(Screen::Height());
  Transform& root = Element("SafeArea", canvas.GetTransform(), {safe.x / w, safe.y / h},
                            {safe.XMax() / w, safe.YMax() / h}, {0, 0}, {0, 0})
                        .GetTransform();
  Label("Title", Element("TitleBar", root, {0, 1}, {1, 1}, {0, -120}, {0, 160}).GetTransform(),
        "Engine showcase", 72.0f, Color::White())
      .SetBold(true);

  // The panel slides up from below the screen.
  RectTransform& panel = Element("Panel", root, {0.5f, 0}, {0.5f, 0}, {0, -400}, {900, 360});
  Tweens::AnchorPosY(panel, 260.0f, PanelSlideSeconds).SetEase(Ease::OutBack);
  Image& background = panel.GetGameObject().AddComponent<Image>();
  background.SetColor(PanelColor);
  CanvasGroup& group = panel.GetGameObject().AddComponent<CanvasGroup>();
  Text& counter =
      Label("Counter",
            Element("CounterArea", panel.GetTransform(), {0, 1}, {1, 1}, {0, -70}, {0, 100}).GetTransform(),
            "Press the button", 48.0f, Color::FromBytes(40, 30, 20));

  RectTransform& row = Element("Buttons", panel.GetTransform(), {0, 0}, {1, 0}, {0, 110}, {-80, 140});
  row.GetGameObject().AddComponent<HorizontalLayoutGroup>().SetSpacing(40);
  RectTransform& buttonRect = Element("PressButton", row.GetTransform(), {0, 0}, {0, 0}, {0, 0}, {400, 140});
  buttonRect.GetGameObject().AddComponent<Image>().SetColor(Color::FromBytes(60, 120, 200));
  Button& button = buttonRect.GetGameObject().AddComponent<Button>();
  Label("Label", buttonRect.GetTransform(), "Press me", 56.0f, Color::White());
  RectTransform& barRect = Element("Bar", row.GetTransform(), {0, 0}, {0, 0}, {0, 0}, {380, 40});
  Image& bar = barRect.GetGameObject().AddComponent<Image>();
  bar.SetColor(Color::FromBytes(80, 200, 120));
  bar.SetFillMethod(Image::FillMethod::Horizontal);
  bar.SetFillAmount(0.2f);

  RectTransform& badge = Element("Badge", panel.GetTransform(), {1, 1}, {1, 1}, {-70, -70}, {90, 90});
  Image& ring = badge.GetGameObject().AddComponent<Image>();
  ring.SetSprite(RingSprite());
  ring.SetColor(Color::FromBytes(255, 250, 200));
  ring.SetRaycastTarget(false);

  showcase.Bind(counter, group, bar);
  button.AddListener([&showcase] { showcase.Press(); });
}

}  // namespace Showcase
