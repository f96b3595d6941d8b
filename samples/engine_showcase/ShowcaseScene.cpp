#include "samples/engine_showcase/ShowcaseScene.h"

#include <memory>
#include <string>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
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

Text& Label(const std::string& name, Transform& parent, const std::string& text, float size, Color color) {
  RectTransform& rect = Element(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Text& label = rect.GetGameObject().AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetRaycastTarget(false);
  return label;
}

std::shared_ptr<Material> MakeMaterial(const char* shader, const std::string& name, Color color,
                                       Color emission = Color::Black()) {
  auto material = std::make_shared<Material>(Shader::Find(shader), name);
  material->SetMainColor(color);
  if (material->HasProperty("_EmissionColor")) {
    material->SetColor("_EmissionColor", emission);
  }
  return material;
}

GameObject& Primitive(PrimitiveType type, const std::string& name, Vector3 position, Vector3 scale,
                      std::shared_ptr<Material> material) {
  GameObject& object = CreatePrimitive(type, name);
  object.GetTransform().SetPosition(position);
  object.GetTransform().SetLocalScale(scale);
  object.GetComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
  return object;
}

// A white ring on a clear background, made in code so the scene needs no files.
std::shared_ptr<const Sprite> RingSprite() {
  constexpr int size = 64;
  auto texture = std::make_shared<Texture>("Ring", size, size);
  std::vector<Color> pixels;
  pixels.reserve(size * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f);
      const float alpha = std::clamp(1.0f - std::abs(d - 24.0f) / 6.0f, 0.0f, 1.0f);
      pixels.push_back({1.0f, 1.0f, 1.0f, alpha});
    }
  }
  texture->SetPixels(std::move(pixels));
  return std::make_shared<const Sprite>(Sprite{"Ring", texture, 64.0f});
}

class Spinner final : public Behaviour {
 protected:
  void Update() override {
    GetTransform().Rotate({20.0f * Time::DeltaTime(), 60.0f * Time::DeltaTime(), 0.0f});
  }
};

// Circles above the marker, leaving its trail.
class Orbiter final : public Behaviour {
 protected:
  void Update() override {
    const float t = Time::GameTime() * 1.6f;
    GetTransform().SetPosition({1.6f * std::cos(t), 2.7f + 0.3f * std::sin(2.0f * t), 1.6f * std::sin(t)});
  }
};

