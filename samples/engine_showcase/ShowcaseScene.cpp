#include "samples/engine_showcase/ShowcaseScene.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DebugConsole.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace Showcase {

namespace {

using namespace Engine;

RectTransform& Element(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                       Vector2 position, Vector2 size) {
  GameObject& object = GameObject::Create(name);
  object.GetTransform().SetParent(&parent, false);
  RectTransform& rect = RectTransform::Of(object);
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

Text& Label(const std::string& name, Transform& parent, const std::string& text, float size, Color color) {
  RectTransform& rect = Element(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Text& label = rect.GetGameObject().AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetRaycastTarget(false);
  return label;
}

// The scene's own behaviour: counts presses, and keeps the debug console's options while it lives.
class ShowcaseDirector final : public Behaviour {
 public:
  void Bind(Text& counter, CanvasGroup& panel, Image& bar) {
    _counter = Ref<Text>(counter);
    _panel = Ref<CanvasGroup>(panel);
    _bar = Ref<Image>(bar);
  }
  void Press() {
    ++_presses;
    if (Text* counter = _counter.Get()) {
      counter->SetText("Pressed " + std::to_string(_presses) + (_presses == 1 ? " time" : " times"));
    }
    Log::Info("engine_showcase: button pressed " + std::to_string(_presses) + " time(s)");
    if (Image* bar = _bar.Get()) {
      Tweens::Complete(*bar);
      Tweens::FillAmount(*bar, static_cast<float>(_presses % 5 + 1) / 5.0f, 0.3f).SetEase(Ease::OutBounce);
    }
  }

 protected:
  void Start() override {
    _options->AddAction("Showcase", "Press the button", 0, [this] { Press(); });
    _options->AddAction("Showcase", "Fade the panel", 1, [this] {
      if (CanvasGroup* panel = _panel.Get()) {
        Tweens::Kill(*panel);
        Tweens::Fade(*panel, panel->Alpha() > 0.5f ? 0.4f : 1.0f, 0.25f);
      }
    });
    _options->AddAction("Application", "Quit", 100, [] { Application::Quit(); });
    DebugConsole::Instance().AddOptionContainer(_options);
  }
  void OnDestroy() override { DebugConsole::Instance().RemoveOptionContainer(_options); }

 private:
  std::shared_ptr<DebugOptionContainer> _options = std::make_shared<DebugOptionContainer>();
  Ref<Text> _counter;
  Ref<CanvasGroup> _panel;
  Ref<Image> _bar;
  int _presses = 0;
};

}  // namespace

void Build() {
  GameObject& director = GameObject::Create("Showcase");
  ShowcaseDirector& showcase = director.AddComponent<ShowcaseDirector>();
  GameObject::Create("EventSystem").AddComponent<EventSystem>();

  Canvas& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();
  Transform& root = canvas.GetTransform();
  Label("Title", Element("TitleBar", root, {0, 1}, {1, 1}, {0, -120}, {0, 160}).GetTransform(),
        "Engine showcase", 72.0f, Color::White())
      .SetBold(true);

  // The panel slides up from below the screen.
  RectTransform& panel = Element("Panel", root, {0.5f, 0}, {0.5f, 0}, {0, -400}, {900, 360});
  Tweens::AnchorPosY(panel, 260.0f, PanelSlideSeconds).SetEase(Ease::OutBack);
  Image& background = panel.GetGameObject().AddComponent<Image>();
  background.SetColor(PanelColor);
  CanvasGroup& group = panel.GetGameObject().AddComponent<CanvasGroup>();
  Text& counter =
      Label("Counter",
            Element("CounterArea", panel.GetTransform(), {0, 1}, {1, 1}, {0, -70}, {0, 100}).GetTransform(),
            "Press the button", 48.0f, Color::FromBytes(40, 30, 20));

  RectTransform& row = Element("Buttons", panel.GetTransform(), {0, 0}, {1, 0}, {0, 110}, {-80, 140});
  row.GetGameObject().AddComponent<HorizontalLayoutGroup>().SetSpacing(40);
  RectTransform& buttonRect = Element("PressButton", row.GetTransform(), {0, 0}, {0, 0}, {0, 0}, {400, 140});
  buttonRect.GetGameObject().AddComponent<Image>().SetColor(Color::FromBytes(60, 120, 200));
  Button& button = buttonRect.GetGameObject().AddComponent<Button>();
  Label("Label", buttonRect.GetTransform(), "Press me", 56.0f, Color::White());
  RectTransform& barRect = Element("Bar", row.GetTransform(), {0, 0}, {0, 0}, {0, 0}, {380, 40});
  Image& bar = barRect.GetGameObject().AddComponent<Image>();
  bar.SetColor(Color::FromBytes(80, 200, 120));
  bar.SetFillMethod(Image::FillMethod::Horizontal);
  bar.SetFillAmount(0.2f);

  showcase.Bind(counter, group, bar);
  button.AddListener([&showcase] { showcase.Press(); });
}

}  // namespace Showcase
