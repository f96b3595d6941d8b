// Stand-in for the analytics SDK: records its initialisations and progression events and writes each
// as a plain log line, so a developer and the tests can see them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/run/RuntimeModule.h"

namespace Engine {

class RunModules;

enum class ProgressionStatus : std::int32_t { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

struct ProgressionEvent {
  ProgressionStatus Status = ProgressionStatus::Undefined;
  std::string Progression;
};

class AnalyticsSdk final : public RuntimeModule {
 public:
  static AnalyticsSdk& Current();

  // Logs "[Analytics] initialized".
  void Initialize();
  // Logs "[Analytics] progression <status> <progression>", for example "[Analytics] progression Complete
  // Level_00003".
  void AddProgressionEvent(ProgressionStatus status, std::string_view progression);

  int Initializations() const { return _initializations; }
  const std::vector<ProgressionEvent>& ProgressionEvents() const { return _progressionEvents; }

  static const char* StatusName(ProgressionStatus status);

 private:
  int _initializations = 0;
  std::vector<ProgressionEvent> _progressionEvents;
};

}  // namespace Engine
