#include "tests/support/LoopbackServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace TestSupport {

// Compares names exactly, including case, and returns the first match. An absent header and an
// empty one both give "", which HasHeader can tell apart.
std::string ReceivedRequest::Header(const std::string& name) const {
  for (const auto& [key, value] : Headers) {
    if (key == name) {
      return value;
    }
  }
  return "";
}

bool ReceivedRequest::HasHeader(const std::string& name) const {
  for (const auto& header : Headers) {
    if (header.first == name) {
      return true;
    }
  }
  return false;
}

LoopbackServer::LoopbackServer() : _server(std::make_unique<httplib::Server>()) {
  auto handler = [this](const httplib::Request& request, httplib::Response& response) {
    ReceivedRequest received{request.method, request.path, {}, request.body};
    for (const auto& [name, value] : request.headers) {
      // httplib adds these four entries to the request itself; they were not sent by the client.
      if (name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" && name != "LOCAL_PORT") {
        received.Headers.emplace_back(name, value);
      }
    }
    {
      // Recorded before the answer is chosen, so a request counts as received even while its
      // answer is held back.
      std::lock_guard lock(_mutex);
      _received.push_back(std::move(received));
    }
    ScriptedAnswer answer = NextAnswer(request.path);
    if (answer.Delay.count() > 0) {
      std::unique_lock lock(_mutex);
      // Ends early only when the server is stopping. ReleaseSilent wakes this wait too, but the
      // predicate sends it back to sleep.
      _released.wait_for(lock, answer.Delay, [this] { return _stopping; });
    }
    if (answer.Silent) {
      std::unique_lock lock(_mutex);
      // Holds the request until ReleaseSilent, then goes on with a default answer in place of the
      // scripted one. The flag stays set, so later silent answers are no longer held.
      _released.wait(lock, [this] { return _releaseSilent; });
      answer = ScriptedAnswer{};
    }
    response.status = answer.Status;
    if (answer.Endless) {
      response.set_chunked_content_provider("text/plain",
                                            [this, body = answer.Body](std::size_t, httplib::DataSink& sink) {
                                              {
                                                // Checked before each chunk; without it the body
                                                // would repeat for as long as the client keeps
                                                // reading, and a stop would have to wait.
                                                std::lock_guard lock(_mutex);
                                                if (_stopping) {
                                                  sink.done();
                                                  return true;
                                                }
                                              }
                                              return sink.write(body.data(), body.size());
                                            });
      return;
    }
    response.set_content(answer.Body, "text/plain");
  };
  // One request per connection: a kept-alive client connection would hold up the stop.
  _server->set_keep_alive_max_count(1);
  _server->Get(".*", handler);
  _server->Post(".*", handler);
  // Binding happens here and not on the thread, so the port is known when the constructor returns.
  _port = _server->bind_to_any_port("127.0.0.1");
  if (_port <= 0) {
    throw std::runtime_error("the loopback server cannot bind a port");
  }
  _thread = std::thread([this] { _server->listen_after_bind(); });
  // A stop before the listening loop runs would be lost and the loop would never end.
  for (int i = 0; i < 5000 && !_server->is_running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

LoopbackServer::~LoopbackServer() {
  {
    // The flag must be set before ReleaseSilent, whose notification also wakes the delayed
    // answers; woken earlier, they would find it unset and keep waiting. Both come before the
    // stop, so that no handler holds up the join.
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  ReleaseSilent();
  _server->stop();
  _thread.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void LoopbackServer::Script(const std::string& path, std::vector<ScriptedAnswer> answers) {
  std::lock_guard lock(_mutex);
  // Replaces an earlier script for the path and starts again at its first answer.
  _scripts[path] = {std::move(answers), 0};
}

void LoopbackServer::ReleaseSilent() {
  {
    std::lock_guard lock(_mutex);
    _releaseSilent = true;
  }
  _released.notify_all();
}

ScriptedAnswer LoopbackServer::NextAnswer(const std::string& path) {
  std::lock_guard lock(_mutex);
  auto it = _scripts.find(path);
  // A path with no script, or with an empty one, gets the default answer; this also keeps size() -
  // 1 below from wrapping.
  if (it == _scripts.end() || it->second.first.empty()) {
    return {};
  }
  auto& [answers, next] = it->second;
  // The last answer repeats once the script runs out. With two answers, the requests take indexes
  // 0, 1, 1 and so on.
  const ScriptedAnswer answer = answers[std::min(next, answers.size() - 1)];
  ++next;
  return answer;
}

std::vector<ReceivedRequest> LoopbackServer::Received() const {
  std::lock_guard lock(_mutex);
  return _received;
}

std::vector<ReceivedRequest> LoopbackServer::Received(const std::string& path) const {
  std::vector<ReceivedRequest> matching;
  // Received() returns a copy made under the lock, so its entries can be moved out without
  // touching the record.
  for (ReceivedRequest& request : Received()) {
    if (request.Path == path) {
      matching.push_back(std::move(request));
    }
  }
  return matching;
}

std::size_t LoopbackServer::Count(const std::string& path) const {
  return Received(path).size();
}

// Finds a port on which nothing listens by binding to port 0, reading the number back and closing
// the socket. The port is not reserved afterwards, so it should be used soon.
int ClosedLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // The socket may be open when bind or getsockname fails, so it is closed before throwing.
    if (fd >= 0) {
      ::close(fd);
    }
    throw std::runtime_error("cannot find a free loopback port");
  }
  const int port = ntohs(address.sin_port);
  ::close(fd);
  return port;
}

}  // namespace TestSupport
