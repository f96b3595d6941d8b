// Links the event kit alone: stores an event in the offline storage file, reads it back and turns it into a
// post body. Exits 1 with a message when the event does not come back whole.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/Application.h"
#include "kits/event_kit/Event.h"
#include "kits/event_kit/EventStorage.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: event_kit_consumer DATA_DIR\n");
    return 2;
  }
  const std::filesystem::path dataDir = argv[1];
  std::filesystem::create_directories(dataDir);
  Engine::Application::Configure("com.tarnhollow.event_kit_consumer", "1.0.0", dataDir);

  const ZNV::Kit::EventKit::EventStorage storage;
  storage.SaveEvents({ZNV::Kit::EventKit::Event::Builder("consumer_check", "1").Put("attempt", 3).Build()});
  const std::string body = ZNV::Kit::EventKit::Event::ToJson(storage.GetSavedEvents());
  const std::string expected = R"({"events":[{"event_type":"consumer_check","value":"1","attempt":3}]})";
  if (body != expected) {
    std::fprintf(stderr, "event_kit_consumer: the stored event read back as %s, not %s\n", body.c_str(),
                 expected.c_str());
    return 1;
  }
  std::printf("event_kit_consumer: stored event read back\n");
  return 0;
}
