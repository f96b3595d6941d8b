/*
 * Counts every Initialize call, repeats included, on the instance belonging to the current run.
 */
#include "engine/platform/SocialSdk.h"

#include "engine/platform/Log.h"
#include "engine/run/RunModules.h"

namespace Engine {

SocialSdk& SocialSdk::Current() {
  return RunModules::Current().Get<SocialSdk>();
}

void SocialSdk::Initialize() {
  ++_initializations;
  Log::Info("[Social] initialized");
}

}  // namespace Engine
