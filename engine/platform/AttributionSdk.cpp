/*
 * Records the calls made to it in the current run and hands out a device id that outlives the run
 * in a file. GetAttributionId looks first in the run's state, then in the file, and makes a new id
 * only when neither has one. File trouble is logged and does not reach the caller, but the data
 * directory itself must be usable, since IdFilePath asks Application for it. Every call except
 * IdFilePath needs a run.
 */
#include "engine/platform/AttributionSdk.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <random>

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/run/RunModules.h"

namespace Engine {

namespace {

struct SdkState {
  std::vector<AttributionSdk::Call> Calls;
  std::string DeviceId;
  // Where DeviceId was read or written: another data directory is another installation.
  std::filesystem::path DeviceIdFile;
};

// "<13 digits>-<19 digits>".
bool IsId(const std::string& text) {
  // 13 digits, a dash and 19 digits make 33 characters. The size is tested first so that index 13
  // exists, and it must match exactly: a line break at the end of the file is enough to reject the
  // id.
  if (text.size() != 33 || text[13] != '-') {
    return false;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != 13 && (text[i] < '0' || text[i] > '9')) {
      return false;
    }
  }
  return true;
}

std::string NewId() {
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  std::random_device device;
  // Starting at 10^18 rather than 0 gives every draw 19 digits. The upper bound still fits in 64
  // unsigned bits, whose limit is about 1.8 * 10^19.
  std::uniform_int_distribution<unsigned long long> digits(1000000000000000000ULL, 9999999999999999999ULL);
  char text[64];
  // The remainder caps the time at 13 digits and %013 pads a shorter one with zeros, so the result
  // passes IsId when it is read back.
  std::snprintf(text, sizeof text, "%013lld-%019llu", static_cast<long long>(millis % 10000000000000LL),
                digits(device));
  return text;
}

// The kept id, or nothing when there is none or the file does not hold one.
std::string ReadStoredId(const std::filesystem::path& path) {
  if (!Files::Exists(path)) {
    return {};
  }
  try {
    std::string text = Files::ReadAll(path);
    if (IsId(text)) {
      return text;
    }
    Log::Error("The attribution id file " + path.string() + " does not hold an id; a new id replaces it");
  } catch (const std::exception& e) {
    // A read error is treated like a missing id: the empty result makes GetAttributionId create
    // one and write it over the file.
    Log::Error("The attribution id file " + path.string() + " cannot be read (" + e.what() +
               "); a new id replaces it");
  }
  return {};
}

SdkState& State() {
  return RunModules::Current().Get<SdkState>();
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

std::filesystem::path AttributionSdk::IdFilePath() {
  return Application::PersistentDataPath() / "attribution_id.txt";
}

std::string AttributionSdk::GetAttributionId() {
  SdkState& state = State();
  const std::filesystem::path path = IdFilePath();
  // The path is compared as well, because the data directory can change within a run; the id then
  // has to come from the new place.
  if (state.DeviceId.empty() || state.DeviceIdFile != path) {
    state.DeviceIdFile = path;
    state.DeviceId = ReadStoredId(path);
    if (state.DeviceId.empty()) {
      state.DeviceId = NewId();
      try {
        Files::WriteAtomic(path, state.DeviceId);
      } catch (const std::exception& e) {
        // The new id stays in the run's state, so later calls in this run agree even though the
        // file was not written. A later run would find no id there and make another.
        Log::Error("The attribution id could not be kept in " + path.string() + " (" + e.what() + ")");
      }
    }
  }
  return state.DeviceId;
}

const std::vector<AttributionSdk::Call>& AttributionSdk::Calls() {
  return State().Calls;
}

void AttributionSdk::Reset() {
  // Clears the record of calls only; the device id and its file stay as they are.
  State().Calls.clear();
}

}  // namespace Engine
