/*
 * Builds a one-column screen from scene objects under a canvas. The constructor makes the event
 * system, canvas, background and title; after that each input, button or log view asks Row for its
 * place, and Row moves the shared cursor _nextTop down. The order of calls is therefore the order
 * on screen, and the log view has to come last because it takes the height that is left.
 */
#include "samples/sample_ui/SampleScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "samples/sample_ui/LogView.h"

namespace ZNV::Kit::Samples {

namespace {

using namespace Engine;

constexpr float ColumnWidth = 920.0f;
constexpr float RowHeight = 96.0f;
constexpr float RowGap = 18.0f;
constexpr float TopMargin = 60.0f;

const Color Background = Color::FromBytes(36, 40, 52);
const Color InputColor = Color::FromBytes(236, 238, 244);
const Color ButtonColor = Color::FromBytes(64, 132, 214);
const Color LogColor = Color::FromBytes(20, 22, 30);

// Anchoring to opposite corners with no extra size makes the object fill its parent; a later size
// delta is relative to the parent's size.
RectTransform& Stretch(GameObject& object, Transform& parent) {
  object.GetTransform().SetParent(&parent, false);
  RectTransform& rect = RectTransform::Of(object);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  return rect;
}

Text& AddLabel(Transform& parent, const std::string& text, float size, const Color& color,
               TextAnchor alignment, Vector2 inset = {24, 0}) {
  GameObject& object = GameObject::Create("Label");
  RectTransform& rect = Stretch(object, parent);
  // The negative delta shrinks the label by the inset on both sides: 24 in a 920 wide row leaves
  // 872.
  rect.SetSizeDelta({-2.0f * inset.x, -2.0f * inset.y});
  Text& label = object.AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetAlignment(alignment);
  // The label covers its whole row, so as a raycast target it could take the clicks meant for the
  // button or input under it.
  label.SetRaycastTarget(false);
  return label;
}

}  // namespace

SampleScreen::SampleScreen(const std::string& title) {
  GameObject::Create("EventSystem").AddComponent<EventSystem>();
  GameObject& canvas = GameObject::Create("Canvas");
  canvas.AddComponent<Canvas>();
  _canvas = &canvas.GetTransform();
  GameObject& background = GameObject::Create("Background");
  Stretch(background, *_canvas);
  Image& image = background.AddComponent<Image>();
  image.SetColor(Background);
  image.SetRaycastTarget(false);
  _nextTop = TopMargin;
  AddLabel(Row("Title", RowHeight), title, 56.0f, Color::White(), TextAnchor::MiddleCenter).SetBold(true);
}

Transform& SampleScreen::Row(const std::string& name, float height) {
  GameObject& object = GameObject::Create(name);
  object.GetTransform().SetParent(_canvas, false);
  RectTransform& rect = RectTransform::Of(object);
  // Anchor and pivot both sit at the top centre, so the position is the distance of the row's top
  // edge from the top of the canvas, negative because y points up.
  rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  rect.SetPivot({0.5f, 1.0f});
  rect.SetAnchoredPosition({0.0f, -_nextTop});
  rect.SetSizeDelta({ColumnWidth, height});
  // The title starts at 60 and is 96 high, so the next row starts at 60 + 96 + 18 = 174.
  _nextTop += height + RowGap;
  return object.GetTransform();
}

InputField& SampleScreen::AddInput(const std::string& placeholder) {
  Transform& row = Row(placeholder, RowHeight);
  row.GetGameObject().AddComponent<Image>().SetColor(InputColor);
  // The text is made before the field, which needs it to show what is typed.
  Text& text = AddLabel(row, "", 40.0f, Color::FromBytes(30, 30, 36), TextAnchor::MiddleLeft);
  InputField& field = row.GetGameObject().AddComponent<InputField>();
  field.SetTextComponent(&text);
  field.SetPlaceholder(placeholder);
  field.SetText("");
  return field;
}

void SampleScreen::AddButton(const std::string& label, std::function<void()> onClick) {
  Transform& row = Row(label, RowHeight);
  row.GetGameObject().AddComponent<Image>().SetColor(ButtonColor);
  AddLabel(row, label, 44.0f, Color::White(), TextAnchor::MiddleCenter);
  row.GetGameObject().AddComponent<Button>().AddListener(std::move(onClick));
}

void SampleScreen::AddLogView() {
  // Leaves the same margin below as above. With a title and nine rows _nextTop is 60 + 10 * 114 =
  // 1200, so the log gets 660. Sixteen rows, title included, would make the height negative.
  const float height = 1920.0f - _nextTop - TopMargin;
  Transform& row = Row("Log", height);
  Image& panel = row.GetGameObject().AddComponent<Image>();
  panel.SetColor(LogColor);
  panel.SetRaycastTarget(false);
  Text& text = AddLabel(row, "", 28.0f, Color::FromBytes(200, 220, 200), TextAnchor::UpperLeft, {20, 16});
  row.GetGameObject().AddComponent<LogView>(text);
}

}  // namespace ZNV::Kit::Samples
