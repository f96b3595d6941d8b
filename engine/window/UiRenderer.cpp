/*
 * Walks the canvases from the bottom up and turns their images, texts, lines and trails into ImGui
 * draw commands. Model positions are pixels with y up; each draw method flips y with _height and
 * scales by _sx and _sy into ImGui's points, so SetScreen has to come before Draw. Lines and
 * trails both fill the shared _ribbon buffer, which DrawRibbon then turns into triangles. The
 * fonts are loaded once in the constructor, which needs an ImGui context.
 */
#include "engine/window/UiRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ScreenPlacement.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/FontAtlas.h"
#include "engine/window/TextureCache.h"

namespace Engine {

namespace {

// Must stay in ascending order: Pick takes the first size that is large enough.
constexpr float FontSizes[] = {16.0f, 28.0f, 48.0f, 80.0f};

// The colour's own alpha is not read; callers pass the alpha they want, clamped here to 0 to 1.
ImU32 ToImColor(const Color& c, float alpha) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(alpha, 0.0f, 1.0f)));
}

// A ribbon's colour: its own times the material's colour, faded by the canvas groups above it.
Color RibbonTint(const Renderer& renderer, const Color& c, float alpha) {
  Color tint = Color::White();
  if (const auto& material = renderer.SharedMaterial();
      material != nullptr && material->HasProperty("_Color")) {
    tint = material->GetColor("_Color");
  }
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
}

}  // namespace

UiRenderer::UiRenderer(TextureCache& textures) : _textures(textures) {
  ImGuiIO& io = ImGui::GetIO();
  const std::filesystem::path assets = Assets::Root();
  const std::filesystem::path regular = FontAtlas::Default(assets);
  const std::filesystem::path bold = FontAtlas::Default(assets, true);
  // One missing file is enough to send both styles to the fallback. Each list still gets an entry,
  // because Pick calls back() on it.
  if (!std::filesystem::exists(regular) || !std::filesystem::exists(bold)) {
    Log::Warning("No UI font: neither fonts/Default.ttf under " + assets.string() +
                 " nor DejaVu Sans; UI texts use ImGui's own font");
    ImFont* fallback = io.Fonts->AddFontDefault();
    _regular.push_back({13.0f, fallback});
    _bold.push_back({13.0f, fallback});
    return;
  }
  // The first font added is ImGui's default: the debug console's.
  io.Fonts->AddFontFromFileTTF(regular.c_str(), 16.0f, nullptr, io.Fonts->GetGlyphRangesDefault());
  for (float size : FontSizes) {
    _regular.push_back({size, io.Fonts->AddFontFromFileTTF(regular.c_str(), size, nullptr,
                                                           io.Fonts->GetGlyphRangesDefault())});
    _bold.push_back(
        {size, io.Fonts->AddFontFromFileTTF(bold.c_str(), size, nullptr, io.Fonts->GetGlyphRangesDefault())});
  }
}

UiRenderer::~UiRenderer() = default;

// With the sizes above, 30 pixels picks the 48 font and 100 pixels picks the 80 one, scaled up.
ImFont* UiRenderer::Pick(float pixels, bool bold) const {
  const std::vector<SizedFont>& fonts = bold ? _bold : _regular;
  // The smallest font at least as large, drawn scaled down; the largest when none is.
  for (const SizedFont& f : fonts) {
    if (f.Pixels >= pixels) {
      return f.Font;
    }
  }
  return fonts.back().Font;
}

void UiRenderer::SetScreen(float pointsPerPixelX, float pointsPerPixelY, float screenHeight) {
  _sx = pointsPerPixelX;
  _sy = pointsPerPixelY;
  _height = screenHeight;
}

void UiRenderer::Draw(ImDrawList& list) {
  // Buffers kept from frame to frame: a still UI draws without allocating.
  Canvas::ForceUpdateCanvases(_groups);
  Canvas::RootCanvasesTopFirst(_canvases);
  // ImGui paints in the order of the list, so the topmost canvas has to be added last to cover the
  // others.
  std::reverse(_canvases.begin(), _canvases.end());
  for (const Canvas* canvas : _canvases) {
    _components.clear();
    canvas->GetGameObject().GetComponentsInChildren(_components);
    for (Component* component : _components) {
      if (const auto* graphic = dynamic_cast<const Graphic*>(component)) {
        if (!graphic->IsDrawn()) {
          continue;
        }
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
          DrawImage(list, *image);
        } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
          DrawText(list, *text);
        }
        continue;
      }
      const auto* renderer = dynamic_cast<const Renderer*>(component);
      if (renderer == nullptr || !renderer->IsVisible()) {
        continue;
      }
      const ScreenPlacement* placement = ScreenPlacement::Of(renderer->GetGameObject());
      // Lines and trails without a screen placement are not part of the UI and are skipped.
      if (placement == nullptr) {
        continue;
      }
      if (const auto* line = dynamic_cast<const LineRenderer*>(renderer)) {
        DrawLine(list, *line, *placement);
      } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(renderer)) {
        DrawTrail(list, *trail, *placement);
      }
    }
  }
}

