// The event kit's transport: a JSON text posted with the kit's six headers through a retried request
// (15 s per attempt, 30 s in total).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/net/WebRequest.h"
#include "engine/routines/Routine.h"
#include "kits/base_kit/network/FailureStreak.h"
#include "kits/event_kit/QueryResult.h"

namespace ZNV::Kit::EventKit {

class Query {
 public:
  using Callback = std::function<void(const QueryResult&)>;

  // uri: the event endpoint. parameters: the body (the JSON of Event::ToJson). xAppKey: the event server's
  // application key, sent as X-App-Key. callback: told the outcome once the retries are over.
  // A routine to start on a host; nothing is sent before it starts. An empty callback observes nothing.
  // Redirects are not followed: a 3xx answer is a failure, with its status in the result.
  // A failure, told to `failures` when given, starts or continues its streak; a success ends it.
  static Engine::Routine POST(std::string uri, std::string parameters, std::string xAppKey, Callback callback,
                              std::shared_ptr<BaseKit::Network::FailureStreak> failures = nullptr);

  // One attempt: POST of `parameters` with Content-Type, X-APP-ID, X-Device-Type, X-App-Version, X-App-Key
  // and User-Agent, in that order.
  static std::unique_ptr<Engine::Net::WebRequest> MakeRequest(const std::string& uri,
                                                              const std::string& parameters,
                                                              const std::string& xAppKey);
};

}  // namespace ZNV::Kit::EventKit
