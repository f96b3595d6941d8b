#include "engine/platform/SocialSdk.h"

#include "engine/app/Runtime.h"
#include "engine/platform/Log.h"

namespace Engine {

SocialSdk::SocialSdk(Runtime& runtime) {
  (void)runtime;
}

SocialSdk& SocialSdk::Current() {
  return Runtime::Current().Module<SocialSdk>();
}

void SocialSdk::Initialize() {
  ++_initializations;
  Log::Info("[Social] initialized");
}

}  // namespace Engine
