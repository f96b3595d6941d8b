// The event kit sample: a window with the screen's inputs and buttons over the log, or headless; the flags
// click the buttons on the first frame, in order.
#include <functional>
#include <vector>

#include "engine/app/Runner.h"
#include "engine/core/World.h"
#include "engine/net/NetworkOptions.h"
#include "engine/platform/AdvertisingId.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/CommandLine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "samples/event_kit_sample/EventGraph.h"
#include "samples/sample_ui/SampleScreen.h"
#include "samples/sample_ui/ScriptedClicks.h"

namespace {

using namespace ZNV::Kit::EventKit::Demo;
using Click = ZNV::Kit::Samples::ScriptedClicks<EventDemoScreen>::Click;

// The screen's inputs and buttons; each button does what the matching flag does.
void BuildWindow(EventDemoScreen& screen) {
  // This helper is local, but the scene objects it makes are not owned by it and stay after it
  // goes out of scope.
  ZNV::Kit::Samples::SampleScreen ui("Event kit sample");
  Engine::InputField& eventType = ui.AddInput("event type");
  Engine::InputField& value = ui.AddInput("event value");
  // The click handlers run long after this function has returned, so they capture copies of these
  // Refs by value. The screen is captured by reference and has to outlive the buttons.
  const Engine::Ref<Engine::InputField> typeRef(eventType);
  const Engine::Ref<Engine::InputField> valueRef(value);
  ui.AddButton("send custom event", [&screen, typeRef, valueRef] {
    // The inputs are read at click time and stored first, because the click handler sends whatever
    // the screen holds.
    screen.SetEventInputs(typeRef->GetText(), valueRef->GetText());
    screen.OnSendCustomEventClicked();
  });
  ui.AddButton("send in-app purchase", [&screen] { screen.OnSendInAppPurchasedEventButtonClicked(); });
  const Engine::Ref<Engine::InputField> keyRef(ui.AddInput("interceptor key"));
  const Engine::Ref<Engine::InputField> interceptorValueRef(ui.AddInput("interceptor value"));
  ui.AddButton("add interceptor", [&screen, keyRef, interceptorValueRef] {
    screen.SetInterceptorInputs(keyRef->GetText(), interceptorValueRef->GetText());
    screen.OnAddInterceptorClicked();
  });
  ui.AddButton("start ping", [&screen] { screen.OnStartPingClicked(); });
  ui.AddButton("stop ping", [&screen] { screen.OnStopPingClicked(); });
  ui.AddLogView();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Click> clicks;
  ZNV::Kit::Samples::ClickOutcome outcome;
  Engine::CommandLine commandLine(
      "event_kit_sample",
      "The event kit sample: sends events, adds interceptors, starts and stops the session ping.\n"
      "Headless runs stop after 5 s unless --frames or --seconds says otherwise.");
  commandLine.AddFlag("--iap", "click \"send in-app purchase\"", [&] {
    clicks.push_back({"--iap", [](EventDemoScreen& s) { s.OnSendInAppPurchasedEventButtonClicked(); }});
  });
  commandLine.AddOption(
      "--event", "TYPE=VALUE", "type both inputs and click \"send custom event\"",
      [&](std::string_view text) {
        auto [type, value] = Engine::SplitAssignment("--event", text);
        clicks.push_back({"--event " + std::string(text), [type = type, value = value](EventDemoScreen& s) {
                            s.SetEventInputs(type, value);
                            s.OnSendCustomEventClicked();
                          }});
      });
  commandLine.AddOption("--interceptor", "KEY=VALUE", "type both inputs and click \"add interceptor\"",
                        [&](std::string_view text) {
                          auto [key, value] = Engine::SplitAssignment("--interceptor", text);
                          clicks.push_back({"--interceptor " + std::string(text),
                                            [key = key, value = value](EventDemoScreen& s) {
                                              s.SetInterceptorInputs(key, value);
                                              s.OnAddInterceptorClicked();
                                            }});
                        });
  commandLine.AddFlag("--ping", "click \"start ping\"", [&] {
    clicks.push_back({"--ping", [](EventDemoScreen& s) { s.OnStartPingClicked(); }});
  });
  commandLine.AddFlag("--stop-ping", "click \"stop ping\"", [&] {
    clicks.push_back({"--stop-ping", [](EventDemoScreen& s) { s.OnStopPingClicked(); }});
  });
  commandLine.AddFlag("--no-advertising-id", "the platform reports no advertising id",
                      [&] { commandLine.AtRunStart([] { Engine::AdvertisingId::SetReportNone(true); }); });
  Engine::Net::AddNetworkOptions(commandLine);
  Engine::WindowSettings window;
  window.Title = "Event kit sample";
  Engine::Runner::AddWindowOptions(commandLine, window);
  Engine::AddBuildSettingOption(commandLine);
  if (const auto exit = commandLine.Parse(argc, argv)) {
    return *exit;
  }
  Engine::RunnerOptions options = commandLine.Options();
  if (options.Headless && !options.Frames && !options.Seconds) {
    options.Seconds = 5.0;
  }
  const Engine::AppIdentity app{Engine::BuildSettings::Get("EventKitSampleApplicationId"),
                                Engine::BuildSettings::Get("EventKitSampleApplicationVersion")};
  const int status = Engine::Runner::Run(
      app, options,
      [&] {
        Engine::GameObject& root = Engine::GameObject::Create("EventGraph");
        auto& market =
            root.AddComponent<ZNV::Kit::BaseKit::MarketDistributions::MarketDistributionBehaviour>();
        auto& screen = Engine::GameObject::Create("EventDemoScreen").AddComponent<EventDemoScreen>();
        BuildWindow(screen);  // first, so the log view shows the set-up lines
        root.AddComponent<EventGraph>(market, screen);
        root.AddComponent<ZNV::Kit::Samples::ScriptedClicks<EventDemoScreen>>(screen, std::move(clicks),
                                                                              outcome);
      },
      window);
  return outcome.ExitStatus(status);
}
