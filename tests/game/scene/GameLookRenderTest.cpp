// The game's world drawn in a window: wherever the level's camera stands, the keeper shows in the
// ambience's kit with skin and yellow gloves, a ball shows its black panels on white, and the stands are
// full of a crowd in many colours, and the keeper lens draws all of the keeper's look again and nothing
// else. Positions come from the camera's own projection, so they hold when the camera is framed anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/Reachability.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderModule.h"
#include "engine/window/Screenshot.h"
#include "engine/window/Window.h"
#include "engine/window/WindowRenderer.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/Bomb.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/ShooterEntity.h"
#include "game/scene/GamePrefabs.h"
#include "game/scene/GameScene.h"
#include "game/scene/Stadium.h"
#include "template/ambience/AmbientPreset.h"
#include "tests/game/feels/KeeperLayer.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Template::Game::Scripts;
using Engine::Color;
using Engine::Vector3;

constexpr int Width = 540;
constexpr int Height = 960;

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

// A colour's hue as its channels over the largest one: what light and shade leave alone.
std::array<float, 3> Hue(float r, float g, float b) {
  const float top = std::max({r, g, b, 1e-3f});
  return {r / top, g / top, b / top};
}

bool SameHue(const Rgb& seen, const Color& expected, float tolerance) {
  const auto a = Hue(static_cast<float>(seen.r), static_cast<float>(seen.g), static_cast<float>(seen.b));
  const auto e = Hue(expected.r, expected.g, expected.b);
  return std::abs(a[0] - e[0]) <= tolerance && std::abs(a[1] - e[1]) <= tolerance &&
         std::abs(a[2] - e[2]) <= tolerance;
}

class GameLookRenderTest : public TestSupport::EngineTest {
 protected:
  GameLookRenderTest() : _window("GameLookRenderTest", Width, Height) {
    Engine::Net::Reachability::Force(false);
    Engine::Screen::SetSize(_window.PixelWidth(), _window.PixelHeight());
    Runtime->Module<Engine::RenderModule>();
    Runtime->Module<Engine::WindowRenderer>().Attach(_window);
    _options = Scene::GameScene::ReadAssets();
    Scene::GameScene::Build(_options);
    // The first level is loaded and its keeper stands in the goal.
    Frames(30);
  }
  ~GameLookRenderTest() override {
    Runtime->Module<Engine::WindowRenderer>().Detach();
    Engine::Net::Reachability::Force(std::nullopt);
  }

  // Draws a frame and keeps its pixels as a screenshot has them (rows from the bottom, as the screen's
  // coordinates).
  void Draw() {
    Frames(1);
    _pixels = Engine::Screenshot::ReadBackBuffer(Width, Height);
  }
  Rgb At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)) * 4;
    return {_pixels[i], _pixels[i + 1], _pixels[i + 2]};
  }
  static bool OnScreen(const Vector3& p) {
    return p.z > 0.0f && p.x >= 3 && p.x < Width - 3 && p.y >= 3 && p.y < Height - 3;
  }
  static Vector3 Project(const Vector3& world) { return Engine::Camera::Main()->WorldToScreenPoint(world); }

  // How many of the 5 × 5 pixels around a world point pass `test`.
  template <typename Test>
  int Around(const Vector3& world, Test test) const {
    const Vector3 p = Project(world);
    EXPECT_TRUE(OnScreen(p)) << "(" << world.x << ", " << world.y << ", " << world.z << ") is off screen";
    if (!OnScreen(p)) {
      return 0;
    }
    int passed = 0;
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        passed += test(At(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy)) ? 1 : 0;
      }
    }
    return passed;
  }

  static Vector3 BodyPosition(const std::string& name) {
    Engine::GameObject* object = Engine::GameObject::Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object != nullptr ? object->GetTransform().Position() : Vector3::Zero();
  }
  static Color MaterialColor(const std::string& name) {
    auto material = Engine::Runtime::Current().Module<Engine::RenderModule>().FindMaterial(name);
    EXPECT_NE(material, nullptr) << name;
    return material != nullptr ? material->MainColor() : Color::Black();
  }

  void ExpectKeeperInKit(const std::string& ambience) {
    SCOPED_TRACE(ambience);
    const Color kit = MaterialColor("KeeperKit");
    Draw();
    // The jersey low on the torso (the touch hint sits on the chest), seen through the translucent net
    // wherever the camera is.
    EXPECT_GE(Around(BodyPosition("Spine") + Vector3(0.0f, -0.2f, 0.0f),
                     [&](Rgb c) { return SameHue(c, kit, 0.2f); }),
              15)
        << "kit " << kit.r << " " << kit.g << " " << kit.b;
    // Yellow gloves on both hands.
    for (const char* arm : {"LeftLowerArm", "RightLowerArm"}) {
      const float side = std::string(arm).starts_with("Left") ? -1.0f : 1.0f;
      EXPECT_GE(
          Around(BodyPosition(arm) + Vector3(0.0f, 0.0f, side * 0.15f),
                 [](Rgb c) { return c.r > 110 && c.g > 100 && c.b < c.g * 0.5f && c.r * 10 > c.g * 9; }),
          8)
          << arm;
    }
    // Skin at the knees: warm, red over green over blue.
    int skin = 0;
    for (const char* thigh : {"LeftThigh", "RightThigh"}) {
      skin += Around(BodyPosition(thigh) + Vector3(0.0f, -0.08f, 0.0f),
                     [](Rgb c) { return c.r > 120 && c.r > c.g + 15 && c.g > c.b + 10; });
    }
    EXPECT_GE(skin, 8);
  }

  Engine::Window _window;
  Scene::GameSceneOptions _options;
  std::vector<unsigned char> _pixels;
};

