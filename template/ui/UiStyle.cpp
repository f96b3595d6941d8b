/*
 * Builds small interface trees out of rectangles, plain images and labels, and draws three badge
 * sprites pixel by pixel. The composite helpers stand on the simple ones: AddCard and AddButton
 * make an outer rectangle with AddRect, then put stretched layers in it with AddStretched and
 * Fill. Layers are added from back to front. The sprite functions each hand Badge a test that
 * tells whether a point is inside the shape.
 */
#include "template/ui/UiStyle.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "template/ui/ButtonUI.h"

namespace ZNV::PrototypeTemplate::UiStyle {

namespace {

using Engine::Color;
using Engine::Vector2;

constexpr float ShadowDrop = 14.0f;
constexpr float LipHeight = 12.0f;
// Used for both sides of the texture and as the pixels per unit, so a badge is one unit wide.
constexpr int BadgePixels = 128;

// A badge texture: `inside(x, y)` (both -1..1, y up) says which pixels are filled; edges are smoothed by
// four samples per pixel.
std::shared_ptr<const Engine::Sprite> Badge(const std::string& name, const Color& color,
                                            const std::function<bool(float, float)>& inside) {
  auto texture = std::make_shared<Engine::Texture>(name, BadgePixels, BadgePixels);
  std::vector<Color> pixels(static_cast<std::size_t>(BadgePixels * BadgePixels));
  for (int y = 0; y < BadgePixels; ++y) {
    for (int x = 0; x < BadgePixels; ++x) {
      int hits = 0;
      // The samples lie at 0.25 and 0.75 of the pixel on both axes; s % 2 picks the column and s /
      // 2 the row.
      for (int s = 0; s < 4; ++s) {
        const float fx = (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2)) / BadgePixels;
        const float fy = (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2)) / BadgePixels;
        hits += inside(fx * 2.0f - 1.0f, fy * 2.0f - 1.0f) ? 1 : 0;
      }
      Color c = color;
      // Coverage goes into alpha alone: 3 hits of 4 give 0.75. The colour stays the same even in
      // empty pixels, so edges don't darken when neighbouring pixels are blended.
      c.a = static_cast<float>(hits) / 4.0f;
      // Row 0 holds the lowest y, so the pixels run from the bottom row up.
      pixels[static_cast<std::size_t>(y * BadgePixels + x)] = c;
    }
  }
  texture->SetPixels(std::move(pixels));
  auto sprite = std::make_shared<Engine::Sprite>();
  sprite->Name = name;
  sprite->SourceTexture = std::move(texture);
  sprite->PixelsPerUnit = static_cast<float>(BadgePixels);
  return sprite;
}

// Inside a star of `points` points whose tips reach `outer` and whose notches reach `inner` (straight
// edges between them).
bool InStar(float x, float y, int points, float inner, float outer) {
  const float pi = std::numbers::pi_v<float>;
  // The angle between two tips. Below, atan2 takes x first so that angle 0 points up, and the
  // added full turn keeps fmod's result from being negative.
  const float sector = 2.0f * pi / static_cast<float>(points);
  // Fold the point into the first half-sector, measured from the tip at angle 0 (straight up).
  float a = std::fmod(std::atan2(x, y) + 2.0f * pi, sector);
  // Mirrors the far half onto the near one, so a single edge has to be tested. With 5 points the
  // sector is 72 degrees, and 50 degrees becomes 22.
  if (a > sector * 0.5f) {
    a = sector - a;
  }
  const float r = std::sqrt(x * x + y * y);
  const Vector2 p{r * std::sin(a), r * std::cos(a)};
  const Vector2 tip{0.0f, outer};
  const Vector2 notch{inner * std::sin(sector * 0.5f), inner * std::cos(sector * 0.5f)};
  // Inside when on the centre's side of the edge from the tip to the notch.
  const float side = (notch.x - tip.x) * (p.y - tip.y) - (notch.y - tip.y) * (p.x - tip.x);
  // The centre gives -notch.x * outer, a negative number, so negative is the inner side. Points
  // exactly on the edge count as inside.
  return side <= 0.0f;
}

}  // namespace

