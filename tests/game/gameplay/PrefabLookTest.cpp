// What the prefabs make of people and balls with and without a window to draw them: the same bodies,
// colliders and pivots either way, the meshes and shadows that only dress them only when drawn.
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "game/scene/GamePrefabs.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Template::Game::Scripts;

class PrefabLookTest : public TestSupport::EngineTest {
 protected:
  struct Census {
    std::size_t Bodies = 0;
    std::size_t Colliders = 0;
    std::size_t Meshes = 0;
    std::size_t Shadows = 0;
  };
  static Census Count(const Engine::GameObject& root) {
    return {root.GetComponentsInChildren<Engine::RigidBody>(true).size(),
            root.GetComponentsInChildren<Engine::Collider>(true).size(),
            root.GetComponentsInChildren<Engine::MeshRenderer>(true).size(),
            root.GetComponentsInChildren<Engine::BlobShadow>(true).size()};
  }
  Census Made(const Engine::Prefab& prefab, bool drawn) {
    Runtime->Module<Engine::RenderModule>().SetPresented(drawn);
    return Count(Engine::Instantiate(prefab));
  }
};

TEST_F(PrefabLookTest, HeadlessPeopleAndBallsKeepTheirBodiesAndLeaveOutTheirLook) {
  Scene::GamePrefabs::CreateSharedMaterials();
  const Engine::Prefab keeper = Scene::GamePrefabs::Goalkeeper(Engine::Color::White());
  const Engine::Prefab ball = Scene::GamePrefabs::Ball();
  for (const Engine::Prefab* prefab : {&keeper, &ball}) {
    SCOPED_TRACE(prefab->Name());
    const Census headless = Made(*prefab, false);
    const Census drawn = Made(*prefab, true);
    EXPECT_EQ(headless.Bodies, drawn.Bodies);
    EXPECT_EQ(headless.Colliders, drawn.Colliders);
    EXPECT_GT(drawn.Meshes, headless.Meshes + 3);
    EXPECT_EQ(headless.Shadows, 0u);
    EXPECT_GT(drawn.Shadows, 0u);
  }
  // The ball's body keeps a mesh either way: its material carries the timing glow.
  Runtime->Module<Engine::RenderModule>().SetPresented(false);
  EXPECT_GE(Count(Engine::Instantiate(ball)).Meshes, 1u);
}

TEST_F(PrefabLookTest, EveryKickerOfABallPrefabSharesOneKick) {
  Scene::GamePrefabs::CreateSharedMaterials();
  const Engine::Prefab ball = Scene::GamePrefabs::Ball();
  std::vector<const Engine::AnimatorController*> kicks;
  for (int i = 0; i < 3; ++i) {
    kicks.push_back(
        Engine::Instantiate(ball).GetComponentInChildren<Engine::Animator>(true)->Controller().get());
  }
  ASSERT_NE(kicks[0], nullptr);
  EXPECT_EQ(kicks[1], kicks[0]);
  EXPECT_EQ(kicks[2], kicks[0]);
}

}  // namespace