// The fill cuts a slice out of the width: a rect at x 100, 200 wide, with fill 0 to 0.25 covers x
// 100 to 150. An empty slice or rect draws nothing.
void UiRenderer::DrawImage(ImDrawList& list, const Image& image) {
  const Rect r = image.GetRectTransform().ScreenRect();
  const float start = image.FillStart();
  const float end = image.FillEnd();
  if (end <= start || r.width <= 0.0f || r.height <= 0.0f) {
    return;
  }
  // The rect's upper edge, YMax, becomes the smaller y once flipped: at height 1000, a YMax of 900
  // lands 100 pixels from the top.
  const ImVec2 topLeft((r.x + start * r.width) * _sx, (_height - r.YMax()) * _sy);
  const ImVec2 bottomRight((r.x + end * r.width) * _sx, (_height - r.y) * _sy);
  const Color drawn = image.DrawnColor();
  const ImU32 colour = ToImColor(drawn, drawn.a);
  // Never more than half the shorter side, or ImGui draws nothing sensible.
  const float scale = std::abs(image.GetRectTransform().ScreenScale().y) * _sy;
  const float rounding = std::min(image.CornerRadius() * scale,
                                  0.5f * std::min(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y));
  if (const auto& sprite = image.GetSprite(); sprite != nullptr && sprite->SourceTexture != nullptr) {
    // Without a usable texture the image falls through to a plain rectangle in its colour.
    if (const unsigned texture = _textures.Get(sprite->SourceTexture); texture != 0) {
      // Textures are stored bottom row first.
      list.AddImageRounded(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)), topLeft,
                           bottomRight, ImVec2(start, 1.0f), ImVec2(end, 0.0f), colour, rounding);
      return;
    }
  }
  list.AddRectFilled(topLeft, bottomRight, colour, rounding);
}

void UiRenderer::DrawText(ImDrawList& list, const Text& text) {
  if (text.GetText().empty()) {
    return;
  }
  const RectTransform& rect = text.GetRectTransform();
  const Rect r = rect.ScreenRect();
  // The font is chosen by its size in real pixels, but measured and drawn in points, hence the
  // factor _sy in the later calls.
  const float pixels = text.FontSize() * std::abs(rect.ScreenScale().y);
  if (pixels < 1.0f) {
    return;
  }
  ImFont* font = Pick(pixels, text.Bold());
  const std::string& s = text.GetText();
  // FLT_MAX and the wrap width 0 mean that lines are neither cut nor wrapped, so long text may run
  // out of its rect.
  const ImVec2 size = font->CalcTextSizeA(pixels * _sy, FLT_MAX, 0.0f, s.data(), s.data() + s.size());
  // The alignment counts row by row from the top left: 5 is column 2, row 1, which is right and
  // middle. Half the column or row is the share of the spare room put before the text: 80 pixels
  // of text in a 200 pixel rect at column 2 starts 120 in.
  const int anchor = static_cast<int>(text.Alignment());
  const int column = anchor % 3;
  const int row = anchor / 3;
  // In pixels with y down from the top of the screen.
  const float left = r.x + (r.width - size.x / _sx) * static_cast<float>(column) * 0.5f;
  const float top = (_height - r.YMax()) + (r.height - size.y / _sy) * static_cast<float>(row) * 0.5f;
  const Color drawn = text.DrawnColor();
  list.AddText(font, pixels * _sy, ImVec2(left * _sx, top * _sy), ToImColor(drawn, drawn.a), s.data(),
               s.data() + s.size());
}

void UiRenderer::DrawLine(ImDrawList& list, const LineRenderer& line, const ScreenPlacement& placement) {
  const std::vector<Vector3>& positions = line.Positions();
  // A loop repeats the first point at the end, reached through the modulo below: 4 points give 5,
  // with t at 0, 0.25, 0.5, 0.75 and 1.
  const std::size_t count = positions.size() + (line.Loop && !positions.empty() ? 1 : 0);
  // Counting at least 2 points keeps the divisor for t from being 0 when there is a single one.
  const float last = static_cast<float>(std::max<std::size_t>(count, 2) - 1);
  const float pixels = placement.PixelsPerUnit();
  const float alpha = GroupState::Of(line.GetGameObject()).Alpha;
  _ribbon.clear();
  for (std::size_t i = 0; i < count; ++i) {
    const Vector3& p = positions[i % positions.size()];
    const float t = static_cast<float>(i) / last;
    // World-space points are taken as screen pixels as they are; local ones go through the
    // placement. The width is scaled by the pixels per unit in both cases.
    _ribbon.push_back({line.UseWorldSpace ? Vector2{p.x, p.y} : placement.LocalToScreen({p.x, p.y}),
                       (line.StartWidth + (line.EndWidth - line.StartWidth) * t) * pixels,
                       RibbonTint(line, Color::Lerp(line.StartColor, line.EndColor, t), alpha)});
  }
  DrawRibbon(list);
}

