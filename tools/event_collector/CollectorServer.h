// The collector's HTTP side on 127.0.0.1: POST /ev stores a batch of events, POST /ping stores a ping,
// GET /stats counts what was stored (with ?since=MILLIS, what arrived from then on). One log line per
// request.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "tools/event_collector/CollectorStore.h"
#include "tools/event_collector/HttpLimits.h"

namespace Tools::EventCollector {

class LimitedHttpServer;

class CollectorServer {
 public:
  static constexpr std::size_t MaxBodyBytes = 8 * 1024 * 1024;
  using LogSink = std::function<void(const std::string& line)>;

  // The sink is called from the server's worker threads, one call at a time.
  CollectorServer(CollectorStore& store, LogSink log, const HttpLimits& limits = {});
  ~CollectorServer();
  CollectorServer(const CollectorServer&) = delete;
  CollectorServer& operator=(const CollectorServer&) = delete;

  // Binds 127.0.0.1 on the port, or on a free port when it is 0. Returns the port, or -1 when it cannot
  // (BindError says why). A port another program listens on is never shared.
  int Bind(int port);
  const std::string& BindError() const { return _bindError; }
  // Serves on the bound port until Stop; returns false when serving failed. Returns at once when Stop came
  // first.
  bool Listen();
  // Safe from any thread, before or while Listen runs; Listen returns soon after.
  void Stop();

 private:
  void Route();

  CollectorStore& _store;
  LogSink _log;
  std::unique_ptr<LimitedHttpServer> _server;
  std::string _bindError;
  std::atomic<bool> _listening{false};
  std::atomic<bool> _listenEnded{false};
  std::atomic<bool> _stopped{false};
};

}  // namespace Tools::EventCollector
