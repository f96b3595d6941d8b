// An HTTP/1.1 server on 127.0.0.1 built on an event loop (Boost.Asio with Boost.Beast's parser), so that
// an idle or slow connection costs a socket and a timer, not a thread. It holds every connection to the
// limits: the size and number of header lines (431), the body's size read and on the wire (413), the time
// one request may take to arrive (408) and the time a connection may idle between requests (closed). A
// request that crosses a limit is answered with the refusal and its connection closed. Handlers may answer
// later and from any thread; the connection waits for them without holding a thread.
//
// Beast rather than libevent's evhttp: evhttp answers an oversized header block with 413 rather than 431,
// has no limit on the number of header lines, and closes a request that times out without an answer, where
// Beast leaves the reading, the counting and the timers to us.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "tools/event_collector/HttpLimits.h"
#include "tools/event_collector/HttpMessage.h"

namespace Tools::EventCollector {

class EventLoopHttpServer {
 public:
  // Called on the loop threads, several at a time, once a request's answer is out; the request is null for
  // a refusal made before its request could be read whole.
  using RequestLog = std::function<void(const HttpRequest* request, const HttpResponse& response)>;

  EventLoopHttpServer(const HttpLimits& limits, HttpHandler handler, RequestLog log);
  ~EventLoopHttpServer();
  EventLoopHttpServer(const EventLoopHttpServer&) = delete;
  EventLoopHttpServer& operator=(const EventLoopHttpServer&) = delete;

  // Binds 127.0.0.1 on the port, or on a free port when it is 0. Returns the port, or -1 with the reason
  // in `error`. A port another program listens on is never shared.
  int Bind(int port, std::string& error);
  // Serves until Stop on the loop threads (this one among them). Returns at once when Stop came first.
  bool Listen();
  // Safe from any thread, before or while Listen runs.
  void Stop();

  // The loop, the acceptor and what the connections share; public for the connections, which the .cpp
  // file alone knows.
  struct State;

 private:
  std::unique_ptr<State> _state;
};

}  // namespace Tools::EventCollector
