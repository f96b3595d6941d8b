#include "template/ui/UiStyle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/run/RunModules.h"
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
constexpr int BadgePixels = 128;
// Four samples per pixel, two a row and two a column.
constexpr int BadgeSamples = 2 * BadgePixels;

// Where sample `i` of a row or a column lies, -1..1 (y up): a quarter and three quarters into its pixel.
float SamplePosition(int i) {
  const float f = (static_cast<float>(i / 2) + 0.25f + 0.5f * static_cast<float>(i % 2)) / BadgePixels;
  return f * 2.0f - 1.0f;
}

using SampleRow = std::array<std::uint8_t, BadgeSamples>;
using SamplePositions = std::array<float, BadgeSamples>;

// A badge shape as the painter asks for it: which samples of the sample row at height `y` are inside (1)
// or not (0); `xs` are the samples' positions across the row.
using ShapeRow = std::function<void(float y, const SamplePositions& xs, SampleRow& inside)>;

// A badge texture in `color`, its alpha the share of a pixel's four samples inside the shape.
std::shared_ptr<const Engine::Sprite> Badge(const std::string& name, const Color& color,
                                            const ShapeRow& shape) {
  SamplePositions xs{};
  for (int i = 0; i < BadgeSamples; ++i) {
    xs[static_cast<std::size_t>(i)] = SamplePosition(i);
  }
  std::vector<Color> pixels(static_cast<std::size_t>(BadgePixels * BadgePixels), color);
  SampleRow lower{};
  SampleRow upper{};
  for (int y = 0; y < BadgePixels; ++y) {
    shape(xs[static_cast<std::size_t>(2 * y)], xs, lower);
    shape(xs[static_cast<std::size_t>(2 * y + 1)], xs, upper);
    Color* row = &pixels[static_cast<std::size_t>(y * BadgePixels)];
    for (std::size_t x = 0; x < static_cast<std::size_t>(BadgePixels); ++x) {
      const int hits = lower[2 * x] + lower[2 * x + 1] + upper[2 * x] + upper[2 * x + 1];
      row[x].a = static_cast<float>(hits) / 4.0f;
    }
  }
  auto texture = std::make_shared<Engine::Texture>(name, BadgePixels, BadgePixels);
  texture->SetPixels(std::move(pixels));
  auto sprite = std::make_shared<Engine::Sprite>();
  sprite->Name = name;
  sprite->SourceTexture = std::move(texture);
  sprite->PixelsPerUnit = static_cast<float>(BadgePixels);
  return sprite;
}

// A star of `points` points whose tips reach `outer` (the first straight up) and whose notches reach
// `inner`, straight edges between them. Its outline is crossed by each sample row a few times, so a row is
// filled between its crossings rather than each sample tested against the outline.
ShapeRow Star(int points, float inner, float outer) {
  const float pi = std::numbers::pi_v<float>;
  const float half = pi / static_cast<float>(points);
  std::vector<Vector2> outline;
  for (int i = 0; i < 2 * points; ++i) {
    const float angle = half * static_cast<float>(i);
    const float radius = i % 2 == 0 ? outer : inner;
    outline.push_back({radius * std::sin(angle), radius * std::cos(angle)});
  }
  return [outline = std::move(outline)](float y, const SamplePositions& xs, SampleRow& inside) {
    std::vector<float> crossings;
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const Vector2 a = outline[i];
      const Vector2 b = outline[(i + 1) % outline.size()];
      // Half-open in y, so a row through a corner counts the corner once.
      if ((a.y <= y) != (b.y <= y)) {
        crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    // A sample is inside when an odd number of crossings lie at or left of it: fill from each crossing to
    // the next.
    auto from = xs.begin();
    std::uint8_t state = 0;
    for (const float crossing : crossings) {
      const auto to = std::lower_bound(from, xs.end(), crossing);
      std::fill(inside.begin() + (from - xs.begin()), inside.begin() + (to - xs.begin()), state);
      from = to;
      state ^= 1;
    }
    std::fill(inside.begin() + (from - xs.begin()), inside.end(), state);
  };
}

// The classic implicit heart curve, scaled to fill the badge.
void HeartRow(float y, const SamplePositions& xs, SampleRow& inside) {
  const float v = y * 1.25f + 0.25f;
  for (std::size_t column = 0; column < xs.size(); ++column) {
    const float u = xs[column] * 1.25f;
    const float a = u * u + v * v - 1.0f;
    inside[column] = a * a * a - u * u * v * v * v <= 0.0f ? 1 : 0;
  }
}

// The badges of the current run, each painted on first use and shared by every image that shows it.
struct Badges {
  std::shared_ptr<const Engine::Sprite> Star;
  std::shared_ptr<const Engine::Sprite> Burst;
  std::shared_ptr<const Engine::Sprite> Heart;
};

using BadgeSlot = std::shared_ptr<const Engine::Sprite> Badges::*;

std::shared_ptr<const Engine::Sprite> RunBadge(
    BadgeSlot slot, const std::function<std::shared_ptr<const Engine::Sprite>()>& paint) {
  Engine::RunModules* run = Engine::RunModules::CurrentOrNull();
  if (run == nullptr) {
    return paint();
  }
  std::shared_ptr<const Engine::Sprite>& badge = run->Get<Badges>().*slot;
  if (!badge) {
    badge = paint();
  }
  return badge;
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
  return RunBadge(&Badges::Star, [] { return Badge("ReactionStar", Gold, Star(5, 0.42f, 0.98f)); });
}

std::shared_ptr<const Engine::Sprite> BurstSprite() {
  return RunBadge(&Badges::Burst, [] {
    return Badge("ReactionBurst", Color::FromBytes(255, 128, 64), Star(12, 0.7f, 0.98f));
  });
}

std::shared_ptr<const Engine::Sprite> HeartSprite() {
  return RunBadge(&Badges::Heart, [] { return Badge("ReactionHeart", Lose, &HeartRow); });
}

}  // namespace ZNV::PrototypeTemplate::UiStyle
