/*
 * Checks the point lists of trails and lines, and the simple values of sprite and text renderers.
 * Trails gain and lose points as frames run, so those tests move an object first and then call
 * Frames to have the position recorded. Lines change only through direct calls and need no frames.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Engine;

class LineAndTrailTest : public TestSupport::EngineTest {};

TEST_F(LineAndTrailTest, TrailRecordsMovementAgesOutAndClears) {
  GameObject& hand = GameObject::Create("Hand");
  auto& trail = hand.AddComponent<TrailRenderer>();
  trail.Time = 0.5f;
  // Each step below is 0.2, more than this distance, so ten frames record ten points, the starting
  // one included.
  trail.MinVertexDistance = 0.1f;
  for (int i = 0; i < 10; ++i) {
    hand.GetTransform().SetPosition({0.2f * static_cast<float>(i), 0.0f, 0.0f});
    Frames(1);
  }
  EXPECT_EQ(trail.PositionCount(), 10);
  Frames(5);  // standing still adds nothing
  EXPECT_EQ(trail.PositionCount(), 10);
  Frames(30);  // older than half a second: only the point where the hand stands is left
  EXPECT_EQ(trail.PositionCount(), 1);
  // Clear also removes the point where the hand stands, which ageing had left.
  trail.Clear();
  EXPECT_EQ(trail.PositionCount(), 0);

  trail.SetEmitting(false);
  hand.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
  Frames(1);
  EXPECT_EQ(trail.PositionCount(), 0);
  // The hand has not moved since the last frame, yet one point appears: an empty trail takes its
  // first point without any movement.
  trail.SetEmitting(true);
  Frames(1);
  EXPECT_EQ(trail.PositionCount(), 1);
  // Emitting is still on here, so it is the disabled component alone that stops the recording.
  trail.SetEnabled(false);
  trail.Clear();
  hand.GetTransform().SetPosition({9.0f, 0.0f, 0.0f});
  Frames(1);
  EXPECT_EQ(trail.PositionCount(), 0);
}

TEST_F(LineAndTrailTest, TrailsKeepRecordingAsOthersComeAndGo) {
  GameObject& first = GameObject::Create("First");
  first.AddComponent<TrailRenderer>();
  GameObject& second = GameObject::Create("Second");
  auto& kept = second.AddComponent<TrailRenderer>();
  Frames(1);
  // The trail destroyed was added before the kept one. The kept trail must still record in this
  // frame and in the one where a third joins: x = 0, 1 and 2 make three points, while the newcomer
  // has one.
  Destroy(first);
  second.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
  Frames(1);
  GameObject& third = GameObject::Create("Third");
  auto& late = third.AddComponent<TrailRenderer>();
  second.GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
  Frames(1);
  EXPECT_EQ(kept.PositionCount(), 3);
  EXPECT_EQ(late.PositionCount(), 1);
}

TEST_F(LineAndTrailTest, LinePositionsAndOtherRenderers) {
  auto& line = GameObject::Create("Aim").AddComponent<LineRenderer>();
  line.SetPositionCount(2);
  line.SetPosition(1, {0.0f, 0.0f, 3.0f});
  // Growing the line fills the new point with the last one, so index 2 starts as a copy of index
  // 1. Valid indices are now 0 to 2, and 3 throws.
  line.SetPositionCount(3);
  EXPECT_EQ(line.GetPosition(2), Vector3(0.0f, 0.0f, 3.0f));
  EXPECT_THROW(line.SetPosition(3, Vector3::Zero()), std::out_of_range);
  EXPECT_EQ(line.SharedMaterial()->GetShader().Name(), "Unlit/Color");

  auto sprite = std::make_shared<Sprite>(Sprite{"ring", std::make_shared<Texture>("ring", 64, 64), 100.0f});
  auto& spriteRenderer = GameObject::Create("Marker").AddComponent<SpriteRenderer>(sprite);
  spriteRenderer.SetColor({1.0f, 1.0f, 1.0f, 0.5f});
  EXPECT_EQ(spriteRenderer.GetSprite()->Name, "ring");
  EXPECT_EQ(spriteRenderer.GetColor().a, 0.5f);

  auto& text = GameObject::Create("Label").AddComponent<TextMesh>();
  text.SetText("+1");
  EXPECT_EQ(text.Text(), "+1");
}

}  // namespace
