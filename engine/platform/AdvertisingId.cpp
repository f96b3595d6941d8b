/*
 * Answers requests for the advertising identifier through callbacks that are queued with the frame
 * they were asked on. A request goes to the run's AdvertisingIdModule, whose OnInput later takes
 * out the due callbacks and calls them with the stable id or with an error text. The switch for
 * reporting none is kept in the run's own state, apart from the queue.
 */
#include "engine/platform/AdvertisingId.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/run/RunModules.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {

struct ReportNone {
  bool Value = false;
};

bool ReportNoneFlag() {
  // Find may give null, so outside a run, or before the flag has been set up, the answer is false.
  const RunModules* run = RunModules::CurrentOrNull();
  const ReportNone* flag = run != nullptr ? run->Find<ReportNone>() : nullptr;
  return flag != nullptr && flag->Value;
}

// Delivers the answers asked for during one frame at the start of the next.
class AdvertisingIdModule final : public RuntimeModule {
 public:
  explicit AdvertisingIdModule(RunModules& modules) : _time(modules.Get<TimeState>()) {}

  void Ask(AdvertisingId::Callback callback) { _pending.emplace_back(_time.FrameCount, std::move(callback)); }

  ModuleSlot Slot() const override { return ModuleSlot::AdvertisingId; }
  void OnInput() override {
    const std::uint64_t frame = _time.FrameCount;
    std::vector<AdvertisingId::Callback> due;
    for (auto it = _pending.begin(); it != _pending.end();) {
      // The comparison is strict: a request stamped with frame 10 is still held by an OnInput on
      // frame 10 and goes out on frame 11.
      if (it->first < frame) {
        due.push_back(std::move(it->second));
        it = _pending.erase(it);
      } else {
        ++it;
      }
    }
    // The due callbacks left _pending before the first one runs, because a callback may ask again.
    // That appends to _pending, which would invalidate the iterator of the loop above, and the new
    // request waits for a later frame.
    for (auto& callback : due) {
      // A failing callback ends only itself, as any engine callback does.
      try {
        // The flag is read at delivery and again for each callback, so a change made after the
        // request still counts.
        if (ReportNoneFlag()) {
          callback(std::nullopt, false, "Advertising id not available");
        } else {
          callback(AdvertisingId::StableId(), true, "");
        }
      } catch (const std::exception& e) {
        Log::Error(e.what());
      }
    }
  }

 private:
  const TimeState& _time;
  std::vector<std::pair<std::uint64_t, AdvertisingId::Callback>> _pending;
};

std::uint64_t Fnv1a(std::string_view text, std::uint64_t hash) {
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  return hash;
}

}  // namespace

void AdvertisingId::RequestAdvertisingIdentifierAsync(Callback callback) {
  RunModules::Current().Get<AdvertisingIdModule>().Ask(std::move(callback));
}

void AdvertisingId::SetReportNone(bool none) {
  RunModules::Current().Get<ReportNone>().Value = none;
}

bool AdvertisingId::ReportsNone() {
  return ReportNoneFlag();
}

std::string AdvertisingId::StableId() {
  std::string machine;
  std::ifstream in("/etc/machine-id");
  std::getline(in, machine);
  const std::string seed = machine + "/" + std::to_string(::getuid()) + "/advertising";
  const std::uint64_t high = Fnv1a(seed, 14695981039346656037ULL);
  // Seeding the second pass with the first hash gives a different second half, so one seed fills
  // 128 bits.
  const std::uint64_t low = Fnv1a(seed, high);
  std::uint8_t bytes[16];
  for (int i = 0; i < 8; ++i) {
    // The highest byte comes first: i = 0 shifts by 56 and i = 7 by 0.
    bytes[i] = static_cast<std::uint8_t>(high >> (56 - 8 * i));
    bytes[8 + i] = static_cast<std::uint8_t>(low >> (56 - 8 * i));
  }
  // The high four bits become the UUID version, 4, and the top two bits of byte 8 the variant:
  // 0xAB turns into 0x4B here, and 0xFF into 0xBF there.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
  // 32 hex digits, 4 dashes and the terminator.
  char text[37];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return text;
}

}  // namespace Engine
