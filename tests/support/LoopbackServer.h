// A cpp-httplib server on 127.0.0.1 (any free port) with scripted answers per path; it records every request.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace TestSupport {

struct ScriptedAnswer {
  int Status = 200;
  std::string Body = "ok";
  // Holds the request open without answering until the server is released or stops.
  bool Silent = false;
  // Answers only after this much real time (a slow server); the server's stop cuts it short.
  std::chrono::milliseconds Delay{0};
  // Sends Body again and again in chunks, with no declared length, until the client goes away.
  bool Endless = false;
};

struct ReceivedRequest {
  std::string Method;
  std::string Path;
  // Sorted by name (the server's parser does not keep the order).
  std::vector<std::pair<std::string, std::string>> Headers;
  std::string Body;

  // The value of a header, "" when absent.
  std::string Header(const std::string& name) const;
  bool HasHeader(const std::string& name) const;
};

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const { return _port; }
  std::string Url(const std::string& path) const;

  // Answers for `path` in order; the last one repeats. Unscripted paths answer 200 "ok".
  void Script(const std::string& path, std::vector<ScriptedAnswer> answers);
  // Lets silent requests go (they then get 200 "ok").
  void ReleaseSilent();

  std::vector<ReceivedRequest> Received() const;
  std::vector<ReceivedRequest> Received(const std::string& path) const;
  std::size_t Count(const std::string& path) const;

 private:
  ScriptedAnswer NextAnswer(const std::string& path);

  std::unique_ptr<httplib::Server> _server;
  std::thread _thread;
  int _port = 0;
  mutable std::mutex _mutex;
  std::condition_variable _released;
  bool _releaseSilent = false;
  bool _stopping = false;
  std::map<std::string, std::pair<std::vector<ScriptedAnswer>, std::size_t>> _scripts;
  std::vector<ReceivedRequest> _received;
};

// A port with nothing listening on it (a connection there is refused).
int ClosedLoopbackPort();

}  // namespace TestSupport
