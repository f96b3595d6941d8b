// Stand-in for the social SDK, which the system only initialises: records each initialisation and writes
// a plain log line.
#pragma once

#include "engine/run/RuntimeModule.h"

namespace Engine {

class RunModules;

class SocialSdk final : public RuntimeModule {
 public:
  static SocialSdk& Current();

  // Logs "[Social] initialized".
  void Initialize();
  int Initializations() const { return _initializations; }

 private:
  int _initializations = 0;
};

}  // namespace Engine
