// An HTTP server that holds every connection to limits: the size and number of header lines, the body's
// size on the wire, the time one request may take to arrive and the time a connection may idle between
// requests. A request that crosses a limit is answered with the refusal and its connection closed.
#pragma once

#include <httplib.h>

#include "tools/event_collector/HttpLimits.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace Tools::EventCollector {

struct Refusal {
  int Status = 0;
  std::string Reason;
};

class LimitedHttpServer : public httplib::Server {
 public:
  using RefusalLog = std::function<void(const Refusal&)>;

  // The log hears of refusals that were answered before a request line could be read.
  LimitedHttpServer(const HttpLimits& limits, RefusalLog log);

  // The refusal of the connection the request came on, once a limit was crossed. For the handlers, which
  // run on the thread that serves the connection.
  std::optional<Refusal> RefusalOf(const httplib::Request& req) const;

 private:
  bool process_and_close_socket(socket_t sock) override;
  bool WaitForRequest(socket_t sock) const;

  HttpLimits _limits;
  RefusalLog _log;
  mutable std::mutex _mutex;
  // By the thread that serves the connection.
  std::map<std::thread::id, Refusal> _refusals;
};

}  // namespace Tools::EventCollector
