// The analytics events a loopback server received on an event path, with their payloads parsed.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/LoopbackServer.h"

namespace TestSupport {

// The events of the given types, in the order they were posted, as (event type, payload).
std::vector<std::pair<std::string, nlohmann::json>> PostedEvents(const LoopbackServer& server,
                                                                 const std::string& path,
                                                                 const std::set<std::string>& types);

}  // namespace TestSupport
