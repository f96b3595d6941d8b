/*
 * Checks the state machine behind a window's Open and Close: which calls are accepted in which
 * state, which status events they raise, and what the canvas and its group look like at each
 * event. PlainWindow's transitions are instant, so a whole open or close finishes inside the call
 * and no frames are run. One test compares lists of recorded statuses, the other takes a snapshot
 * inside the listener.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "template/ui/WindowImpl.h"
#include "tests/template/ui/WindowTestFixture.h"

namespace {

using namespace ZNV::PrototypeTemplate;
using Status = WindowVisibilityStatus;

// A window with the base (instant) transitions; Start sets its first state as a concrete Init would.
class PlainWindow final : public WindowImpl {
 public:
  // Untouched leaves the status a new window has, Opening. Open is ignored in that state, while
  // Close still runs its full course.
  enum class Start { Untouched, Opened, Closed };
  void Init(Start start) {
    if (start == Start::Opened) {
      WindowOpened();
    } else if (start == Start::Closed) {
      WindowClosed();
    }
  }
};

class WindowImplTest : public TemplateUiTest::WindowTest {
 protected:
  PlainWindow& MakeWindow() {
    Engine::GameObject& object = Engine::GameObject::Create("Window");
    Engine::Canvas& canvas = object.AddComponent<Engine::Canvas>();
    Engine::CanvasGroup& group = object.AddComponent<Engine::CanvasGroup>();
    PlainWindow& window = object.AddComponent<PlainWindow>();
    window.WireWindow(canvas, group);
    return window;
  }
};

TEST_F(WindowImplTest, TransitionsFromEachStartingStateRaiseExactlyTheirEvents) {
  struct Case {
    std::string Name;
    PlainWindow::Start Start;
    std::string Calls;  // O = Open(), C = Close()
    std::vector<Status> Expected;
    Status Final;
  };
  const std::vector<Case> cases = {
      {"open on an opened window does nothing", PlainWindow::Start::Opened, "O", {}, Status::Opened},
      {"never initialised: open is ignored", PlainWindow::Start::Untouched, "O", {}, Status::Opening},
      {"never initialised: close works",
       PlainWindow::Start::Untouched,
       "C",
       {Status::Closing, Status::Closed},
       Status::Closed},
      {"open then close pass through every state",
       PlainWindow::Start::Closed,
       "OC",
       {Status::Opening, Status::Opened, Status::Closing, Status::Closed},
       Status::Closed},
      {"close on a closed window does nothing", PlainWindow::Start::Closed, "C", {}, Status::Closed},
      {"a second open after opening does nothing",
       PlainWindow::Start::Closed,
       "OO",
       {Status::Opening, Status::Opened},
       Status::Opened},
  };
  for (const Case& c : cases) {
    PlainWindow& window = MakeWindow();
    // Init comes before Record, so the event of the starting state stays out of the expected list,
    // which holds just what the calls in c.Calls raise.
    window.Init(c.Start);
    Events.clear();
    Record(window);
    for (char call : c.Calls) {
      call == 'O' ? window.Open() : window.Close();
    }
    EXPECT_EQ(Events, c.Expected) << c.Name;
    EXPECT_EQ(window.VisibilityStatus(), c.Final) << c.Name;
    Events.clear();
  }
}

// The digits are the status values: 0 Opening, 1 Opened, 2 Closing, 3 Closed. Open enables the
// canvas before it reports Opening and restores input before Opened. Close takes input away before
// Closing and disables the canvas before Closed. The very first Closed comes straight from
// WindowClosed, without a Closing step, so the group still reads as interactable there.
TEST_F(WindowImplTest, ListenersReadTheNewStatusAndTheCanvasFollowsIt) {
  PlainWindow& window = MakeWindow();
  Engine::Canvas& canvas = *window.GetCanvas();
  Engine::CanvasGroup& group = *window.GetCanvasGroup();
  std::vector<std::string> seen;
  // Subscribed before Init so that the starting state is captured too. The flags are read inside
  // the callback, because after the call only the end state would be left to see.
  window.OnVisibilityStatusChanged().Subscribe(&seen, [&](IWindow& w) {
    seen.push_back(std::to_string(static_cast<int>(w.VisibilityStatus())) +
                   (canvas.Enabled() ? " canvas" : "") + (group.Enabled() ? " group" : "") +
                   (group.Interactable() ? " interactable" : "") + (group.BlocksRaycasts() ? " blocks" : ""));
  });
  window.Init(PlainWindow::Start::Closed);
  window.Open();
  window.Close();
  window.Open();
  // Open enables the canvas again but never the canvas group component.
  EXPECT_EQ(seen, (std::vector<std::string>{"3 interactable blocks", "0 canvas interactable blocks",
                                            "1 canvas interactable blocks", "2 canvas", "3", "0 canvas",
                                            "1 canvas interactable blocks"}));
}

}  // namespace
