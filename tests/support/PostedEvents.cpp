/*
 * Filters the posts that a loopback server recorded down to chosen event types. A body that is not
 * JSON or lacks an expected field throws, which fails the calling test.
 */
#include "tests/support/PostedEvents.h"

namespace TestSupport {

std::vector<std::pair<std::string, nlohmann::json>> PostedEvents(const LoopbackServer& server,
                                                                 const std::string& path,
                                                                 const std::set<std::string>& types) {
  std::vector<std::pair<std::string, nlohmann::json>> events;
  for (const auto& post : server.Received(path)) {
    const nlohmann::json body = nlohmann::json::parse(post.Body);
    for (const auto& event : body.at("events")) {
      const std::string type = event.at("event_type");
      if (types.contains(type)) {
        // The payload travels as a string that itself holds JSON, hence this second parse.
        events.emplace_back(type, nlohmann::json::parse(event.at("value").get<std::string>()));
      }
    }
  }
  return events;
}

}  // namespace TestSupport
