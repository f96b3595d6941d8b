// Any input either reads or is refused with NrbfError; what reads as an event list writes back to a stream
// that the direct reader takes and that reads as the same list; whatever the direct reader takes, the graph
// reader reads the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/serialization/Nrbf.h"
#include "engine/serialization/NrbfGraph.h"
#include "kits/event_kit/EventListStream.h"

using namespace Engine::Nrbf;
using namespace ZNV::Kit::EventKit;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    Graph graph = Graph::Parse(bytes);
    graph.CheckAcyclic();
  } catch (const NrbfError&) {
  }
  try {
    ReadRootString(bytes);
  } catch (const NrbfError&) {
  }
  try {
    const std::vector<FieldMap> events = ReadEventList(bytes);
    if (ReadEventListDirect(WriteEventList(events)) != events) {
      std::abort();
    }
  } catch (const NrbfError&) {
  }
  if (const auto direct = ReadEventListDirect(bytes)) {
    try {
      if (ReadEventListThroughGraph(bytes) != *direct) {
        std::abort();
      }
    } catch (const NrbfError&) {
      std::abort();
    }
  }
  return 0;
}
