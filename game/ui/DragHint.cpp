/*
 * Assembles the hint from template parts. Two nested fills make the fingertip and two trail
 * renderers make the stroke behind it; a TutoTrailUI is wired to both streaks and told to follow
 * the hand, and a TutoSwerveUI then receives the hand and that trail. The streaks go on the one
 * layer the window's camera is narrowed to at the end. A window with no caption or no camera still
 * gets the hand and its trail.
 */
#include "game/ui/DragHint.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "template/ui/TutoWindow.h"
#include "template/ui/UiStyle.h"
#include "template/ui/tuto/TutoSwerveUI.h"
#include "template/ui/tuto/TutoTrailUI.h"

namespace Template::Game::Scripts::UI::DragHint {

namespace {

using Engine::Color;
using Engine::GameObject;
using ZNV::PrototypeTemplate::UiStyle::AddRect;
using ZNV::PrototypeTemplate::UiStyle::Fill;

// The hint camera draws this layer only; the level's cameras look away from the screen-pixel world.
constexpr const char* Layer = "UI";

// Returns the streak disabled, owned by a new child of `parent`. Its tail narrows to a quarter of
// the head: 50 ends at 12.5, 32 at 8.
Engine::TrailRenderer& Streak(Engine::Transform& parent, const char* name, float width, const Color& color) {
  GameObject& object = GameObject::Create(name);
  object.SetLayer(Engine::Layers::NameToLayer(Layer));
  object.GetTransform().SetParent(&parent, false);
  auto& streak = object.AddComponent<Engine::TrailRenderer>();
  streak.Time = 0.4f;
  streak.MinVertexDistance = 3.0f;
  streak.StartWidth = width;
  streak.EndWidth = width * 0.25f;
  streak.StartColor = color;
  // The same colour at zero alpha, so the tail fades without changing hue.
  streak.EndColor = Color(color.r, color.g, color.b, 0.0f);
  streak.SetEnabled(false);
  return streak;
}

}  // namespace

void AddTo(ZNV::PrototypeTemplate::TutoWindow& window) {
  Engine::Transform& root = window.GetTransform();
  // The caption over the pitch, under the level header, clear of the goalkeeper at the foot of the screen.
  if (Engine::Transform* caption = root.Find("Caption")) {
    Engine::RectTransform& rect = Engine::RectTransform::Of(caption->GetGameObject());
    rect.SetAnchors({0.5f, 0.62f}, {0.5f, 0.62f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    if (auto* label = caption->GetGameObject().GetComponentInChildren<Engine::Text>()) {
      label->SetText(Caption);
    }
  }

  // A fingertip: a dark halo under a white pad, sweeping across the middle of the pitch.
  Engine::RectTransform& hand = AddRect(root, "Fingertip", {0.5f, 0.45f}, {0.0f, 0.0f}, {130.0f, 130.0f});
  // Half the side of 130, as 42 is half the pad's 84; resize each pair together.
  Fill(hand, Color::FromBytes(30, 34, 58, 110), 65.0f);
  // A child of the hand, so it moves along with the halo.
  Engine::RectTransform& pad =
      AddRect(hand.GetTransform(), "Pad", {0.5f, 0.5f}, {0.0f, 0.0f}, {84.0f, 84.0f});
  Fill(pad, Color::White(), 42.0f);

  GameObject& streaks = GameObject::Create("DragTrail");
  streaks.SetLayer(Engine::Layers::NameToLayer(Layer));
  streaks.GetTransform().SetParent(&root, false);
  // Wider than the line by (50 - 32) / 2 = 9 on each side, which leaves a dark edge around the
  // white.
  Engine::TrailRenderer& outline =
      Streak(streaks.GetTransform(), "Outline", 50.0f, Color::FromBytes(30, 34, 58, 130));
  Engine::TrailRenderer& line = Streak(streaks.GetTransform(), "Line", 32.0f, Color::White());
  auto& trail = streaks.AddComponent<ZNV::PrototypeTemplate::TutoTrailUI>();
  trail.Wire(outline, line);
  trail.Follow(hand);

  hand.GetGameObject().AddComponent<ZNV::PrototypeTemplate::TutoSwerveUI>().Wire(hand, trail);
  if (Engine::Camera* camera = window.GetCamera()) {
    camera->SetCullingMask(Engine::LayerMask::FromNames({Layer}));
  }
}

}  // namespace Template::Game::Scripts::UI::DragHint
