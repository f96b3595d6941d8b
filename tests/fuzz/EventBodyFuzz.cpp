// Any body is either accepted or refused with RequestError; an accepted event, posted again on its own,
// is accepted as the same event.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/event_collector/EventBody.h"

using namespace Tools::EventCollector;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    for (const CollectedEvent& event : ParseEventBody({reinterpret_cast<const char*>(data), size})) {
      const std::vector<CollectedEvent> again = ParseEventBody("{\"events\":[" + event.Json + "]}");
      if (again.size() != 1 || again[0].Json != event.Json || again[0].EventType != event.EventType ||
          again[0].InstallationId != event.InstallationId ||
          again[0].LocalTimestampMillis != event.LocalTimestampMillis || again[0].Online != event.Online) {
        std::abort();
      }
    }
  } catch (const RequestError&) {
  }
  return 0;
}
