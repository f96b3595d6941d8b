// A one-connection loopback server that keeps the request's bytes exactly as they arrived (header order
// included), sends its answer (by default 200 "ok") and holds the connection until the client closes it.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace TestSupport {

class RawCaptureServer {
 public:
  explicit RawCaptureServer(
      std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
  ~RawCaptureServer();
  RawCaptureServer(const RawCaptureServer&) = delete;
  RawCaptureServer& operator=(const RawCaptureServer&) = delete;

  std::string Url(const std::string& path) const;
  int Port() const { return _port; }
  // Waits for the connection's end; the request's header block (up to the blank line) and its body.
  std::string Head();
  std::string Body();

 private:
  void Serve();
  int _listen = -1;
  int _port = 0;
  std::thread _thread;
  std::string _answer;
  std::string _bytes;
  std::atomic<bool> _finished{false};
};

}  // namespace TestSupport
