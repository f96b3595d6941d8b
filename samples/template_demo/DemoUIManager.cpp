/*
 * Runs the demo's windows and turns their visibility changes into calls on the flow manager. Wire
 * must come first, then Init, since the other methods use the window references unchecked. The
 * flow manager hears twice about an end window: when it starts closing and when it has closed.
 */
#include "samples/template_demo/DemoUIManager.h"

#include "samples/template_demo/DemoFlowManager.h"
#include "samples/template_demo/DemoGraph.h"
#include "template/ui/ButtonUI.h"
#include "template/ui/CurrencyWindow.h"
#include "template/ui/LevelWindow.h"
#include "template/ui/LoseWindow.h"
#include "template/ui/TutoWindow.h"
#include "template/ui/WinWindow.h"

namespace ZNV::PrototypeTemplate::Demo {

void DemoUIManager::Wire(CurrencyWindow& currencyWindow, TutoWindow& tutoWindow, LevelWindow& levelWindow,
                         WinWindow& winWindow, LoseWindow& loseWindow) {
  _currencyWindow = Engine::Ref<CurrencyWindow>(currencyWindow);
  _tutoWindow = Engine::Ref<TutoWindow>(tutoWindow);
  _levelWindow = Engine::Ref<LevelWindow>(levelWindow);
  _winWindow = Engine::Ref<WinWindow>(winWindow);
  _loseWindow = Engine::Ref<LoseWindow>(loseWindow);
}

void DemoUIManager::Init() {
  _currencyWindow->Init(&DemoGraph::Currency());
  _tutoWindow->Init();
  _levelWindow->Init(&DemoGraph::Level());
  _levelWindow->ChangeLevel("TAP GREEN CUBES");
  // The level window starts open with its header out of sight; closing it lets every turn slide it in.
  _levelWindow->Close();
  // Init closes the level window before subscribing here, so nothing raised during that Close call
  // reaches the handler.
  _levelWindow->OnVisibilityStatusChanged().Subscribe(this, &DemoUIManager::LevelWindowChanged);
  _winWindow->Init();
  _loseWindow->Init();
  _winWindow->OnVisibilityStatusChanged().Subscribe(this, &DemoUIManager::WinWindowChanged);
  _loseWindow->OnVisibilityStatusChanged().Subscribe(this, &DemoUIManager::LoseWindowChanged);
}

void DemoUIManager::OpenMenu() {
  _currencyWindow->Open();
  _tutoWindow->Open();
  OpenLevelWindow();
}

// Opens at once or leaves a request behind: when the window is Closing, the flag makes
// LevelWindowChanged open it later.
void DemoUIManager::OpenLevelWindow() {
  // A level window still closing opens as soon as it has closed.
  _levelWindowWanted = _levelWindow->VisibilityStatus() == WindowVisibilityStatus::Closing;
  _levelWindow->Open();
}

void DemoUIManager::LevelWindowChanged(IWindow& window) {
  if (window.VisibilityStatus() == WindowVisibilityStatus::Closed && _levelWindowWanted) {
    // The request is cleared before Open, so a status change raised from inside Open can't open
    // the window a second time.
    _levelWindowWanted = false;
    window.Open();
  }
}

void DemoUIManager::GameStarted() {
  _tutoWindow->Close();
}

void DemoUIManager::OpenWinWindow() {
  // Drops any pending reopen. Otherwise a level window still closing would come back beside the
  // win window as soon as it reached Closed.
  _levelWindowWanted = false;
  _levelWindow->Close();
  _winWindow->Open();
}

void DemoUIManager::OpenLoseWindow() {
  _levelWindowWanted = false;
  _levelWindow->Close();
  _loseWindow->Open();
}

// Opening and Closing count as showing too, so this is true for longer than OpenedEndWindowButton
// returns a button.
bool DemoUIManager::EndWindowShown() const {
  return _winWindow->VisibilityStatus() != WindowVisibilityStatus::Closed ||
         _loseWindow->VisibilityStatus() != WindowVisibilityStatus::Closed;
}

Engine::RectTransform* DemoUIManager::OpenedEndWindowButton() const {
  if (_winWindow->VisibilityStatus() == WindowVisibilityStatus::Opened) {
    return _winWindow->NextButton()->Rect();
  }
  if (_loseWindow->VisibilityStatus() == WindowVisibilityStatus::Opened) {
    return _loseWindow->RetryButton()->Rect();
  }
  return nullptr;
}

// Reacts to Closing and Closed only; opening the window tells the flow manager nothing.
// LoseWindowChanged does the same but ends in LevelLoseClosed.
void DemoUIManager::WinWindowChanged(IWindow& window) {
  DemoFlowManager& flow = DemoGraph::DemoFlowManager();
  if (window.VisibilityStatus() == WindowVisibilityStatus::Closing) {
    flow.EndWindowStartClose();
  } else if (window.VisibilityStatus() == WindowVisibilityStatus::Closed) {
    flow.LevelWonClosed();
  }
}

void DemoUIManager::LoseWindowChanged(IWindow& window) {
  DemoFlowManager& flow = DemoGraph::DemoFlowManager();
  if (window.VisibilityStatus() == WindowVisibilityStatus::Closing) {
    flow.EndWindowStartClose();
  } else if (window.VisibilityStatus() == WindowVisibilityStatus::Closed) {
    flow.LevelLoseClosed();
  }
}

}  // namespace ZNV::PrototypeTemplate::Demo
