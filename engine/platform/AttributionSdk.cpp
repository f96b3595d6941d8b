#include "engine/platform/AttributionSdk.h"

#include <chrono>
#include <cstdio>
#include <random>

#include "engine/platform/Log.h"

namespace Engine {

namespace {

struct SdkState {
  std::vector<AttributionSdk::Call> Calls;
  std::string DeviceId;
};

SdkState& State() {
  static SdkState state;
  return state;
}

}  // namespace

void AttributionSdk::SetIsDebug(bool debug) {
  State().Calls.push_back({"setIsDebug", debug ? "true" : "false"});
}

void AttributionSdk::InitSdk(const std::string& devKey, const std::string& appId) {
  State().Calls.push_back({"initSDK", devKey + "," + appId});
}

void AttributionSdk::SetCustomerUserId(const std::string& id) {
  State().Calls.push_back({"setCustomerUserId", id});
}

void AttributionSdk::StartSdk() {
  State().Calls.push_back({"startSDK", ""});
  Log::Info("Attribution SDK stand-in started");
}

std::string AttributionSdk::GetAttributionId() {
  SdkState& state = State();
  if (state.DeviceId.empty()) {
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    std::random_device device;
    std::uniform_int_distribution<unsigned long long> digits(1000000000000000000ULL, 9999999999999999999ULL);
    char text[64];
    std::snprintf(text, sizeof text, "%013lld-%019llu", static_cast<long long>(millis % 10000000000000LL),
                  digits(device));
    state.DeviceId = text;
  }
  return state.DeviceId;
}

const std::vector<AttributionSdk::Call>& AttributionSdk::Calls() {
  return State().Calls;
}

void AttributionSdk::Reset() {
  State().Calls.clear();
}

}  // namespace Engine
