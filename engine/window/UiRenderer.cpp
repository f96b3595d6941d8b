#include "engine/window/UiRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/TextureCache.h"

namespace Engine {

namespace {

constexpr const char* FontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr float FontSizes[] = {16.0f, 28.0f, 48.0f, 80.0f};

ImU32 ToImColor(const Color& c, float alpha) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(alpha, 0.0f, 1.0f)));
}

}  // namespace

UiRenderer::UiRenderer(TextureCache& textures) : _textures(textures) {
  ImGuiIO& io = ImGui::GetIO();
  const std::filesystem::path regular = std::filesystem::path(FontDir) / "DejaVuSans.ttf";
  const std::filesystem::path bold = std::filesystem::path(FontDir) / "DejaVuSans-Bold.ttf";
  if (!std::filesystem::exists(regular) || !std::filesystem::exists(bold)) {
    Log::Warning(
        "DejaVu fonts not found under /usr/share/fonts/truetype/dejavu/; UI texts use ImGui's own font");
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
  Canvas::ForceUpdateCanvases();
  std::vector<Canvas*> canvases = Canvas::RootCanvasesTopFirst();
  std::reverse(canvases.begin(), canvases.end());
  for (Canvas* canvas : canvases) {
    for (Graphic* graphic : canvas->GetComponentsInChildren<Graphic>()) {
      if (!graphic->IsDrawn()) {
        continue;
      }
      if (const auto* image = dynamic_cast<const Image*>(graphic)) {
        DrawImage(list, *image);
      } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
        DrawText(list, *text);
      }
    }
  }
}

void UiRenderer::DrawImage(ImDrawList& list, const Image& image) {
  const Rect r = image.GetRectTransform().ScreenRect();
  const float start = image.FillStart();
  const float end = image.FillEnd();
  if (end <= start || r.width <= 0.0f || r.height <= 0.0f) {
    return;
  }
  const ImVec2 topLeft((r.x + start * r.width) * _sx, (_height - r.YMax()) * _sy);
  const ImVec2 bottomRight((r.x + end * r.width) * _sx, (_height - r.y) * _sy);
  const ImU32 colour = ToImColor(image.GetColor(), image.DrawnAlpha());
  if (const auto& sprite = image.GetSprite(); sprite != nullptr && sprite->SourceTexture != nullptr) {
    if (const unsigned texture = _textures.Get(sprite->SourceTexture); texture != 0) {
      // Textures are stored bottom row first.
      list.AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)), topLeft, bottomRight,
                    ImVec2(start, 1.0f), ImVec2(end, 0.0f), colour);
      return;
    }
  }
  list.AddRectFilled(topLeft, bottomRight, colour);
}

void UiRenderer::DrawText(ImDrawList& list, const Text& text) {
  if (text.GetText().empty()) {
    return;
  }
  const RectTransform& rect = text.GetRectTransform();
  const Rect r = rect.ScreenRect();
  const float pixels = text.FontSize() * std::abs(rect.ScreenScale().y);
  if (pixels < 1.0f) {
    return;
  }
  ImFont* font = Pick(pixels, text.Bold());
  const std::string& s = text.GetText();
  const ImVec2 size = font->CalcTextSizeA(pixels * _sy, FLT_MAX, 0.0f, s.data(), s.data() + s.size());
  const int anchor = static_cast<int>(text.Alignment());
  const int column = anchor % 3;
  const int row = anchor / 3;
  // In pixels with y down from the top of the screen.
  const float left = r.x + (r.width - size.x / _sx) * static_cast<float>(column) * 0.5f;
  const float top = (_height - r.YMax()) + (r.height - size.y / _sy) * static_cast<float>(row) * 0.5f;
  list.AddText(font, pixels * _sy, ImVec2(left * _sx, top * _sy),
               ToImColor(text.GetColor(), text.DrawnAlpha()), s.data(), s.data() + s.size());
}

}  // namespace Engine
