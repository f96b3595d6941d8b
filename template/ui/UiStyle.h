// The look of the template's windows: one palette, rounded panels, bold readable labels and tinted
// buttons, and the helpers the window recipes build their trees with. Sizes are canvas units of the
// 1080 x 1920 reference screen.
#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"

namespace Engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace ZNV::PrototypeTemplate {

class ButtonUI;

namespace UiStyle {

inline constexpr Engine::Color Ink = Engine::Color::FromBytes(40, 44, 66);
inline constexpr Engine::Color Paper = Engine::Color::FromBytes(255, 250, 240);
inline constexpr Engine::Color Shade = Engine::Color::FromBytes(0, 0, 0, 110);
inline constexpr Engine::Color Dim = Engine::Color::FromBytes(16, 18, 34, 150);
inline constexpr Engine::Color HeaderBack = Engine::Color::FromBytes(30, 34, 58, 200);
inline constexpr Engine::Color Track = Engine::Color::FromBytes(70, 76, 110);
inline constexpr Engine::Color Win = Engine::Color::FromBytes(76, 196, 108);
inline constexpr Engine::Color WinDark = Engine::Color::FromBytes(40, 140, 72);
inline constexpr Engine::Color Lose = Engine::Color::FromBytes(238, 86, 86);
inline constexpr Engine::Color LoseDark = Engine::Color::FromBytes(170, 50, 56);
inline constexpr Engine::Color Gold = Engine::Color::FromBytes(255, 196, 46);
inline constexpr Engine::Color Sky = Engine::Color::FromBytes(72, 164, 255);

inline constexpr float Corner = 36.0f;
inline constexpr float TitleSize = 80.0f;
inline constexpr float BodySize = 48.0f;
inline constexpr float SmallSize = 36.0f;

// A new object under `parent` with a rectangle at `anchor` (min = max), its pivot there too, offset by
// `position` and sized `size`.
Engine::RectTransform& AddRect(Engine::Transform& parent, const std::string& name, Engine::Vector2 anchor,
                               Engine::Vector2 position, Engine::Vector2 size);
// A new object under `parent` whose rectangle covers the parent's, inset by `inset` on every side.
Engine::RectTransform& AddStretched(Engine::Transform& parent, const std::string& name, float inset = 0.0f);
// A rounded plain-colour image on `rect`'s object (ray casts pass through unless `blocks`).
Engine::Image& Fill(Engine::RectTransform& rect, const Engine::Color& color, float cornerRadius,
                    bool blocks = false);
// A rounded panel with a soft shadow below it; returns the panel's image.
Engine::Image& AddCard(Engine::Transform& parent, const std::string& name, Engine::Vector2 anchor,
                       Engine::Vector2 position, Engine::Vector2 size, const Engine::Color& color,
                       float cornerRadius = Corner);
// A label covering `parent`'s rectangle.
Engine::Text& AddLabel(Engine::Transform& parent, const std::string& text, float size,
                       const Engine::Color& color, bool bold = true,
                       Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
// A rounded button with a darker lip, a label and a hover/press tint; its ButtonUI sits on the button's
// object.
ButtonUI& AddButton(Engine::Transform& parent, const std::string& name, const std::string& label,
                    Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                    const Engine::Color& face, const Engine::Color& lip);

// Reaction badges drawn in code (a star, a burst, a heart), so the reaction sprites need no files. Each is
// painted on its first use in a run and the same sprite is returned for the rest of it.
std::shared_ptr<const Engine::Sprite> StarSprite();
std::shared_ptr<const Engine::Sprite> BurstSprite();
std::shared_ptr<const Engine::Sprite> HeartSprite();

}  // namespace UiStyle

}  // namespace ZNV::PrototypeTemplate
