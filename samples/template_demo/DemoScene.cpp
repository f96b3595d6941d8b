/*
 * Builds the demo's scene entirely in code: every object, material and texture is made here and
 * handed by reference to the managers that use it. Control starts in BuildScene, which makes the
 * template graph, then the world and its camera, then the managers, and wires them together last.
 * The order matters, since each Wire call takes objects that earlier steps have made. Cubes and
 * explosions are not placed here; they are passed to the pool manager as prefabs, each a function
 * that builds one object.
 */
#include "samples/template_demo/DemoScene.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kits/base_kit/market_distributions/MarketDistributionBehaviour.h"
#include "samples/template_demo/DemoCameraManager.h"
#include "samples/template_demo/DemoCube.h"
#include "samples/template_demo/DemoFlowManager.h"
#include "samples/template_demo/DemoGameManager.h"
#include "samples/template_demo/DemoGraph.h"
#include "samples/template_demo/DemoPoolManager.h"
#include "samples/template_demo/DemoUIManager.h"
#include "template/ambience/props/PropsMover.h"
#include "template/ambience/props/PropsRotator.h"
#include "template/core/TemplateGraph.h"
#include "template/ui/CurrencyWindow.h"
#include "template/ui/LevelWindow.h"
#include "template/ui/LoseWindow.h"
#include "template/ui/TutoWindow.h"
#include "template/ui/UiStyle.h"
#include "template/ui/WinWindow.h"
#include "template/ui/WindowPrefabs.h"
#include "template/ui/tuto/TutoJoystickUI.h"
#include "template/ui/tuto/TutoTrailUI.h"