Engine::RectTransform& AddRect(Engine::Transform& parent, const std::string& name, Vector2 anchor,
                               Vector2 position, Vector2 size) {
  Engine::GameObject& object = Engine::GameObject::Create(name);
  object.GetTransform().SetParent(&parent, false);
  Engine::RectTransform& rect = Engine::RectTransform::Of(object);
  rect.SetAnchors(anchor, anchor);
  // With the pivot at the anchor, position is the gap between matching edges: anchor (0.5, 1) and
  // position (0, -30) put the top edge 30 below the parent's top.
  rect.SetPivot(anchor);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

Engine::RectTransform& AddStretched(Engine::Transform& parent, const std::string& name, float inset) {
  Engine::GameObject& object = Engine::GameObject::Create(name);
  object.GetTransform().SetParent(&parent, false);
  Engine::RectTransform& rect = Engine::RectTransform::Of(object);
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // With stretched anchors the size is relative to the parent's: an inset of 7 in 600 x 60 gives
  // 586 x 46.
  rect.SetSizeDelta({-2.0f * inset, -2.0f * inset});
  return rect;
}

Engine::Image& Fill(Engine::RectTransform& rect, const Color& color, float cornerRadius, bool blocks) {
  Engine::Image& image = rect.GetGameObject().AddComponent<Engine::Image>();
  image.SetColor(color);
  image.SetCornerRadius(cornerRadius);
  image.SetRaycastTarget(blocks);
  return image;
}

Engine::Image& AddCard(Engine::Transform& parent, const std::string& name, Vector2 anchor, Vector2 position,
                       Vector2 size, const Color& color, float cornerRadius) {
  // The outer rectangle has no image itself. The face is returned, so its parent is the rectangle
  // to move when the shadow must come along.
  Engine::RectTransform& rect = AddRect(parent, name, anchor, position, size);
  Engine::RectTransform& shadow = AddStretched(rect.GetTransform(), "Shadow");
  shadow.SetAnchoredPosition({0.0f, -ShadowDrop});
  Fill(shadow, Shade, cornerRadius);
  Engine::RectTransform& face = AddStretched(rect.GetTransform(), "Face");
  return Fill(face, color, cornerRadius, true);
}

Engine::Text& AddLabel(Engine::Transform& parent, const std::string& text, float size, const Color& color,
                       bool bold, Engine::TextAnchor alignment) {
  Engine::RectTransform& rect = AddStretched(parent, "Label");
  Engine::Text& label = rect.GetGameObject().AddComponent<Engine::Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetBold(bold);
  label.SetAlignment(alignment);
  // Lets touches through to the graphic under the text.
  label.SetRaycastTarget(false);
  return label;
}

ButtonUI& AddButton(Engine::Transform& parent, const std::string& name, const std::string& label,
                    Vector2 anchor, Vector2 position, Vector2 size, const Color& face, const Color& lip) {
  Engine::RectTransform& rect = AddRect(parent, name, anchor, position, size);
  Engine::RectTransform& lipRect = AddStretched(rect.GetTransform(), "Lip");
  lipRect.SetAnchoredPosition({0.0f, -LipHeight});
  // Half the height as radius gives fully round ends: 75 for a button 150 high.
  Fill(lipRect, lip, size.y * 0.5f);
  Engine::RectTransform& faceRect = AddStretched(rect.GetTransform(), "Face");
  // The face is the one layer that blocks ray casts; the lip and the label let them pass.
  Engine::Image& faceImage = Fill(faceRect, face, size.y * 0.5f, true);
  AddLabel(faceRect.GetTransform(), label, BodySize, Color::White());
  Engine::Button& button = rect.GetGameObject().AddComponent<Engine::Button>();
  button.SetTargetGraphic(&faceImage);
  ButtonUI& ui = rect.GetGameObject().AddComponent<ButtonUI>();
  ui.Wire(rect, button);
  return ui;
}

std::shared_ptr<const Engine::Sprite> StarSprite() {
  return Badge("ReactionStar", Gold, [](float x, float y) { return InStar(x, y, 5, 0.42f, 0.98f); });
}

std::shared_ptr<const Engine::Sprite> BurstSprite() {
  return Badge("ReactionBurst", Color::FromBytes(255, 128, 64),
               [](float x, float y) { return InStar(x, y, 12, 0.7f, 0.98f); });
}

std::shared_ptr<const Engine::Sprite> HeartSprite() {
  return Badge("ReactionHeart", Lose, [](float x, float y) {
    // The classic implicit heart curve, scaled to fill the badge.
    const float u = x * 1.25f;
    // The shift puts the heart's lower tip on the badge's lower edge: y = -1 gives v = -1.
    const float v = y * 1.25f + 0.25f;
    const float a = u * u + v * v - 1.0f;
    // On the middle line u is 0, leaving a <= 0, so v runs from -1 to 1 and the dip between the
    // lobes is at y = 0.6.
    return a * a * a - u * u * v * v * v <= 0.0f;
  });
}

}  // namespace ZNV::PrototypeTemplate::UiStyle