// The scene's own behaviour: counts presses, and keeps the debug console's options while it lives.
class ShowcaseDirector final : public Behaviour {
 public:
  void BindScene(Camera& camera, ParticleSystem& burst) {
    _camera = Ref<Camera>(camera);
    _burst = Ref<ParticleSystem>(burst);
  }
  void Bind(Text& counter, CanvasGroup& panel, Image& bar) {
    _counter = Ref<Text>(counter);
    _panel = Ref<CanvasGroup>(panel);
    _bar = Ref<Image>(bar);
  }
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
      Tweens::Complete(*bar);
      Tweens::FillAmount(*bar, static_cast<float>(_presses % 5 + 1) / 5.0f, 0.3f).SetEase(Ease::OutBounce);
    }
  }

 protected:
  void Start() override {
    _options->AddAction("Showcase", "Press the button", 0, [this] { Press(); });
    _options->AddAction("Showcase", "Fade the panel", 1, [this] {
      if (CanvasGroup* panel = _panel.Get()) {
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
  std::shared_ptr<DebugOptionContainer> _options = std::make_shared<DebugOptionContainer>();
  Ref<Text> _counter;
  Ref<CanvasGroup> _panel;
  Ref<Image> _bar;
  Ref<Camera> _camera;
  Ref<ParticleSystem> _burst;
  int _presses = 0;
};

}  // namespace

void BuildWorld(ShowcaseDirector& showcase) {
  GameObject& eye = GameObject::Create("Main Camera");
  eye.SetTag("MainCamera");
  Camera& camera = eye.AddComponent<Camera>();
  camera.SetClearFlags(CameraClearFlags::SolidColor);
  camera.SetBackgroundColor(Background);
  eye.GetTransform().SetPosition({0.0f, 3.0f, -8.0f});
  eye.GetTransform().LookAt({0.0f, 1.2f, 0.0f});

  RenderSettings::SetFog(true);
  RenderSettings::SetFogMode(FogMode::Linear);
  RenderSettings::SetFogColor(Background);
  RenderSettings::SetFogStartDistance(12.0f);
  RenderSettings::SetFogEndDistance(40.0f);
  auto sky = std::make_shared<Material>(Shader::Find("Skybox/Procedural"), "Sky");
  sky->SetColor("_SkyTint", Color::FromBytes(120, 170, 230));
  sky->SetColor("_GroundColor", Color::FromBytes(30, 40, 60));
  RenderSettings::SetSkybox(sky);

  Primitive(PrimitiveType::Plane, "Ground", {0, 0, 6}, {3, 1, 3},
            MakeMaterial("Standard", "Ground", Color::FromBytes(90, 140, 90)));
  Primitive(PrimitiveType::Sphere, "Marker", {MarkerPosition[0], MarkerPosition[1], MarkerPosition[2]},
            {1.6f, 1.6f, 1.6f}, MakeMaterial("Unlit/Color", "Marker", MarkerColor));
  Primitive(PrimitiveType::Cube, "Cube", {-2.1f, 0.9f, 1.0f}, {1.1f, 1.1f, 1.1f},
            MakeMaterial("Standard", "Cube", Color::FromBytes(200, 70, 50), Color::FromBytes(40, 10, 0)))
      .AddComponent<Spinner>();
  Primitive(PrimitiveType::Capsule, "Capsule", {2.4f, 1.0f, 1.5f}, {0.8f, 0.5f, 0.8f},
            MakeMaterial("Standard", "Capsule", Color::FromBytes(60, 110, 220)));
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

  GameObject& burstObject = GameObject::Create("Burst");
  burstObject.GetTransform().SetPosition({2.4f, 2.6f, 1.5f});
  ParticleSystem& burst = burstObject.AddComponent<ParticleSystem>();
  burst.Main.Duration = 1.5f;
  burst.Main.Loop = true;
  burst.Main.StartLifetime = {0.5f, 0.8f};
  burst.Main.StartSpeed = {0.8f, 1.5f};
  burst.Main.StartSize = {0.08f, 0.18f};
  burst.Main.StartColor = Color::FromBytes(255, 200, 90);
  burst.Main.GravityModifier = 0.3f;
  burst.Main.SimulationSpace = ParticleSimulationSpace::World;
  burst.Emission.Bursts = {{0.0f, 30}};
  burst.Emission.RateOverTime = 25.0f;
  burst.Shape.Radius = 0.1f;
  burstObject.AddComponent<ParticleSystemRenderer>();

  // A burst of little cubes on every press of the button.
  GameObject& cubesObject = GameObject::Create("CubeBurst");
  cubesObject.GetTransform().SetPosition({0.0f, 2.4f, 0.0f});
  ParticleSystem& cubes = cubesObject.AddComponent<ParticleSystem>();
  cubes.Main.Duration = 1.0f;
  cubes.Main.Loop = false;
  cubes.Main.PlayOnAwake = false;
  cubes.Main.StartLifetime = {0.8f, 1.2f};
  cubes.Main.StartSpeed = {2.0f, 3.0f};
  cubes.Main.StartSize = {0.12f, 0.2f};
  cubes.Main.StartColor = Color::FromBytes(255, 255, 255);
  cubes.Main.GravityModifier = 0.5f;
  cubes.Main.SimulationSpace = ParticleSimulationSpace::World;
  cubes.Shape.Radius = 0.2f;
  ParticleSystemRenderer& cubeLook = cubesObject.AddComponent<ParticleSystemRenderer>(
      MakeMaterial("Standard", "Bits", Color::FromBytes(250, 210, 80), Color::FromBytes(60, 40, 0)));
  cubeLook.RenderMode = ParticleRenderMode::Mesh;
  cubeLook.Mesh = Mesh::Builtin(PrimitiveType::Cube);

  GameObject& halo = GameObject::Create("Halo");
  halo.GetTransform().SetPosition({-2.1f, 2.3f, 1.0f});
  halo.AddComponent<SpriteRenderer>(RingSprite()).SetColor(Color::FromBytes(120, 230, 255));
  halo.AddComponent<Spinner>();

  TextMesh& label = GameObject::Create("Label").AddComponent<TextMesh>();
  label.GetTransform().SetPosition({0.0f, 0.15f, -2.6f});
  label.SetText("world-space text");
  label.FontSize = 30;
  label.CharacterSize = 0.1f;
  label.SetColor(Color::FromBytes(255, 255, 255));

  showcase.BindScene(camera, cubes);
}

void Build() {
  GameObject& director = GameObject::Create("Showcase");
  ShowcaseDirector& showcase = director.AddComponent<ShowcaseDirector>();
  BuildWorld(showcase);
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
