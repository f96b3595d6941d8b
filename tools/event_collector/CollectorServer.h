// The collector's HTTP side on 127.0.0.1: POST /ev stores a batch of events, POST /ping stores a ping
// (either with ?run=TAG to mark the rows of one run), GET /stats counts what was stored (?since=MILLIS,
// ?run=TAG), GET / is the dashboard and /api/... the JSON it reads. Pages on a loopback origin may post
// and read (CORS); other origins are refused. A batch is answered only once its commit is on disk. One
// log line per request.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "tools/event_collector/CollectorStore.h"
#include "tools/event_collector/HttpLimits.h"

namespace Tools::EventCollector {

class EventLoopHttpServer;
class GroupCommitWriter;
struct HttpRequest;
struct HttpResponse;

class CollectorServer {
 public:
  static constexpr std::size_t MaxBodyBytes = 8 * 1024 * 1024;
  // What /api/identity names; scripts/run looks for it before it trusts a listener.
  static constexpr const char* Product = "tarn-event-collector";
  static constexpr int ApiVersion = 1;
  using LogSink = std::function<void(const std::string& line)>;

  // The sink is called from the server's threads, one call at a time.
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
  void Handle(const HttpRequest& request, std::function<void(HttpResponse)> respond);
  void Log(const HttpRequest* request, const HttpResponse& response);

  CollectorStore& _store;
  LogSink _log;
  std::mutex _logMutex;
  std::string _bindError;
  std::unique_ptr<EventLoopHttpServer> _server;
  // Declared after the server: its pending answers hold connections of the server's loop.
  std::unique_ptr<GroupCommitWriter> _writer;
};

}  // namespace Tools::EventCollector
