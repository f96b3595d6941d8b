/*
 * Keeps a count of initialisations and a list of progression events in an object that belongs to
 * the current run, and logs each as it is recorded. Callers reach it through Current, which needs
 * a run.
 */
#include "engine/platform/AnalyticsSdk.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/run/RunModules.h"

namespace Engine {

AnalyticsSdk& AnalyticsSdk::Current() {
  return RunModules::Current().Get<AnalyticsSdk>();
}

void AnalyticsSdk::Initialize() {
  ++_initializations;
  Log::Info("[Analytics] initialized");
}

void AnalyticsSdk::AddProgressionEvent(ProgressionStatus status, std::string_view progression) {
  // The text is copied into the event, so the caller's view need not outlive the call.
  _progressionEvents.push_back({status, std::string(progression)});
  Log::Info(std::string("[Analytics] progression ") + StatusName(status) + " " + std::string(progression));
}

const char* AnalyticsSdk::StatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Undefined:
      return "Undefined";
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
  }
  // Reached only by a value outside the named statuses, such as one cast from an integer.
  return "Unknown";
}

}  // namespace Engine
