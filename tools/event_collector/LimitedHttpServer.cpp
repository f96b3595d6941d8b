/*
 * Serves each connection on one worker thread, handing its requests in turn to httplib through a
 * stream that counts what is read. The first limit crossed makes the stream fail all further reads
 * and records the refusal under the worker's thread id, where RefusalOf finds it while a handler
 * runs. After the request, the connection loop sends the refusal itself if nothing has been
 * written yet, then drains and closes the socket. The map of refusals is shared by all workers and
 * guarded by the mutex.
 */
#include "tools/event_collector/LimitedHttpServer.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <thread>

namespace Tools::EventCollector {

namespace {

using Clock = std::chrono::steady_clock;

// The default stands for 431, the only other status the stream refuses with.
const char* StatusText(int status) {
  switch (status) {
    case 408:
      return "Request Timeout";
    case 413:
      return "Payload Too Large";
    default:
      return "Request Header Fields Too Large";
  }
}

// True also when the peer has hung up or the socket has an error; the read or write that follows
// reports it. Timeouts and poll failures both give false.
bool Poll(socket_t sock, short events, std::chrono::milliseconds wait) {
  pollfd entry{sock, events, 0};
  // A negative timeout would make poll wait forever, so an expired wait becomes 0, which only
  // looks.
  const int millis = static_cast<int>(std::max<std::chrono::milliseconds::rep>(wait.count(), 0));
  int ready = 0;
  do {
    ready = ::poll(&entry, 1, millis);
  } while (ready < 0 && errno == EINTR);
  return ready > 0;
}

// Handles IPv4 only; any other family or a failed call gives an empty address and port 0.
void PeerOf(socket_t sock, bool remote, std::string& ip, int& port) {
  sockaddr_in address{};
  socklen_t length = sizeof(address);
  const int got = remote ? ::getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length)
                         : ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
  if (got != 0 || address.sin_family != AF_INET) {
    ip.clear();
    port = 0;
    return;
  }
  std::array<char, INET_ADDRSTRLEN> text{};
  ::inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size());
  ip = text.data();
  port = ntohs(address.sin_port);
}

// One connection's bytes, counted per request against the limits. Once a limit is crossed every read
// fails, so that the request ends where it stands.
class LimitedStream final : public httplib::Stream {
 public:
  using RefusalSink = std::function<void(const Refusal&)>;
  // The sink hears of the refusal at once, before the request's answer is made.
  LimitedStream(const httplib::Server& server, socket_t sock, const HttpLimits& limits, RefusalSink sink)
      : _server(server), _sock(sock), _limits(limits), _sink(std::move(sink)) {}

  // To be called once the request's first bytes are there, since the deadline starts here.
  // Buffered bytes stay, as they may already belong to this request, and a refusal stays because
  // it ends the connection.
  void BeginRequest() {
    _deadline = Clock::now() + _limits.RequestTime;
    _inHeaders = true;
    _headerBytes = 0;
    _headerLines = 0;
    _bodyBytes = 0;
    _tail = 0;
    _written = 0;
  }
  bool HasBuffered() const { return _begin < _end; }
  const std::optional<Refusal>& Refused() const { return _refusal; }
  std::size_t Written() const { return _written; }

  // Buffered bytes have left the socket, so polling alone would miss them.
  bool is_readable() const override { return HasBuffered() || WaitReadable(); }
  bool is_writable() const override { return Poll(_sock, POLLOUT, _limits.IdleTime); }