void UiRenderer::DrawTrail(ImDrawList& list, const TrailRenderer& trail, const ScreenPlacement& placement) {
  const float pixels = placement.PixelsPerUnit();
  const float alpha = GroupState::Of(trail.GetGameObject()).Alpha;
  const double now = Time::GameTimeAsDouble();
  // Age runs from 0 at the head to 1 at the end of the trail's life, and blends both width and
  // colour. Positions are used directly as screen pixels.
  const auto point = [&](const Vector3& p, float age) {
    const float a = std::clamp(age, 0.0f, 1.0f);
    return RibbonPoint{{p.x, p.y},
                       (trail.StartWidth + (trail.EndWidth - trail.StartWidth) * a) * pixels,
                       RibbonTint(trail, Color::Lerp(trail.StartColor, trail.EndColor, a), alpha)};
  };
  // From where the element is drawn now (the trail's start) back to the oldest point (its end).
  _ribbon.clear();
  _ribbon.push_back(point(trail.Head(), 0.0f));
  // Walks the points backwards, newest first, so the ribbon continues from the head. With a Time
  // of 2, a point born 0.5 ago has age 0.25; a Time of 0 counts as fully aged and avoids the
  // division.
  for (auto it = trail.Points().rbegin(); it != trail.Points().rend(); ++it) {
    _ribbon.push_back(
        point(it->Position, trail.Time > 0.0f ? static_cast<float>((now - it->BornAt) / trail.Time) : 1.0f));
  }
  DrawRibbon(list);
}

void UiRenderer::DrawRibbon(ImDrawList& list) {
  const std::size_t n = _ribbon.size();
  if (n < 2) {
    return;
  }
  // Triangles in this list sample the font atlas; its white pixel leaves the vertex colours
  // unchanged.
  const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
  // In ImGui's coordinates (points, y down): each point's two edges across the ribbon.
  const auto edges = [&](std::size_t i) {
    // The direction at a point runs from its previous to its next neighbour, which splits the bend
    // at a corner. The ends have one neighbour and use themselves as the other: of 3 points, point
    // 0 uses 0 and 1, point 1 uses 0 and 2.
    const Vector2 along =
        (_ribbon[std::min(i + 1, n - 1)].Position - _ribbon[i > 0 ? i - 1 : 0].Position).Normalized();
    // The sideways step is taken in pixels, before the flip and scaling, so it stays square to the
    // ribbon even if _sx and _sy differ.
    const Vector2 side = Vector2{-along.y, along.x} * (_ribbon[i].Width * 0.5f);
    const Vector2 a = _ribbon[i].Position - side;
    const Vector2 b = _ribbon[i].Position + side;
    return std::pair<ImVec2, ImVec2>{ImVec2(a.x * _sx, (_height - a.y) * _sy),
                                     ImVec2(b.x * _sx, (_height - b.y) * _sy)};
  };
  // Each segment starts on the edge pair that ended the one before, so no gap opens at the joints.
  auto [left, right] = edges(0);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const auto [nextLeft, nextRight] = edges(i + 1);
    const ImU32 a = ToImColor(_ribbon[i].Tint, _ribbon[i].Tint.a);
    const ImU32 b = ToImColor(_ribbon[i + 1].Tint, _ribbon[i + 1].Tint.a);
    // The reserved 6 indices and 4 vertices must match exactly what is written below.
    list.PrimReserve(6, 4);
    // Read after PrimReserve, which may restart the numbering, and before the writes, which
    // advance it.
    const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    list.PrimWriteVtx(left, uv, a);
    list.PrimWriteVtx(right, uv, a);
    list.PrimWriteVtx(nextRight, uv, b);
    list.PrimWriteVtx(nextLeft, uv, b);
    // Two triangles, left, right, nextRight and left, nextRight, nextLeft, make up the segment.
    for (const int k : {0, 1, 2, 0, 2, 3}) {
      list.PrimWriteIdx(static_cast<ImDrawIdx>(base + k));
    }
    left = nextLeft;
    right = nextRight;
  }
}

}  // namespace Engine