namespace ZNV::PrototypeTemplate::Demo {

namespace {

using namespace Engine;

constexpr Color SkyTop = Color::FromBytes(86, 140, 214);
// Used as the camera's background, the sky's ground colour and the fog colour, so that the far
// floor fades into the horizon. Giving one of the three another colour would show a seam there.
constexpr Color SkyLow = Color::FromBytes(196, 222, 246);
constexpr Color Gold = Color::FromBytes(255, 196, 46);

std::shared_ptr<Material> Lit(const std::string& name, Color color, Color emission = Color::Black()) {
  auto material = std::make_shared<Material>(Shader::Find("Standard"), name);
  material->SetMainColor(color);
  // Emission is set only where the shader has the property, so the helper also works with a shader
  // that lacks it. The default black adds no glow.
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

// Soft tiles in two warm greys with a thin grout, so the floor reads as a surface under the cubes.
constexpr int FloorSize = 256;

// Paints 8 by 8 tiles of 32 pixels, with grout on the first column and row of each. Pixel (40, 5)
// lies in tile (1, 0), whose odd sum gives the darker grey, while (64, 5) is grout because 64 % 32
// is 0.
std::shared_ptr<Texture> FloorTexture() {
  constexpr int size = FloorSize;
  auto texture = std::make_shared<Texture>("DemoFloor", size, size);
  std::vector<Color> pixels;
  pixels.reserve(static_cast<std::size_t>(size * size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const bool grout = x % 32 == 0 || y % 32 == 0;
      const bool light = ((x / 32) + (y / 32)) % 2 == 0;
      const Color tile = light ? Color::FromBytes(206, 214, 230) : Color::FromBytes(186, 196, 216);
      pixels.push_back(grout ? Color::FromBytes(150, 160, 184) : tile);
    }
  }
  texture->SetPixels(std::move(pixels));
  return texture;
}

// The two materials are made once, outside the builder, so all cubes built from this prefab share
// them. The lambda holds them by value, which keeps them alive after this function returns.
Prefab CubePrefab() {
  auto green = Lit("DemoGreen", GreenCube);
  auto red = Lit("DemoRed", RedCube);
  return Prefab("DemoCube", [green, red]() -> GameObject& {
    GameObject& cube = CreatePrimitive(PrimitiveType::Cube, "DemoCube");
    MeshRenderer& rend = *cube.GetComponent<MeshRenderer>();
    cube.AddComponent<DemoCube>().Wire(green, red, rend);
    return cube;
  });
}

// A burst of little cubes in the green of the cubes and the gold of the coins, thrown up and falling.
Prefab ExplosionPrefab() {
  auto bits = Lit("DemoBits", Color::White(), Color::FromBytes(40, 40, 20));
  return Prefab("ExplosionFX", [bits]() -> GameObject& {
    GameObject& object = GameObject::Create("ExplosionFX");
    ParticleSystem& fx = object.AddComponent<ParticleSystem>();
    fx.Main.Duration = 1.0f;
    // One shot: with no rate over time, the 36 bits of the burst at time 0 are all there is. The
    // longest lifetime, 0.9 s, ends within the 1 s duration.
    fx.Main.Loop = false;
    fx.Main.StartLifetime = {0.55f, 0.9f};
    fx.Main.StartSpeed = {3.5f, 6.5f};
    fx.Main.StartSize = {0.14f, 0.28f};
    fx.Main.StartRotation = MinMaxFloat(0.0f, 360.0f);
    fx.Main.GravityModifier = 1.2f;
    // In world space the bits already thrown stay on their own course if the object is moved.
    fx.Main.SimulationSpace = ParticleSimulationSpace::World;
    // The object does nothing to itself when the effect ends, so its holder decides when to reuse
    // it.
    fx.Main.StopAction = ParticleStopAction::None;
    fx.Emission.RateOverTime = 0.0f;
    fx.Emission.Bursts = {{0.0f, 36}};
    fx.Shape.Type = ParticleShapeType::Sphere;
    fx.Shape.Radius = 0.35f;
    fx.ColorOverLifetime.Enabled = true;
    // Colour runs from near white through green at 0.35 of a bit's life to gold at its end. Alpha
    // stays full until 0.7 and then falls to zero, so a bit that lives 0.8 s starts to fade at
    // 0.56 s.
    fx.ColorOverLifetime.Gradient =
        Gradient({{Color::FromBytes(255, 250, 210), 0.0f}, {GreenCube, 0.35f}, {Gold, 1.0f}},
                 {{1.0f, 0.0f}, {1.0f, 0.7f}, {0.0f, 1.0f}});
    fx.RotationOverLifetime.Enabled = true;
    fx.RotationOverLifetime.AngularVelocity = MinMaxFloat(-360.0f, 360.0f);
    ParticleSystemRenderer& look = object.AddComponent<ParticleSystemRenderer>(bits);
    look.RenderMode = ParticleRenderMode::Mesh;
    look.Mesh = Mesh::Builtin(PrimitiveType::Cube);
    return object;
  });
}

// Sets cameraManager to the component made on the camera object; the caller's pointer is not
// usable before this call.
void BuildWorld(DemoCameraManager*& cameraManager, TexturePixels floorPixels) {
  GameObject& eye = GameObject::Create("Main Camera");
  eye.SetTag("MainCamera");
  Camera& camera = eye.AddComponent<Camera>();
  camera.SetClearFlags(CameraClearFlags::Skybox);
  camera.SetBackgroundColor(SkyLow);
  camera.SetFieldOfView(56.0f);
  // Inverts the UI mask, so this camera draws every layer but that one. The name must stay the
  // same as HintLayer, or the hint's trails would show up in the scene as well.
  camera.SetCullingMask({~LayerMask::FromNames({"UI"}).Value});
  eye.GetTransform().SetPosition({0.0f, 7.5f, -12.5f});
  eye.GetTransform().LookAt({0.0f, 0.4f, 0.6f});
  cameraManager = &eye.AddComponent<DemoCameraManager>();

  auto sky = std::make_shared<Material>(Shader::Find("Skybox/Procedural"), "DemoSky");
  sky->SetColor("_SkyTint", SkyTop);
  sky->SetColor("_GroundColor", SkyLow);
  RenderSettings::SetSkybox(sky);
  RenderSettings::SetFog(true);
  RenderSettings::SetFogMode(FogMode::Linear);
  RenderSettings::SetFogColor(SkyLow);
  // From the position set above, the stage's centre is about 14.6 units away, nearer than the
  // fog's start, so the row keeps its full colours while the floor behind it fades.
  RenderSettings::SetFogStartDistance(18.0f);
  RenderSettings::SetFogEndDistance(45.0f);

  auto floor = Lit("DemoFloor", Color::White());
  floor->SetMainTexture(floorPixels == TexturePixels::Painted
                            ? FloorTexture()
                            : std::make_shared<Texture>("DemoFloor", FloorSize, FloorSize));
  Primitive(PrimitiveType::Plane, "Floor", {0.0f, 0.0f, 6.0f}, {4.0f, 1.0f, 4.0f}, floor);
  // A low stage under the row.
  Primitive(PrimitiveType::Cube, "Stage", {0.0f, -0.05f, 0.0f}, {8.6f, 0.2f, 2.2f},
            Lit("DemoStage", Color::FromBytes(70, 78, 112)));

  // Two coins spinning behind the row's ends, and a bead gliding along a loop behind the row.
  auto coin = Lit("DemoCoin", Gold, Color::FromBytes(60, 44, 0));
  for (const float x : {-3.4f, 3.4f}) {
    GameObject& c = Primitive(PrimitiveType::Cylinder, "Coin", {x, 2.1f, 2.6f}, {0.9f, 0.08f, 0.9f}, coin);
    // A quarter turn about x stands the flat cylinder on its edge, with its round face towards the
    // camera.
    c.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    // The sign follows the side, so the coins turn in mirrored directions: 120 for the left one at
    // -3.4 and -120 for the right one.
    c.AddComponent<PropsRotator>(Vector3(0.0f, 0.0f, x < 0.0f ? 120.0f : -120.0f));
  }
  GameObject& path = GameObject::Create("BeadPath");
  // The points go round the loop in order: left, far, right, near. The path object stays at the
  // origin, so these local positions are world positions too, and the bead is placed on the first
  // of them.
  for (const Vector3& p : {Vector3(-4.0f, 0.35f, 2.4f), Vector3(0.0f, 0.35f, 3.2f),
                           Vector3(4.0f, 0.35f, 2.4f), Vector3(0.0f, 0.35f, 1.8f)}) {
    GameObject& point = GameObject::Create("WayPoint");
    point.GetTransform().SetParent(&path.GetTransform(), false);
    point.GetTransform().SetLocalPosition(p);
  }
  GameObject& bead = Primitive(PrimitiveType::Sphere, "Bead", {-4.0f, 0.35f, 2.4f}, {0.5f, 0.5f, 0.5f},
                               Lit("DemoBead", Color::FromBytes(120, 170, 255)));
  PropsMover& mover = bead.AddComponent<PropsMover>();
  mover.Create(bead.GetTransform(), path.GetTransform());
  mover.SetSpeed(2.5f);
  mover.SetGizmos(GizmosDisplay::Selected, Color::Red());
}

// The hint's trails are drawn by the tutorial window's camera only, the scene by the main camera only.
constexpr const char* HintLayer = "UI";

TrailRenderer& HintTrail(Transform& parent, const std::string& name, float width, Color color) {
  GameObject& object = GameObject::Create(name);
  object.SetLayer(Layers::NameToLayer(HintLayer));
  object.GetTransform().SetParent(&parent, false);
  TrailRenderer& trail = object.AddComponent<TrailRenderer>();
  trail.Time = 0.35f;
  trail.MinVertexDistance = 4.0f;
  trail.StartWidth = width;
  trail.EndWidth = width * 0.2f;
  trail.StartColor = color;
  // The end keeps the colour and drops only the alpha, so the tail fades out without changing hue.
  trail.EndColor = {color.r, color.g, color.b, 0.0f};
  // Starts disabled, so no trail is drawn before something enables it.
  trail.SetEnabled(false);
  return trail;
}

// A fingertip tracing a figure eight over the row, with a white trail in a dark outline.
void AddHint(TutoWindow& window) {
  Transform& root = window.GetTransform();
  GameObject& hand = GameObject::Create("Hand");
  hand.GetTransform().SetParent(&root, false);
  RectTransform& rect = RectTransform::Of(hand);
  // Both anchors are the same point, so the size below is the real size and does not stretch with
  // the window.
  rect.SetAnchors({0.5f, 0.47f}, {0.5f, 0.47f});
  rect.SetSizeDelta({120.0f, 120.0f});
  Image& ring = hand.AddComponent<Image>();
  ring.SetColor(Color::White());
  // Half of the 120 side, which makes the square a circle; the tip does the same with 32 for 64,
  // leaving a white ring 28 wide.
  ring.SetCornerRadius(60.0f);
  // The hand lies over the row, so it must not catch the taps meant for what is under it.
  ring.SetRaycastTarget(false);
  RectTransform& dot =
      UiStyle::AddRect(hand.GetTransform(), "Tip", {0.5f, 0.5f}, {0.0f, 0.0f}, {64.0f, 64.0f});
  UiStyle::Fill(dot, UiStyle::Sky, 32.0f);

  GameObject& trailObject = GameObject::Create("HintTrail");
  trailObject.SetLayer(Layers::NameToLayer(HintLayer));
  trailObject.GetTransform().SetParent(&root, false);
  // The outline is 44 wide against 28 for the line, which leaves 8 of dark edge on each side.
  TrailRenderer& outline =
      HintTrail(trailObject.GetTransform(), "Outline", 44.0f, Color::FromBytes(30, 34, 58, 120));
  TrailRenderer& line = HintTrail(trailObject.GetTransform(), "Line", 28.0f, Color::White());
  TutoTrailUI& trail = trailObject.AddComponent<TutoTrailUI>();
  trail.Wire(outline, line);
  trail.Follow(rect);

  TutoJoystickUI& hint = hand.AddComponent<TutoJoystickUI>();
  hint.Wire(rect, trail);
  hint.SetRadius(170.0f);
  // A window without a camera is accepted, and then no mask is set.
  if (Camera* camera = window.GetCamera()) {
    camera->SetCullingMask(LayerMask::FromNames({HintLayer}));
  }
}

// The first object named `name` in the tree under `root`, depth first, or nullptr.
GameObject* FindInTree(const GameObject& root, const std::string& name) {
  // The root itself is not tested. A child's whole subtree is searched before its next sibling, so
  // a deep match under the first child wins over a direct second child.
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    GameObject& child = root.Child(i);
    if (child.Name() == name) {
      return &child;
    }
    if (GameObject* found = FindInTree(child, name)) {
      return found;
    }
  }
  return nullptr;
}

// The end window's message, in the demo's words.
void SetMessage(const GameObject& window, const std::string& message) {
  // If the object or its text is not found, the window silently keeps the message it was made
  // with.
  if (const GameObject* rect = FindInTree(window, "Message")) {
    if (Text* label = rect->GetComponentInChildren<Text>()) {
      label->SetText(message);
    }
  }
}

void BuildWindows(DemoUIManager& ui) {
  LevelWindow& level = WindowPrefabs::MakeLevelWindow();
  // The demo has no touch to centre on: the level window's touch marker stays hidden.
  if (GameObject* marker = FindInTree(level.GetGameObject(), "TouchCenter")) {
    marker->SetActive(false);
  }
  CurrencyWindow& currency = WindowPrefabs::MakeCurrencyWindow();
  WinWindow& win = WindowPrefabs::MakeWinWindow();
  SetMessage(win.GetGameObject(), "Every green cube cleared!");
  LoseWindow& lose = WindowPrefabs::MakeLoseWindow();
  SetMessage(lose.GetGameObject(), "That one was red. Try again!");
  TutoWindow& tuto = WindowPrefabs::MakeTutoWindow();
  AddHint(tuto);
  // Wire's order differs from the order of creation above. The five types are distinct, so a
  // swapped argument does not compile.
  ui.Wire(currency, tuto, level, win, lose);
}

}  // namespace

void BuildScene(TexturePixels floor) {
  GameObject& templateRoot = GameObject::Create("TemplateGraph");
  // Added before the graph because the graph is given its address.
  auto& market = templateRoot.AddComponent<Kit::BaseKit::MarketDistributions::MarketDistributionBehaviour>();
  templateRoot.AddComponent<TemplateGraph>().SetMarketDistributionBehaviour(&market);

  GameObject::Create("EventSystem").AddComponent<EventSystem>();

  DemoCameraManager* cameraManager = nullptr;
  BuildWorld(cameraManager, floor);

  GameObject& demo = GameObject::Create("Demo");
  // The managers share one object, and these references are used after more components are added
  // to it, so the code relies on components keeping their addresses.
  DemoGraph& graph = demo.AddComponent<DemoGraph>();
  DemoFlowManager& flow = demo.AddComponent<DemoFlowManager>();
  DemoGameManager& game = demo.AddComponent<DemoGameManager>();
  DemoUIManager& ui = demo.AddComponent<DemoUIManager>();
  DemoPoolManager& pools = demo.AddComponent<DemoPoolManager>();
  BuildWindows(ui);
  pools.Wire(CubePrefab(), ExplosionPrefab());
  // Comes last: it dereferences the pointer that BuildWorld has set and passes on the UI and pool
  // managers already wired.
  graph.Wire(flow, game, ui, *cameraManager, pools);
}

}  // namespace ZNV::PrototypeTemplate::Demo