TEST_F(GameLookRenderTest, TheKeeperWearsTheAmbiencesKitWithSkinAndGloves) {
  ExpectKeeperInKit("the first level's");
  ASSERT_TRUE(_options.Ambience->Active("Night", true));
  const Color night = MaterialColor("KeeperKit");
  EXPECT_GT(night.g, night.r) << "the night's kit is green";
  ExpectKeeperInKit("Night");
}

TEST_F(GameLookRenderTest, TheKeeperLensDrawsTheKeepersWholeLookAndNothingElse) {
  Draw();
  const std::vector<Gameplay::Player*> keepers = Engine::FindObjectsOfType<Gameplay::Player>();
  ASSERT_EQ(keepers.size(), 1u);
  const GameTests::KeeperLayerCensus census = GameTests::CountKeeperLayer(*keepers.front());
  // Its look meshes and shadows besides its aiming line.
  EXPECT_GE(census.KeeperRenderers, 25u);
  EXPECT_TRUE(census.Misplaced.empty()) << ::testing::PrintToString(census.Misplaced);
}

TEST_F(GameLookRenderTest, ABallShowsBlackPanelsOnWhite) {
  // A ball in plain view, a few units in front of the camera and clear of the touch hint in the middle,
  // shown as a kick shows it: the ball's body alone, without the bomb's or the kicker.
  const Engine::Transform& eye = Engine::Camera::Main()->GetTransform();
  const Vector3 at = eye.Position() + eye.Forward() * 2.5f + eye.Right() * 0.5f;
  Engine::GameObject& ball =
      Engine::Instantiate(Scene::GamePrefabs::Ball(), at, Engine::Quaternion::Identity());
  Gameplay::Ball& look = *ball.GetComponent<Gameplay::Ball>();
  look.BodyBomb->GetGameObject().SetActive(false);
  look.Shooter->GetGameObject().SetActive(false);
  look.Body->SetActive(true);
  Draw();
  const Vector3 middle = Project(at);
  const float radius = std::abs(Project(at + eye.Right() * (Scene::BallRadius * 0.9f)).x - middle.x);
  ASSERT_GT(radius, 20.0f);
  int white = 0;
  int dark = 0;
  int inside = 0;
  for (int y = static_cast<int>(middle.y - radius); y <= static_cast<int>(middle.y + radius); ++y) {
    for (int x = static_cast<int>(middle.x - radius); x <= static_cast<int>(middle.x + radius); ++x) {
      if (std::hypot(static_cast<float>(x) - middle.x, static_cast<float>(y) - middle.y) > radius) {
        continue;
      }
      const Rgb c = At(x, y);
      ++inside;
      white += c.r > 200 && c.g > 200 && c.b > 200;
      dark += c.r < 60 && c.g < 60 && c.b < 60;
    }
  }
  // A truncated icosahedron shows about a fifth of its face in pentagons and seams.
  EXPECT_GT(white, inside * 40 / 100) << white << " of " << inside;
  EXPECT_GT(dark, inside * 8 / 100) << dark << " of " << inside;
  EXPECT_LT(dark, inside * 45 / 100) << dark << " of " << inside;
}

TEST_F(GameLookRenderTest, TheStandsInViewAreFullOfACrowdInManyColours) {
  Draw();
  // A row of the crowd halfway up each stand, along its whole length; the stands the camera faces must
  // show many different shirt colours along it.
  const float up = 1.3f + 6 * 0.55f + 0.5f;
  const float back = 6.5f * 0.95f;
  const std::vector<std::pair<Vector3, Vector3>> rows = {
      {{Scene::Stadium::FarEndX - back, up, -20.0f}, {Scene::Stadium::FarEndX - back, up, 20.0f}},
      {{Scene::Stadium::NearEndX + back, up, -20.0f}, {Scene::Stadium::NearEndX + back, up, 20.0f}},
      {{-30.0f, up, Scene::Stadium::SideZ + back}, {13.0f, up, Scene::Stadium::SideZ + back}},
      {{-30.0f, up, -Scene::Stadium::SideZ - back}, {13.0f, up, -Scene::Stadium::SideZ - back}}};
  int seenRows = 0;
  for (const auto& [from, to] : rows) {
    std::set<int> colours;
    int sampled = 0;
    for (int i = 0; i <= 400; ++i) {
      const Vector3 p = Project(Vector3::Lerp(from, to, static_cast<float>(i) / 400.0f));
      if (!OnScreen(p)) {
        continue;
      }
      ++sampled;
      const Rgb c = At(static_cast<int>(p.x), static_cast<int>(p.y));
      const int top = std::max({c.r, c.g, c.b});
      const int bottom = std::min({c.r, c.g, c.b});
      // Saturated colours by their hue in twelve steps.
      if (top > 60 && top - bottom > top / 3) {
        const float hue = std::atan2(std::sqrt(3.0f) * static_cast<float>(c.g - c.b),
                                     static_cast<float>(2 * c.r - c.g - c.b));
        colours.insert(static_cast<int>(std::floor((hue + 3.1416f) / (2.0f * 3.1416f) * 12.0f)));
      }
    }
    if (sampled < 100) {
      continue;
    }
    ++seenRows;
    EXPECT_GE(colours.size(), 5u) << "a stand's crowd row over " << sampled << " pixels";
  }
  EXPECT_GE(seenRows, 1) << "no stand in view";
}

}  // namespace