  ssize_t read(char* ptr, size_t size) override {
    if (_refusal) {
      return -1;
    }
    if (!HasBuffered()) {
      if (!WaitReadable()) {
        // WaitReadable also fails when the server stops, which is not the client's fault and so is
        // no refusal.
        if (!_server.is_running()) {
          return -1;
        }
        Refuse(408, fmt::format("the request did not arrive within {} ms", _limits.RequestTime.count()));
        return -1;
      }
      ssize_t got = 0;
      do {
        got = ::recv(_sock, _buffer.data(), _buffer.size(), 0);
      } while (got < 0 && errno == EINTR);
      if (got <= 0) {
        return got;
      }
      _begin = 0;
      _end = static_cast<std::size_t>(got);
    }
    const std::size_t n = std::min(size, _end - _begin);
    std::copy_n(_buffer.data() + _begin, n, ptr);
    _begin += n;
    // Counts bytes as they are handed out, not as they are received, so that bytes of a following
    // request left in the buffer are charged to that request.
    Count(ptr, n);
    // Fails even though the bytes were copied: the read that crosses a limit must not look like a
    // success.
    return _refusal ? -1 : static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) {
      return -1;
    }
    ssize_t sent = 0;
    do {
      // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would end
      // the process.
      sent = ::send(_sock, ptr, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent > 0) {
      _written += static_cast<std::size_t>(sent);
    }
    return sent;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { PeerOf(_sock, true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { PeerOf(_sock, false, ip, port); }
  socket_t socket() const override { return _sock; }

 private:
  std::chrono::milliseconds Remaining() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(_deadline - Clock::now());
  }

  // Until the deadline, in slices so that a stopping server does not wait for it.
  bool WaitReadable() const {
    constexpr std::chrono::milliseconds Slice{100};
    while (_server.is_running()) {
      const auto left = Remaining();
      if (left.count() <= 0) {
        return false;
      }
      if (Poll(_sock, POLLIN, std::min(left, Slice))) {
        return true;
      }
    }
    return false;
  }

  void Refuse(int status, std::string reason) {
    _refusal = Refusal{status, std::move(reason)};
    _sink(*_refusal);
  }

  // Finds the blank line that ends the header block; what follows it is body.
  void Count(const char* data, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      // The rest of the piece is body and is added at once: if the header block ends at index 199
      // of 300 bytes, i is 200 and 100 bytes are added.
      if (!_inHeaders) {
        _bodyBytes += n - i;
        break;
      }
      ++_headerBytes;
      // Holds the last four bytes and survives between calls, so a line end split over two reads
      // is still found.
      _tail = (_tail << 8) | static_cast<unsigned char>(data[i]);
      if ((_tail & 0xFFFF) == 0x0D0A) {
        ++_headerLines;
      }
      if (_tail == 0x0D0A0D0A) {
        _inHeaders = false;
      }
    }
    if (_headerBytes > _limits.MaxHeaderBytes) {
      Refuse(431, fmt::format("the header block is larger than {} bytes", _limits.MaxHeaderBytes));
    } else if (_headerLines > _limits.MaxHeaderLines + 2) {
      Refuse(431, fmt::format("the request has more than {} header lines", _limits.MaxHeaderLines));
    } else if (_bodyBytes > _limits.MaxWireBodyBytes) {
      Refuse(413, fmt::format("the body takes more than {} bytes on the wire", _limits.MaxWireBodyBytes));
    }
  }

  const httplib::Server& _server;
  socket_t _sock;
  const HttpLimits& _limits;
  RefusalSink _sink;
  std::array<char, 4096> _buffer{};
  // The unread bytes are those from _begin up to, not including, _end.
  std::size_t _begin = 0;
  std::size_t _end = 0;
  Clock::time_point _deadline{};
  bool _inHeaders = true;
  std::size_t _headerBytes = 0;
  std::size_t _headerLines = 0;
  std::size_t _bodyBytes = 0;
  std::uint32_t _tail = 0;
  std::size_t _written = 0;
  std::optional<Refusal> _refusal;
};

// Reads (a bounded amount of) what the peer still sends, so that closing with unread bytes does not reset
// the connection before the peer has read its refusal.
void DrainBeforeClose(socket_t sock) {
  ::shutdown(sock, SHUT_WR);
  std::array<char, 4096> sink{};
  // Ends after 1 MiB, after 200 ms of silence, or when the peer closes, so a peer that keeps
  // sending cannot hold the worker for good.
  for (std::size_t drained = 0; drained < 1024 * 1024;) {
    if (!Poll(sock, POLLIN, std::chrono::milliseconds(200))) {
      return;
    }
    const ssize_t got = ::recv(sock, sink.data(), sink.size(), 0);
    if (got <= 0) {
      return;
    }
    drained += static_cast<std::size_t>(got);
  }
}

}  // namespace

LimitedHttpServer::LimitedHttpServer(const HttpLimits& limits, RefusalLog log)
    : _limits(limits), _log(std::move(log)) {
  // A worker stays with its connection until that closes, so this also bounds how many are served
  // at once; others wait in the queue.
  const std::size_t workers = _limits.Workers;
  new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
  // Only SO_REUSEADDR: a second server must not bind the same port and take half of its connections.
  set_socket_options([](socket_t sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
}

// Ignores the request and goes by the calling thread, so it must be called on the thread serving
// the connection. Returns a copy, as the entry is erased when the connection ends.
std::optional<Refusal> LimitedHttpServer::RefusalOf(const httplib::Request&) const {
  std::lock_guard lock(_mutex);
  const auto found = _refusals.find(std::this_thread::get_id());
  if (found == _refusals.end()) {
    return std::nullopt;
  }
  return found->second;
}

bool LimitedHttpServer::WaitForRequest(socket_t sock) const {
  // In slices, so that a stopping server does not wait for idle connections.
  constexpr std::chrono::milliseconds Slice{100};
  const auto until = Clock::now() + _limits.IdleTime;
  while (is_running()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) {
      return false;
    }
    if (Poll(sock, POLLIN, std::min(left, Slice))) {
      return true;
    }
  }
  return false;
}

bool LimitedHttpServer::process_and_close_socket(socket_t sock) {
  const std::thread::id worker = std::this_thread::get_id();
  LimitedStream stream(*this, sock, _limits, [this, worker](const Refusal& refusal) {
    std::lock_guard lock(_mutex);
    _refusals[worker] = refusal;
  });
  for (std::size_t left = _limits.RequestsPerConnection; left > 0; --left) {
    // The buffer is asked first: a request sent early may already sit there whole, with nothing
    // left on the socket to wake the wait. An idle connection is closed without an answer.
    if (!stream.HasBuffered() && !WaitForRequest(sock)) {
      break;
    }
    stream.BeginRequest();
    bool closed = false;
    // The second argument tells httplib to close after this answer, on the last allowed request or
    // when the server is stopping.
    const bool served = process_request(stream, left == 1 || !is_running(), closed, nullptr);
    if (const auto& refusal = stream.Refused()) {
      // Once any byte of an answer is out, a second answer would corrupt it. Writing still works
      // here because a refusal blocks only reads.
      if (stream.Written() == 0) {
        const std::string answer = fmt::format(
            "HTTP/1.1 {} {}\r\nContent-Type: text/plain\r\nContent-Length: {}\r\nConnection: "
            "close\r\n\r\n{}",
            refusal->Status, StatusText(refusal->Status), refusal->Reason.size(), refusal->Reason);
        stream.write(answer.data(), answer.size());
        _log(*refusal);
      }
      DrainBeforeClose(sock);
      break;
    }
    if (!served || closed) {
      break;
    }
  }
  {
    std::lock_guard lock(_mutex);
    // The pool reuses this thread, and a refusal left behind would be taken for one of its next
    // connection.
    _refusals.erase(worker);
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return true;
}

}  // namespace Tools::EventCollector
