/*
 * Builds the playground scene in code and lets an ambience preset recolour it. Build registers
 * textures and materials by name, reads the preset, creates the world and the UI, and then picks
 * the starting ambience. Objects get their materials by looking up those names, so registration
 * has to come first. Sprites, texts and panels instead carry a colour id such as "Ink" or "Shadow"
 * in an AmbientSprite. AmbienceTags runs just the registration and the reading, to list the tags
 * without a scene. Everything that touches the assets needs a current engine Runtime.
 */
#include "samples/template_playground/PlaygroundScene.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/app/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "samples/template_playground/PlaygroundDirector.h"
#include "template/ambience/AmbientPreset.h"
#include "template/ambience/AmbientPresetFile.h"
#include "template/ambience/AmbientRenderer.h"
#include "template/ambience/AmbientSprite.h"
#include "template/ambience/DemoAmbianceManager.h"
#include "template/ambience/RuntimeAmbient.h"
#include "template/input/ExampleJoystickMovementScript.h"
#include "template/input/ExampleSwerveMovementScript.h"
#include "template/input/KeyboardJoystickControllerImpl.h"

namespace Playground {

namespace {

using namespace Engine;
using ZNV::PrototypeTemplate::AmbientPreset;
using ZNV::PrototypeTemplate::AmbientPresetFile;
using ZNV::PrototypeTemplate::AmbientRenderer;
using ZNV::PrototypeTemplate::AmbientSprite;
using ZNV::PrototypeTemplate::KeyboardJoystickControllerImpl;

RenderModule& Assets() {
  return Runtime::Current().Module<RenderModule>();
}

Color Grey(float v) {
  return {v, v, v, 1.0f};
}

// Names and sizes are shared by the painted textures and the ones without pixels, so a lookup by
// name finds the same set in both kinds of run.
constexpr const char* MeadowTilesName = "Meadow Tiles";
constexpr int MeadowTilesSize = 512;
constexpr const char* PathStonesName = "Path Stones";
constexpr int PathStonesSize = 256;

constexpr int BlobSize = 128;

// A soft round blob, white, fading to clear at its rim; without pixels for TexturePixels::None.
std::shared_ptr<const Sprite> Blob(const std::string& name, float hardness, TexturePixels pixels) {
  auto texture = pixels == TexturePixels::None
                     ? std::make_shared<Texture>(name, BlobSize, BlobSize)
                     : MakeTexture(name, BlobSize, BlobSize, [hardness](float u, float v, int, int) {
                         // Distance from the centre, scaled to 0 in the middle and 1 at the middle
                         // of each side; corners reach about 1.41 and are clamped to clear.
                         const float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
                         // Hardness sets how much of the disc is solid before the fade begins. At
                         // d = 0.9 the sun's 6 gives alpha 0.6, the shadow's 2 gives 0.2 and the
                         // halo's 1.2 gives 0.12.
                         return Color(1.0f, 1.0f, 1.0f, std::clamp((1.0f - d) * hardness, 0.0f, 1.0f));
                       });
  return std::make_shared<const Sprite>(Sprite{name, texture, static_cast<float>(BlobSize)});
}

// Throws on an unknown name, since that means RegisterAssets has not run or its list lacks the
// name. Failing here keeps a null material from reaching a renderer.
std::shared_ptr<Material> SharedMaterial(const std::string& name) {
  std::shared_ptr<Material> material = Assets().FindMaterial(name);
  if (material == nullptr) {
    throw std::logic_error("The playground's material '" + name + "' is not registered");
  }
  return material;
}

GameObject& Primitive(PrimitiveType type, const std::string& name, const std::string& material,
                      Vector3 position, Vector3 scale) {
  GameObject& object = CreatePrimitive(type, name);
  object.GetTransform().SetPosition(position);
  object.GetTransform().SetLocalScale(scale);
  object.GetComponent<MeshRenderer>()->SetSharedMaterial(SharedMaterial(material));
  return object;
}

// A flat sprite lying on the ground (or facing the camera when `flat` is false) that takes a custom colour.
GameObject& ColouredSprite(const std::string& name, std::shared_ptr<const Sprite> sprite,
                           const std::string& colorId, Vector3 position, float size, bool flat,
                           Transform* parent = nullptr) {
  GameObject& object = GameObject::Create(name);
  // The position is local when there is a parent and in world space otherwise. Rotation and scale
  // are set after parenting and are local in both cases, so a scaled parent would scale the sprite
  // too.
  if (parent != nullptr) {
    object.GetTransform().SetParent(parent, false);
    object.GetTransform().SetLocalPosition(position);
  } else {
    object.GetTransform().SetPosition(position);
  }
  if (flat) {
    object.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  }
  object.GetTransform().SetLocalScale({size, size, size});
  object.AddComponent<SpriteRenderer>(std::move(sprite));
  object.AddComponent<AmbientSprite>(colorId);
  return object;
}

void Tree(Vector3 base, float height) {
  Primitive(PrimitiveType::Cylinder, "Trunk", "Trunk", base + Vector3{0.0f, 0.5f * height, 0.0f},
            {0.32f, 0.5f * height, 0.32f});
  Primitive(PrimitiveType::Sphere, "Crown", "Foliage", base + Vector3{0.0f, height + 0.7f, 0.0f},
            {1.9f, 1.7f, 1.9f});
  Primitive(PrimitiveType::Sphere, "Crown top", "Foliage", base + Vector3{0.25f, height + 1.6f, -0.1f},
            {1.2f, 1.1f, 1.2f});
}

// Rocks share one material but each carries an AmbientRenderer, as the keyboard cube does, so
// activations that work through renderers reach them.
void Rock(Vector3 position, Vector3 scale) {
  Primitive(PrimitiveType::Sphere, "Rock", "Rock", position, scale).AddComponent<AmbientRenderer>();
}

// Walks its object on the ground with the arrow keys, through the template's keyboard joystick.
class KeyboardMover final : public Behaviour {
 public:
  explicit KeyboardMover(float speed) : _speed(speed) {}

