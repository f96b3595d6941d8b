/*
 * Builds the windows and two small prefabs entirely in code. A Make function calls Build, which
 * creates the root and runs a fill function; that function adds the visible tree with the UiStyle
 * helpers and passes the finished parts to the window's Wire. Siblings are added from back to
 * front, and positions are offsets from the anchor given with them.
 */
#include "template/ui/WindowPrefabs.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BallProgressBar.h"
#include "game/ui/ScoreText.h"
#include "game/ui/ScoringCanvas.h"
#include "game/ui/UIBall.h"
#include "game/ui/UICounter.h"
#include "template/ui/ButtonUI.h"
#include "template/ui/CurrencyUI.h"
#include "template/ui/CurrencyWindow.h"
#include "template/ui/DisplayUI.h"
#include "template/ui/LevelProgressUI.h"
#include "template/ui/LevelWindow.h"
#include "template/ui/LoseWindow.h"
#include "template/ui/ProgressBarUI.h"
#include "template/ui/SafeAreaFitter.h"
#include "template/ui/TutoWindow.h"
#include "template/ui/UiStyle.h"
#include "template/ui/WinWindow.h"

namespace ZNV::PrototypeTemplate::WindowPrefabs {

namespace {

using namespace UiStyle;
using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::RectTransform;
using Engine::Transform;
using Engine::Vector2;
namespace GameUI = Template::Game::Scripts::UI;

// Anchors are fractions of the parent, with (0, 0) at its lower left. AddRect uses them as the
// pivot too.
constexpr Vector2 Top{0.5f, 1.0f};
constexpr Vector2 Centre{0.5f, 0.5f};
constexpr Vector2 Bottom{0.5f, 0.0f};

// Builds the window's root (canvas, canvas group, window component W), lets `fill` add the rest, wakes
// the tree under `parent` and returns the window.
template <typename W>
W& Build(const std::string& name, Engine::Canvas* parent, int sortOrder,
         const std::function<void(W&, Transform&)>& fill) {
  // The builder captures Build's arguments by reference, so it must not run after Build returns.
  const Engine::Prefab prefab(name, [&]() -> GameObject& {
    GameObject& root = GameObject::Create(name);
    Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
    canvas.SetSortOrder(sortOrder);
    RectTransform& rect = RectTransform::Of(root);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    Engine::CanvasGroup& group = root.AddComponent<Engine::CanvasGroup>();
    W& window = root.AddComponent<W>();
    // The canvas and group are wired before fill runs, so the window already has them while its
    // content is built.
    window.WireWindow(canvas, group);
    fill(window, root.GetTransform());
    return root;
  });
  // Without a parent canvas the window is instantiated with a null parent transform.
  GameObject& root = Engine::Instantiate(prefab, parent != nullptr ? &parent->GetTransform() : nullptr);
  return *root.GetComponent<W>();
}

Image& Circle(Transform& parent, const std::string& name, Vector2 anchor, Vector2 position, float diameter,
              const Color& color) {
  // A square with a corner radius of half its side is a circle.
  return Fill(AddRect(parent, name, anchor, position, {diameter, diameter}), color, diameter * 0.5f);
}

// A stretched image whose fill amount grows horizontally from the side named by origin.
Image& FillBar(Transform& parent, const std::string& name, float inset, const Color& color, float radius,
               Image::FillOrigin origin) {
  Image& image = Fill(AddStretched(parent, name, inset), color, radius);
  image.SetFillMethod(Image::FillMethod::Horizontal);
  image.SetFillOrigin(origin);
  return image;
}

DisplayUI& LevelBadge(Transform& parent, const std::string& name, Vector2 anchor, Vector2 position,
                      const Color& color) {
  Image& badge = Circle(parent, name, anchor, position, 120.0f, color);
  // The number stays blank until a text is set through the display.
  Engine::Text& number = AddLabel(badge.GetTransform(), "", BodySize, Color::White());
  DisplayUI& display = badge.GetGameObject().AddComponent<DisplayUI>();
  display.Wire(badge.GetRectTransform(), number);
  return display;
}

ProgressBarUI& ProgressBar(Transform& parent) {
  RectTransform& rect = AddRect(parent, "ProgressBar", Centre, {0.0f, 0.0f}, {600.0f, 60.0f});
  // The track fills from the right and the other two from the left, so they meet: at 0.3 the glow
  // takes the left 180 of 600 units and the track the right 420.
  Image& empty = FillBar(rect.GetTransform(), "Empty", 0.0f, Track, 30.0f, Image::FillOrigin::Right);
  // The same green as Win, with an alpha of 90 out of 255.
  Image& glow = FillBar(rect.GetTransform(), "Glow", 0.0f, Color::FromBytes(76, 196, 108, 90), 30.0f,
                        Image::FillOrigin::Left);
  // The inset of 7 on each side leaves a height of 60 - 14 = 46, and a radius of 23 keeps the ends
  // round.
  Image& progress = FillBar(rect.GetTransform(), "Progress", 7.0f, Win, 23.0f, Image::FillOrigin::Left);
  // Added last, so the percentage is drawn over all three fills.
  Engine::Text& percent = AddLabel(rect.GetTransform(), "0%", SmallSize, Color::White());
  ProgressBarUI& bar = rect.GetGameObject().AddComponent<ProgressBarUI>();
  bar.Wire({.Rect = &rect,
            .ProgressionImage = &progress,
            .TransparentImageFill = &glow,
            .TransparentImageEmpty = &empty,
            .ProgressionText = &percent});
  return bar;
}

// The count pops in big and settles; its events come once per pass, in the order the counter expects.
std::shared_ptr<const Engine::AnimatorController> CountController() {
  auto clip = std::make_shared<Engine::AnimationClip>("Count", 1.0f, true);
  // Pairs of time and scale: from 1.7 down to 1 at 0.25, steady until 0.8, then down to 0.4 at the
  // end. All three axes share the curve, so the text keeps its proportions.
  const Engine::AnimationCurve pop{{0.0f, 1.7f}, {0.25f, 1.0f}, {0.8f, 1.0f}, {1.0f, 0.4f}};
  clip->SetCurve("", Engine::AnimatedProperty::LocalScaleX, pop);
  clip->SetCurve("", Engine::AnimatedProperty::LocalScaleY, pop);
  clip->SetCurve("", Engine::AnimatedProperty::LocalScaleZ, pop);
  // UpdateText and CkeckStart come right at the start, while the text is still large, and Next
  // comes during the final shrink.
  clip->AddEvent(0.02f, "UpdateText").AddEvent(0.04f, "CkeckStart").AddEvent(0.96f, "Next");
  auto controller = std::make_shared<Engine::AnimatorController>("Countdown");
  controller->AddState("Count", clip);
  return controller;
}

GameUI::UICounter& Countdown(Transform& parent) {
  RectTransform& rect = AddRect(parent, "Countdown", Centre, {0.0f, 220.0f}, {900.0f, 320.0f});
  Engine::Text& text = AddLabel(rect.GetTransform(), "", 220.0f, Color::White());
  text.GetRectTransform().SetSizeDelta({0.0f, 0.0f});
  Engine::Animator& animator = rect.GetGameObject().AddComponent<Engine::Animator>();
  animator.SetController(CountController());
  // Animator and text both start disabled, so no count runs or shows until they are enabled.
  animator.SetEnabled(false);
  text.SetEnabled(false);
  GameUI::UICounter& counter = rect.GetGameObject().AddComponent<GameUI::UICounter>();
  counter.AnimController = Engine::Ref<Engine::Animator>(animator);
  counter.TextMesh = Engine::Ref<Engine::Text>(text);
  return counter;
}

GameUI::BallProgressBar& Balls(Transform& parent) {
  // The width fits three balls from UIBallPrefab: 30 padding + 3 * 76 + 2 * 24 spacing + 30 on the
  // right = 336. Change these numbers together.
  RectTransform& rect = AddRect(parent, "Balls", Top, {0.0f, -350.0f}, {336.0f, 110.0f});
  Image& frame = Fill(AddStretched(rect.GetTransform(), "Frame"), HeaderBack, 55.0f);
  // The frame starts hidden; the bar receives it through Childs below.
  frame.GetGameObject().SetActive(false);
  RectTransform& row = AddStretched(rect.GetTransform(), "Row");
  Engine::HorizontalLayoutGroup& group = row.GetGameObject().AddComponent<Engine::HorizontalLayoutGroup>();
  group.SetSpacing(24.0f);
  group.SetPaddingLeft(30.0f);
  GameUI::BallProgressBar& bar = rect.GetGameObject().AddComponent<GameUI::BallProgressBar>();
  // The row is left empty here; the bar gets the prefab for the balls and the group that lays them
  // out.
  bar.UIBallPrefab = UIBallPrefab();
  bar.Group = Engine::Ref<Engine::HorizontalLayoutGroup>(group);
  bar.Childs.emplace_back(frame.GetGameObject());
  return bar;
}

GameUI::ScoringCanvas& Reactions(Transform& parent) {
  RectTransform& layer = AddStretched(parent, "Reactions");
  GameUI::ScoringCanvas& scores = layer.GetGameObject().AddComponent<GameUI::ScoringCanvas>();
  scores.ScoreModel = ScoreTextPrefab();
  scores.ReactionSprite = {StarSprite(), BurstSprite(), HeartSprite()};
  return scores;
}

void FillLevelWindow(LevelWindow& window, Transform& root) {
  // Built first and directly under the root, so the reactions lie behind the header and may use
  // the whole screen, outside the safe area too.
  GameUI::ScoringCanvas& scores = Reactions(root);
  RectTransform& safe = AddStretched(root, "SafeArea");
  // The fitter sets only the anchors. The zero size delta from AddStretched makes the rectangle
  // match them exactly.
  safe.GetGameObject().AddComponent<SafeAreaFitter>();

  RectTransform& header = AddRect(safe.GetTransform(), "Header", Top, {0.0f, 0.0f}, {1000.0f, 230.0f});
  Image& card =
      AddCard(header.GetTransform(), "Card", Top, {0.0f, -30.0f}, {960.0f, 170.0f}, HeaderBack, 85.0f);
  // The gap of 25 at the side equals the one above and below, (170 - 120) / 2. Each badge ends 145
  // from the card's edge, which leaves 35 up to the centred 600-wide bar.
  DisplayUI& current = LevelBadge(card.GetTransform(), "CurrentLevel", {0.0f, 0.5f}, {25.0f, 0.0f}, Sky);
  DisplayUI& next = LevelBadge(card.GetTransform(), "NextLevel", {1.0f, 0.5f}, {-25.0f, 0.0f}, Track);
  ProgressBarUI& bar = ProgressBar(card.GetTransform());
  LevelProgressUI& progress = header.GetGameObject().AddComponent<LevelProgressUI>();
  progress.Wire({.Rect = &header, .CurrentLevelText = &current, .NextLevelText = &next, .ProgressBar = &bar});

  // The card ends 30 + 170 = 200 below the top, so the caption starts 20 under it and ends at 300,
  // 50 above the balls.
  RectTransform& captionRect = AddRect(safe.GetTransform(), "Caption", Top, {0.0f, -220.0f}, {900.0f, 80.0f});
  Engine::Text& caption = AddLabel(captionRect.GetTransform(), "", BodySize, Color::White());

  GameUI::BallProgressBar& balls = Balls(safe.GetTransform());
  // The countdown and the touch centre hang from the root, not the safe area, so notches don't
  // shift them from the screen's centre.
  GameUI::UICounter& counter = Countdown(root);

  // Neither circle blocks ray casts, so touches pass through the marker.
  Image& center = Circle(root, "TouchCenter", Centre, {0.0f, 0.0f}, 90.0f, Color(1.0f, 1.0f, 1.0f, 0.35f));
  Circle(center.GetTransform(), "Dot", Centre, {0.0f, 0.0f}, 30.0f, Color(1.0f, 1.0f, 1.0f, 0.8f));

  // Wiring comes last because it takes the addresses of parts built above. They are components of
  // the tree, so the pointers stay good after this function returns.
  window.Wire({.LevelProgressUI = &progress,
               .TextCounter = &counter,
               .Balls = &balls,
               .InputCenter = &center.GetTransform(),
               .ScoreCanvas = &scores,
               .Caption = &caption});
}

// The shared layout of the end windows; returns the panel and the button.
std::pair<RectTransform*, ButtonUI*> FillEndWindow(Transform& root, const std::string& title,
                                                   const std::string& message, const std::string& action,
                                                   const Color& ribbon, const Color& face, const Color& lip,
                                                   bool won) {
  // Covers the whole window and blocks ray casts, so touches beside the panel don't reach what
  // lies behind it.
  Fill(AddStretched(root, "Dim"), Dim, 0.0f, true);
  Image& panel = AddCard(root, "Panel", Centre, {0.0f, 0.0f}, {860.0f, 780.0f}, Paper, 56.0f);
  // AddCard returns the face, so its parent is fetched here: moving or scaling that rectangle
  // takes the shadow along.
  RectTransform& panelRect = *RectTransform::Of(panel.GetGameObject()).ParentRect();
  RectTransform& ribbonRect = AddRect(panel.GetTransform(), "Ribbon", Top, {0.0f, 0.0f}, {860.0f, 180.0f});
  // The radius matches the panel's, so the upper corners coincide. The hem is 60 high, enough to
  // cover the 56-unit rounding at the bottom.
  Fill(ribbonRect, ribbon, 56.0f);
  // Square lower corners where the ribbon meets the card.
  Fill(AddRect(ribbonRect.GetTransform(), "Hem", Bottom, {0.0f, 0.0f}, {860.0f, 60.0f}), ribbon, 0.0f);
  AddLabel(ribbonRect.GetTransform(), title, TitleSize, Color::White());

  const Color off = Color::FromBytes(214, 208, 196);
  // Offsets from the panel's centre and sizes. The middle badge is larger and higher, and gaps of
  // 25 remain at its sides: the left one ends at -125, the middle one starts at -100.
  const struct {
    Vector2 At;
    float Size;
  } stars[] = {{{-200.0f, 60.0f}, 150.0f}, {{0.0f, 90.0f}, 200.0f}, {{200.0f, 60.0f}, 150.0f}};
  for (const auto& star : stars) {
    // A win shows stars with a white tint; a loss shows hearts tinted with the pale grey of off.
    Image& image = Fill(AddRect(panel.GetTransform(), "Star", Centre, star.At, {star.Size, star.Size}),
                        won ? Color::White() : off, 0.0f);
    image.SetSprite(won ? StarSprite() : HeartSprite());
  }
  // The message spans -120 to -40 from the centre. That is 25 below the lowest star edge at -15
  // and 50 above the button, whose top is at -390 + 70 + 150 = -170.
  RectTransform& messageRect =
      AddRect(panel.GetTransform(), "Message", Centre, {0.0f, -80.0f}, {760.0f, 80.0f});
  AddLabel(messageRect.GetTransform(), message, BodySize, Ink);
  ButtonUI& button =
      AddButton(panel.GetTransform(), "Button", action, Bottom, {0.0f, 70.0f}, {520.0f, 150.0f}, face, lip);
  return {&panelRect, &button};
}

void FillTutoWindow(TutoWindow& window, Transform& root) {
  Image& card = AddCard(root, "Caption", Bottom, {0.0f, 300.0f}, {820.0f, 150.0f}, HeaderBack, 75.0f);
  // Touches go through to the game.
  card.SetRaycastTarget(false);
  AddLabel(card.GetTransform(), "TOUCH TO PLAY", BodySize, Color::White());
  // The camera is a child of the window, so it goes away with it. TutoWindow::OpenInternal
  // replaces x and y but keeps the z of -10 set here.
  GameObject& cameraObject = GameObject::Create("HintCamera");
  cameraObject.GetTransform().SetParent(&root, false);
  cameraObject.GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
  Engine::Camera& camera = cameraObject.AddComponent<Engine::Camera>();
  camera.SetOrthographic(true);
  // Clearing only the depth keeps the picture drawn so far, and the depth of 10 puts this camera
  // after those with lower values, so the hint appears on top.
  camera.SetClearFlags(Engine::CameraClearFlags::Depth);
  camera.SetDepth(10.0f);
  // Off until the window opens, since OpenInternal is what places and enables it.
  camera.SetEnabled(false);
  window.Wire(camera);
}

void FillCurrencyWindow(CurrencyWindow& window, Transform& root) {
  // Large enough to hold the card with its offsets: 30 + 270 = 300 of 330 across and 230 + 96 =
  // 326 of 340 down.
  RectTransform& counter = AddRect(root, "Counter", {1.0f, 1.0f}, {0.0f, 0.0f}, {330.0f, 340.0f});
  // Under the level header, at the right edge.
  Image& card = AddCard(counter.GetTransform(), "Card", {1.0f, 1.0f}, {-30.0f, -230.0f}, {270.0f, 96.0f},
                        HeaderBack, 48.0f);
  Image& coin = Circle(card.GetTransform(), "Coin", {0.0f, 0.5f}, {14.0f, 0.0f}, 72.0f, Gold);
  Circle(coin.GetTransform(), "Shine", Centre, {0.0f, 0.0f}, 40.0f, Color::FromBytes(255, 226, 120));
  RectTransform& valueRect =
      AddRect(card.GetTransform(), "Value", {1.0f, 0.5f}, {-28.0f, 0.0f}, {180.0f, 90.0f});
  // Right alignment keeps the last digit in place, so a growing value extends to the left, towards
  // the coin.
  Engine::Text& value = AddLabel(valueRect.GetTransform(), "0", BodySize, Color::White(), true,
                                 Engine::TextAnchor::MiddleRight);
  CurrencyUI& ui = counter.GetGameObject().AddComponent<CurrencyUI>();
  ui.Wire(counter, value);
  window.Wire(ui);
}

}  // namespace

LevelWindow& MakeLevelWindow(Engine::Canvas* parent) {
  return Build<LevelWindow>("LevelWindow", parent, LevelSortOrder, FillLevelWindow);
}

WinWindow& MakeWinWindow(Engine::Canvas* parent) {
  return Build<WinWindow>("WinWindow", parent, EndSortOrder, [](WinWindow& window, Transform& root) {
    // Win is passed twice, for the ribbon and the button's face; WinDark is the lip.
    const auto [panel, button] =
        FillEndWindow(root, "LEVEL COMPLETE", "Great saves!", "NEXT", Win, Win, WinDark, true);
    window.Wire(*panel, *button);
  });
}

LoseWindow& MakeLoseWindow(Engine::Canvas* parent) {
  return Build<LoseWindow>("LoseWindow", parent, EndSortOrder, [](LoseWindow& window, Transform& root) {
    // Only the ribbon takes the losing colour. The button stays blue, with a darker blue for its
    // lip.
    const auto [panel, button] = FillEndWindow(root, "LEVEL FAILED", "So close! Try again.", "RETRY", Lose,
                                               Sky, Color::FromBytes(40, 110, 200), false);
    window.Wire(*panel, *button);
  });
}

TutoWindow& MakeTutoWindow(Engine::Canvas* parent) {
  return Build<TutoWindow>("TutoWindow", parent, TutoSortOrder, FillTutoWindow);
}

CurrencyWindow& MakeCurrencyWindow(Engine::Canvas* parent) {
  return Build<CurrencyWindow>("CurrencyWindow", parent, CurrencySortOrder, FillCurrencyWindow);
}

Engine::Prefab UIBallPrefab() {
  // The builder captures nothing, so the prefab can be kept and instantiated after this function
  // has returned.
  return Engine::Prefab("UIBall", []() -> GameObject& {
    GameObject& root = GameObject::Create("UIBall");
    // The row width in Balls is worked out from this size, and the radius of 38 below is half of
    // it.
    RectTransform::Of(root).SetSizeDelta({76.0f, 76.0f});
    // Both icons cover the same square: a white disc with a dark patch and a red disc with an X.
    Image& done = Fill(AddStretched(root.GetTransform(), "Done"), Color::White(), 38.0f);
    Circle(done.GetTransform(), "Patch", Centre, {0.0f, 0.0f}, 34.0f, Ink);
    Image& fail = Fill(AddStretched(root.GetTransform(), "Fail"), Lose, 38.0f);
    AddLabel(fail.GetTransform(), "X", BodySize, Color::White());
    GameUI::UIBall& ball = root.AddComponent<GameUI::UIBall>();
    ball.DoneIcon = Engine::Ref<GameObject>(done.GetGameObject());
    ball.FailIcon = Engine::Ref<GameObject>(fail.GetGameObject());
    // Comes after both icons are assigned, so Set has them to work with.
    ball.Set(true);
    return root;
  });
}

Engine::Prefab ScoreTextPrefab() {
  return Engine::Prefab("ScoreText", []() -> GameObject& {
    GameObject& root = GameObject::Create("ScoreText");
    RectTransform& rect = RectTransform::Of(root);
    rect.SetSizeDelta({190.0f, 190.0f});
    // The image gets no sprite here; the reaction sprites are given to the ScoringCanvas in
    // Reactions.
    Image& image = root.AddComponent<Image>();
    // A reaction on screen must not catch touches meant for the game.
    image.SetRaycastTarget(false);
    GameUI::ScoreText& score = root.AddComponent<GameUI::ScoreText>();
    score.Image = Engine::Ref<Image>(image);
    return root;
  });
}

}  // namespace ZNV::PrototypeTemplate::WindowPrefabs