 protected:
  void Awake() override {
    // The mover owns the controller, so the controller and its event last as long as the
    // subscriber does.
    _controller = std::make_unique<KeyboardJoystickControllerImpl>(this);
    _controller->OnJoystickInputReceived().Subscribe(this, &KeyboardMover::Move);
  }

 private:
  // The stick's y becomes z, so up on the keys walks away from the camera. Scaling by the frame
  // time makes the speed units per second: at speed 3 a full push over a frame of 0.02 s moves
  // 0.06.
  void Move(Vector2 direction) {
    GetTransform().Translate(Vector3(direction.x, 0.0f, direction.y) * _speed * Time::DeltaTime());
  }

  float _speed;
  std::unique_ptr<KeyboardJoystickControllerImpl> _controller;
};

// Keeps its object on the meadow, whatever moved it this frame.
class MeadowFence final : public Behaviour {
 protected:
  // Runs after the frame's Update calls, so it corrects the final position before it is drawn. A
  // cube at (5.2, 0.5, 17) is put back to (4, 0.5, 16); the height is left alone.
  void LateUpdate() override {
    const Vector3 p = GetTransform().Position();
    GetTransform().SetPosition({std::clamp(p.x, -4.0f, 4.0f), p.y, std::clamp(p.z, -1.0f, 16.0f)});
  }
};

GameObject& PlayerCube(const std::string& name, const std::string& material, Vector3 position,
                       const std::shared_ptr<const Sprite>& shadow) {
  GameObject& cube = Primitive(PrimitiveType::Cube, name, material, position, {1.0f, 1.0f, 1.0f});
  // As a child, the shadow follows the cube. With the cube's centre at 0.5 it lies at height 0.07,
  // above both the ground at 0 and the slabs' top at 0.04. A cube placed at another height would
  // need another offset.
  ColouredSprite(name + " shadow", shadow, "Shadow", {0.0f, -0.43f, 0.0f}, 2.3f, true, &cube.GetTransform());
  return cube;
}

// Needs the materials registered beforehand, because each Primitive call looks one up and throws
// if it is not there.
void BuildWorld(TexturePixels pixels) {
  GameObject& eye = GameObject::Create("Main Camera");
  eye.SetTag("MainCamera");
  Camera& camera = eye.AddComponent<Camera>();
  camera.SetClearFlags(CameraClearFlags::Skybox);
  camera.SetFieldOfView(55.0f);
  eye.GetTransform().SetPosition({0.0f, 5.6f, -7.5f});
  eye.GetTransform().LookAt({0.0f, 1.0f, 6.0f});

  RenderSettings::SetFog(true);
  RenderSettings::SetFogMode(FogMode::Linear);
  RenderSettings::SetFogStartDistance(18.0f);
  RenderSettings::SetFogEndDistance(55.0f);
  RenderSettings::SetAmbientLight(Color(0.42f, 0.42f, 0.46f, 1.0f));

  Primitive(PrimitiveType::Plane, "Ground", "Ground", {0.0f, 0.0f, 8.0f}, {2.4f, 1.0f, 3.2f});
  // Square slabs, so that the stones keep their shape.
  for (float z = -3.5f; z < 34.0f; z += 2.9f) {
    // Slabs of 2.7 every 2.9 leave gaps of 0.2. The loop places 13 of them, with the last centred
    // at about 31.3.
    Primitive(PrimitiveType::Cube, "Path slab", "Path", {0.0f, 0.02f, z}, {2.7f, 0.04f, 2.7f});
  }
  Tree({-4.2f, 0.0f, 3.5f}, 1.4f);
  Tree({4.4f, 0.0f, 6.5f}, 1.8f);
  Tree({-4.8f, 0.0f, 11.0f}, 2.0f);
  Tree({3.6f, 0.0f, 14.5f}, 1.5f);
  Tree({-2.6f, 0.0f, 19.0f}, 2.2f);
  Tree({5.5f, 0.0f, 21.0f}, 2.0f);
  Rock({2.9f, 0.2f, 2.2f}, {0.9f, 0.55f, 0.8f});
  Rock({-2.3f, 0.15f, 8.6f}, {0.7f, 0.4f, 0.6f});
  Rock({2.2f, 0.25f, 11.5f}, {1.2f, 0.7f, 1.0f});

  // One sprite serves all three cubes, so the texture is made once.
  const std::shared_ptr<const Sprite> shadow = Blob("Shadow", 2.0f, pixels);
  PlayerCube("Swerve Cube", "Swerve Cube", {0.0f, 0.5f, 1.2f}, shadow)
      .AddComponent<ZNV::PrototypeTemplate::ExampleSwerveMovementScript>();
  GameObject& joystick = PlayerCube("Joystick Cube", "Joystick Cube", {-2.2f, 0.5f, 5.2f}, shadow);
  joystick.AddComponent<ZNV::PrototypeTemplate::ExampleJoystickMovementScript>();
  joystick.AddComponent<MeadowFence>();
  GameObject& keyboard = PlayerCube("Keyboard Cube", "Keyboard Cube", {2.2f, 0.5f, 5.2f}, shadow);
  keyboard.AddComponent<KeyboardMover>(3.0f);
  keyboard.AddComponent<MeadowFence>();
  // Painted through its own material instance, so it follows activations made with renderers only.
  keyboard.AddComponent<AmbientRenderer>();

  const std::shared_ptr<const Sprite> disc = Blob("Sun", 6.0f, pixels);
  ColouredSprite("Sun", disc, "Sun", {-2.4f, 6.3f, 18.0f}, 2.2f, false);
  // The halo sits 0.1 behind the disc and has a lower sorting order, so the disc is drawn over it.
  // Both use the "Sun" colour id and therefore change together.
  ColouredSprite("Sun halo", Blob("Halo", 1.2f, pixels), "Sun", {-2.4f, 6.3f, 18.1f}, 4.6f, false)
      .GetComponent<SpriteRenderer>()
      ->SetSortingOrder(-1);
}

// Anchors are fractions of the parent, and size is added to the span between them. Equal anchors
// make it the plain size, while anchors 0 to 1 with -60 give the parent's width less 60.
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

// The text fills its parent, so callers shape its area by making an Element around it.
Text& Label(const std::string& name, Transform& parent, const std::string& text, float size,
            const std::string& colorId) {
  RectTransform& rect = Element(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Text& label = rect.GetGameObject().AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(size);
  // Lets presses pass through the text to the button beneath it.
  label.SetRaycastTarget(false);
  rect.GetGameObject().AddComponent<AmbientSprite>(colorId);
  return label;
}

Image& Panel(RectTransform& rect, const std::string& colorId) {
  Image& image = rect.GetGameObject().AddComponent<Image>();
  rect.GetGameObject().AddComponent<AmbientSprite>(colorId);
  return image;
}

// Returns the status text so that Build can bind it to the director. The director is not yet bound
// here, so it may be captured by the listeners but not called.
Text& BuildUi(const AmbientPreset& preset, PlaygroundDirector& director) {
  GameObject::Create("EventSystem").AddComponent<EventSystem>();
  Canvas& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();
  const Rect safe = Screen::SafeArea();
  const float w = static_cast<float>(Screen::Width());
  const float h = static_cast<float>(Screen::Height());
  // Turns the safe area from pixels into anchor fractions: on a screen 1920 high, an area starting
  // at 60 gets a lower anchor of 0.03125. Everything below hangs from this element and so stays
  // inside it.
  Transform& root = Element("SafeArea", canvas.GetTransform(), {safe.x / w, safe.y / h},
                            {safe.XMax() / w, safe.YMax() / h}, {0, 0}, {0, 0})
                        .GetTransform();

  RectTransform& top = Element("Title bar", root, {0, 1}, {1, 1}, {0, -110}, {-60, 170});
  Panel(top, "Panel");
  Label("Title", Element("Title area", top.GetTransform(), {0, 0.45f}, {1, 1}, {0, 0}, {0, 0}).GetTransform(),
        "Template playground", 64.0f, "Ink")
      .SetBold(true);
  Label("Hint", Element("Hint area", top.GetTransform(), {0, 0}, {1, 0.5f}, {0, 6}, {0, 0}).GetTransform(),
        "Drag to swerve and steer, arrows move, 1-4 recolour", 34.0f, "Ink");

  RectTransform& panel = Element("Ambience panel", root, {0, 0}, {1, 0}, {0, 190}, {-60, 320});
  Panel(panel, "Panel");
  Text& status =
      Label("Status",
            Element("Status area", panel.GetTransform(), {0, 1}, {1, 1}, {0, -62}, {0, 100}).GetTransform(),
            "", 50.0f, "Ink");
  status.SetBold(true);
  RectTransform& row = Element("Buttons", panel.GetTransform(), {0, 0}, {1, 0}, {0, 105}, {-60, 130});
  row.GetGameObject().AddComponent<HorizontalLayoutGroup>().SetSpacing(22);
  // At most four buttons, to match the keys 1 to 4; a shorter preset gets fewer.
  const int count = std::min(preset.AmbientCount(), 4);
  for (int i = 0; i < count; ++i) {
    const auto* ambient = preset.GetAmbient(i);
    // An empty slot in the preset still gets a button, with no tag after its number, so button
    // numbers stay equal to preset indices plus one.
    const std::string tag = ambient != nullptr ? ambient->Tag : "";
    RectTransform& buttonRect =
        Element(tag + " button", row.GetTransform(), {0, 0}, {0, 0}, {0, 0}, {226, 130});
    Panel(buttonRect, "Button");
    Button& button = buttonRect.GetGameObject().AddComponent<Button>();
    Label("Label", buttonRect.GetTransform(), std::to_string(i + 1) + " " + tag, 40.0f, "Label")
        .SetBold(true);
    // The index is copied because the loop variable is gone by the time of a press. The director
    // is held by reference and must still exist then.
    button.AddListener(director, [&director, i] { director.Activate(i); });
  }
  return status;
}

}  // namespace

std::shared_ptr<Texture> MeadowTiles() {
  // A row is the one below it unless y / 3 or y / 64 changes there, and a grain is worked out once for
  // its three pixels: about a ninth of the work of painting each pixel.
  constexpr int size = MeadowTilesSize;
  std::vector<Color> pixels(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    Color* const row = pixels.data() + static_cast<std::ptrdiff_t>(y) * size;
    // Row 0 meets neither condition, so the copy never reads before the buffer. Row 65 copies row
    // 64, but row 64 is painted although 64 % 3 is 1, because a new row of tiles begins there.
    if (y % 3 != 0 && y % 64 != 0) {
      std::copy(row - size, row, row);
      continue;
    }
    for (int x = 0; x < size; x += 3) {
      const float grain = 0.08f * Grain(x / 3, y / 3);
      // The width is not a multiple of 3, so the last group, starting at 510, has two pixels;
      // without the limit it would write into the next row. The shade is chosen per pixel because
      // a group can cross a tile edge, as 63 to 65 does.
      for (int i = x; i < std::min(x + 3, size); ++i) {
        const bool light = ((i / 64) + (y / 64)) % 2 == 0;
        row[i] = Grey((light ? 1.0f : 0.9f) - grain);
      }
    }
  }
  auto texture = std::make_shared<Texture>(MeadowTilesName, size, size);
  texture->SetPixels(std::move(pixels));
  return texture;
}

// Paints 8 courses of stones, 4 to the width, each 64 by 32 pixels, with odd courses shifted by
// half a stone.
std::shared_ptr<Texture> PathStones() {
  // What depends on x alone (for the two offsets of the courses) and on y alone is worked out once, the
  // same float operations as painting each pixel on its own.
  constexpr int size = PathStonesSize;
  // Du is 0 at the middle of a stone and near 1 at its sides; Stone is its index within the
  // course.
  struct Column {
    float Du;
    int Stone;
  };
  std::vector<Column> columns[2];
  for (int course = 0; course < 2; ++course) {
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      const float shifted = u * 4.0f + (course == 0 ? 0.0f : 0.5f);
      // For x = 32 the plain course gives 0.508, so Du is about 0.016, the middle of stone 0. The
      // shifted course gives 1.008, so Du is about 0.98, the left edge of stone 1.
      columns[course].push_back(
          {std::abs(shifted - std::floor(shifted) - 0.5f) * 2.0f, static_cast<int>(shifted)});
    }
  }
  std::vector<Color> pixels;
  pixels.reserve(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
    const float row = std::floor(v * 8.0f);
    const float dv = std::abs(v * 8.0f - row - 0.5f) * 2.0f;
    const std::vector<Column>& course = columns[static_cast<int>(row) % 2 == 0 ? 0 : 1];
    for (int x = 0; x < size; ++x) {
      const Column& column = course[static_cast<std::size_t>(x)];
      // A pixel is joint if it is near an edge in either direction. The limit takes 4 pixels at
      // each side of a stone and 2 at its top and bottom, so joints are 8 wide between stones and
      // 4 between courses.
      if (std::max(column.Du, dv) > 0.86f) {
        pixels.push_back(Grey(0.62f));
      } else {
        // The first grain depends on stone and course alone, giving each stone one even tone; the
        // second varies by blocks of 2 by 2 pixels within it.
        const float stone = 0.92f + 0.08f * Grain(column.Stone, static_cast<int>(row));
        pixels.push_back(Grey(stone - 0.05f * Grain(x / 2, y / 2)));
      }
    }
  }
  auto texture = std::make_shared<Texture>(PathStonesName, size, size);
  texture->SetPixels(std::move(pixels));
  return texture;
}

// Has to run before the preset is read and before any Primitive is made, since both refer to these
// assets by name.
void RegisterAssets(TexturePixels pixels) {
  RenderModule& assets = Assets();
  if (pixels == TexturePixels::Painted) {
    assets.AddTexture(MeadowTiles());
    assets.AddTexture(PathStones());
  } else {
    assets.AddTexture(std::make_shared<Texture>(MeadowTilesName, MeadowTilesSize, MeadowTilesSize));
    assets.AddTexture(std::make_shared<Texture>(PathStonesName, PathStonesSize, PathStonesSize));
  }
  // These must match the material names passed to Primitive and PlayerCube; a name missing here
  // makes SharedMaterial throw while the world is being built.
  for (const char* name :
       {"Ground", "Path", "Trunk", "Foliage", "Rock", "Swerve Cube", "Joystick Cube", "Keyboard Cube"}) {
    assets.CreateMaterial(name, Shader::Standard());
  }
  struct Sky {
    const char* Name;
    Color Tint;
    Color GroundColor;
    float Exposure;
  };
  // No object here asks for these skies, and BuildWorld sets no skybox. They are registered so
  // that an ambience can refer to them by name.
  const Sky skies[] = {
      {"Sky Day", Color(0.45f, 0.68f, 0.95f), Color(0.62f, 0.72f, 0.6f), 1.3f},
      {"Sky Sunset", Color(0.95f, 0.55f, 0.45f), Color(0.45f, 0.3f, 0.35f), 1.2f},
      {"Sky Night", Color(0.08f, 0.1f, 0.25f), Color(0.03f, 0.04f, 0.08f), 0.6f},
  };
  for (const Sky& sky : skies) {
    std::shared_ptr<Material> material = assets.CreateMaterial(sky.Name, Shader::Find("Skybox/Procedural"));
    material->SetColor("_SkyTint", sky.Tint);
    material->SetColor("_GroundColor", sky.GroundColor);
    material->SetFloat("_Exposure", sky.Exposure);
  }
}

std::vector<std::string> AmbienceTags() {
  // Reading tags needs the assets' names but not their pixels, so painting is skipped.
  RegisterAssets(TexturePixels::None);
  const AmbientPreset preset = AmbientPresetFile::Read(PresetName);
  std::vector<std::string> tags;
  for (const auto& ambient : preset.AmbientMaterials) {
    // Empty slots are left out, so a position in this list is not always a preset index; Build
    // finds the index again by tag.
    if (ambient != nullptr) {
      tags.push_back(ambient->Tag);
    }
  }
  return tags;
}

void Build(const std::optional<std::string>& ambience, TexturePixels pixels) {
  // The new scene is made active first, so that the objects created below go into it.
  SceneManager::SetActiveScene(SceneManager::CreateScene(SceneName));
  RegisterAssets(pixels);
  auto preset = std::make_shared<AmbientPreset>(AmbientPresetFile::Read(PresetName));

  BuildWorld(pixels);
  GameObject& host = GameObject::Create("Playground");
  PlaygroundDirector& director = host.AddComponent<PlaygroundDirector>();
  // The director is created before the UI because the buttons listen to it, and bound after
  // because Bind needs the status text that BuildUi returns.
  director.Bind(preset, BuildUi(*preset, director));

  if (ambience) {
    host.AddComponent<ZNV::PrototypeTemplate::RuntimeAmbient>(preset);
    for (int i = 0; i < preset->AmbientCount(); ++i) {
      // The first match wins if a tag occurs twice. A tag that matches nothing activates nothing,
      // so callers should check it against AmbienceTags first, as main does.
      if (const auto* ambient = preset->GetAmbient(i); ambient != nullptr && ambient->Tag == *ambience) {
        director.Activate(i);
        break;
      }
    }
  } else {
    host.AddComponent<ZNV::PrototypeTemplate::DemoAmbianceManager>(preset);
    // Without a requested tag, the preset's link for this scene names the ambience to display.
    // Show does not activate it, and with no link this step is skipped.
    if (const auto link = preset->GetSceneLink(std::string_view(SceneName)); !link.Empty()) {
      director.Show(preset->SceneLinkAt(link).AmbientIndex);
    }
  }
}

}  // namespace Playground
