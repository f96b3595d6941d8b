/*
 * Serves HTTP/1.1 on the loopback address with asynchronous sockets on a few event loop threads.
 * Each accepted socket becomes a Connection that reads and counts bytes, feeds them to a parser,
 * hands the finished request to the handler, writes the answer and then waits for the next request
 * or closes. A connection's callbacks run on its own strand, so its fields need no lock, and each
 * pending callback holds a shared pointer that keeps it alive. Bind must succeed before Listen,
 * which blocks until Stop. A request past a limit takes a separate path: a short refusal, a drain
 * and a close.
 */
#include "tools/event_collector/EventLoopHttpServer.h"

#include <fmt/format.h>

#include <array>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <optional>
#include <thread>
#include <vector>

namespace Tools::EventCollector {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;

namespace {

const char* StatusText(int status) {
  switch (status) {
    case 400:
      return "Bad Request";
    case 408:
      return "Request Timeout";
    case 413:
      return "Payload Too Large";
    default:
      return "Request Header Fields Too Large";
  }
}

// A refused connection still reads what the peer sends (up to the wire limit, while it keeps coming), so
// that a client in the middle of writing its body gets to read the refusal instead of a reset.
constexpr std::chrono::milliseconds DrainWait{200};

}  // namespace

struct EventLoopHttpServer::State {
  State(const HttpLimits& limits, HttpHandler handler, RequestLog log)
      : Limits(limits), Handler(std::move(handler)), Log(std::move(log)), Acceptor(Loop) {}

  void Accept();

  HttpLimits Limits;
  HttpHandler Handler;
  RequestLog Log;
  std::atomic<std::size_t> Connections{0};
  std::atomic<bool> Stopped{false};
  // Declared after the counter and before the acceptor. The acceptor needs the loop to be
  // constructed, and destroying the loop releases pending callbacks, whose connections still
  // decrement Connections in their destructors.
  asio::io_context Loop;
  tcp::acceptor Acceptor;
  std::optional<asio::steady_timer> AcceptRetry;
};

namespace {

class Connection : public std::enable_shared_from_this<Connection> {
 public:
  using State = EventLoopHttpServer::State;

  // The timer takes the socket's executor, so its callbacks run on the same strand as the
  // socket's.
  Connection(tcp::socket socket, State& state)
      : _socket(std::move(socket)),
        _timer(_socket.get_executor()),
        _state(state),
        _requestsLeft(state.Limits.RequestsPerConnection) {
    ++_state.Connections;
  }
  ~Connection() { --_state.Connections; }

  void Start() { WaitForRequest(); }

 private:
  // Idle waits for a first byte, Reading collects a request, Handling lasts from dispatch until
  // the answer is written, and Closing is final: late callbacks check for it and do nothing.
  enum class Phase { Idle, Reading, Handling, Closing };
  using Clock = std::chrono::steady_clock;

  void WaitForRequest() {
    // A parser handles a single message, so each request gets a new one.
    _parser.emplace();
    // Twice the allowed size, so that Count, which enforces the exact limit on the raw bytes,
    // refuses first.
    _parser->header_limit(static_cast<std::uint32_t>(_state.Limits.MaxHeaderBytes * 2));
    _parser->body_limit(_state.Limits.MaxBodyBytes);
    _parser->eager(true);
    _continued = false;
    // A client may send its next request before it has the last answer. Those bytes are already
    // here, so they are counted with fresh counters and parsed at once; waiting for a read first
    // could wait for data that does not come.
    if (!_pending.empty()) {
      BeginRequest();
      Count(_pending.data(), _pending.size());
      if (_phase == Phase::Reading) {
        Feed();
      }
      return;
    }
    _phase = Phase::Idle;
    Arm(_state.Limits.IdleTime, [this] { Close(); });
    Read();
  }

  void BeginRequest() {
    _phase = Phase::Reading;
    _inHeaders = true;
    _headerBytes = 0;
    _headerLines = 0;
    _bodyBytes = 0;
    _tail = 0;
    // Set once at the first byte and not renewed by later reads, so a client that sends a byte at
    // a time cannot stretch the limit.
    Arm(_state.Limits.RequestTime, [this] {
      Refuse(408, fmt::format("the request did not arrive within {} ms", _state.Limits.RequestTime.count()));
    });
  }

  // The timer's action runs when it expires while the connection is still in the phase it was armed in.
  template <typename F>
  void Arm(std::chrono::milliseconds wait, F action) {
    // Cancelling cannot recall a callback that is already queued with success. Each Arm and Disarm
    // raises the number, so such a late callback finds a different one and does nothing. The
    // actions capture a bare this, which holds because the callback owns self while it runs them.
    const unsigned generation = ++_timerGeneration;
    _timer.expires_after(wait);
    _timer.async_wait([self = shared_from_this(), generation, action](const ErrorCode& error) {
      if (!error && generation == self->_timerGeneration && self->_phase != Phase::Closing) {
        action();
      }
    });
  }

  void Disarm() {
    ++_timerGeneration;
    _timer.cancel();
  }

  void Read() {
    _socket.async_read_some(asio::buffer(_readBuffer),
                            [self = shared_from_this()](const ErrorCode& error, std::size_t n) {
                              self->OnRead(error, n);
                            });
  }

  void OnRead(const ErrorCode& error, std::size_t n) {
    // After a refusal the cancelled read still reports here with an error. Returning first keeps
    // that error from closing the socket while the refusal is being written.
    if (_phase != Phase::Idle && _phase != Phase::Reading) {
      return;
    }
    if (error) {
      Close();
      return;
    }
    if (_phase == Phase::Idle) {
      BeginRequest();
    }
    _pending.append(_readBuffer.data(), n);
    // Counted before parsing, so bytes past a limit do not reach the parser.
    Count(_readBuffer.data(), n);
    if (_phase == Phase::Reading) {
      Feed();
    }
  }

  // Finds the blank line that ends the header block; what follows it is body. Refuses past a limit.
  void Count(const char* data, std::size_t n) {
    const HttpLimits& limits = _state.Limits;
    for (std::size_t i = 0; i < n; ++i) {
      if (!_inHeaders) {
        // The byte at i is the first after the blank line. If a read of 100 bytes ends its header
        // at index 59, i is 60 and 40 body bytes are added.
        _bodyBytes += n - i;
        break;
      }
      ++_headerBytes;
      // Holds the last four bytes across reads, so a blank line split between two reads is still
      // found.
      _tail = (_tail << 8) | static_cast<unsigned char>(data[i]);
      if ((_tail & 0xFFFF) == 0x0D0A) {
        ++_headerLines;
      }
      if (_tail == 0x0D0A0D0A) {
        _inHeaders = false;
      }
    }
    if (_headerBytes > limits.MaxHeaderBytes) {
      Refuse(431, fmt::format("the header block is larger than {} bytes", limits.MaxHeaderBytes));
    } else if (_headerLines > limits.MaxHeaderLines + 2) {
      Refuse(431, fmt::format("the request has more than {} header lines", limits.MaxHeaderLines));
    } else if (_bodyBytes > limits.MaxWireBodyBytes) {
      Refuse(413, fmt::format("the body takes more than {} bytes on the wire", limits.MaxWireBodyBytes));
    }
  }

  void Feed() {
    while (!_parser->is_done() && !_pending.empty()) {
      ErrorCode error;
      const std::size_t used = _parser->put(asio::buffer(_pending.data(), _pending.size()), error);
      _pending.erase(0, used);
      // An incomplete header stays in _pending, and the next read is appended to it.
      if (error == http::error::need_more) {
        break;
      }
      if (error == http::error::body_limit) {
        Refuse(413, fmt::format("the body is larger than {} bytes", _state.Limits.MaxBodyBytes));
        return;
      }
      if (error == http::error::header_limit) {
        Refuse(431, fmt::format("the header block is larger than {} bytes", _state.Limits.MaxHeaderBytes));
        return;
      }
      if (error) {
        Refuse(400, fmt::format("the request could not be read: {}", error.message()));
        return;
      }
      // Without progress and without an error the loop would spin on the same bytes.
      if (used == 0) {
        break;
      }
    }
    if (_parser->is_done()) {
      Dispatch();
      return;
    }
    if (_parser->is_header_done() && !_continued) {
      // Set before the check, so the go-ahead is considered once per request and not again with
      // each read of the body.
      _continued = true;
      ContinueIfAsked();
    }
    Read();
  }

  // libcurl asks before it sends a body over 1 MiB and would wait a second for the go-ahead. Written at
  // once: nothing else has been written on the connection since its last answer.
  void ContinueIfAsked() {
    const auto& header = _parser->get();
    const auto expect = header[http::field::expect];
    if (header.version() == 11 && boost::beast::iequals(expect, "100-continue")) {
      static constexpr std::string_view Continue = "HTTP/1.1 100 Continue\r\n\r\n";
      ErrorCode ignored;
      asio::write(_socket, asio::buffer(Continue.data(), Continue.size()), ignored);
    }
  }

  void Dispatch() {
    _phase = Phase::Handling;
    // The handler has no time limit here. No read is outstanding either, so a client that leaves
    // meanwhile is noticed when the answer is written.
    Disarm();
    http::request<http::string_body> message = _parser->release();
    _request = HttpRequest{};
    _request.Method = std::string(message.method_string().data(), message.method_string().size());
    const std::string_view target(message.target().data(), message.target().size());
    const std::size_t question = target.find('?');
    // Without a question mark the position is npos and the whole target is the path. "/a?x=1"
    // gives the path "/a" and parameters from "x=1".
    _request.Path = std::string(target.substr(0, question));
    if (question != std::string_view::npos) {
      _request.Params = ParseQuery(target.substr(question + 1));
    }
    for (const auto& field : message) {
      _request.Headers.emplace_back(std::string(field.name_string().data(), field.name_string().size()),
                                    std::string(field.value().data(), field.value().size()));
    }
    _request.Body = std::move(message.body());
    --_requestsLeft;
    // The last request the connection may make is answered with "Connection: close", so the client
    // knows not to send another.
    const bool keepAlive = message.keep_alive() && _requestsLeft > 0;
    auto self = shared_from_this();
    _state.Handler(_request, [self, keepAlive](HttpResponse response) {
      // The handler may answer from any thread; posting brings the answer back to the strand.
      // Holding self keeps the connection and _request alive until then, and Stopped is read at
      // that moment rather than at dispatch.
      asio::post(self->_socket.get_executor(), [self, keepAlive, response = std::move(response)]() mutable {
        self->Answer(std::move(response), keepAlive && !self->_state.Stopped);
      });
    });
  }

  void Answer(HttpResponse response, bool keepAlive) {
    // Shared with the completion callback, because the write refers to the message until it is
    // done.
    auto message = std::make_shared<http::response<http::string_body>>(
        static_cast<http::status>(response.Status), 11);
    message->set(http::field::content_type, response.ContentType);
    for (const auto& [name, value] : response.Headers) {
      message->set(name, value);
    }
    message->keep_alive(keepAlive);
    // Copied and not moved, so the response given to the log still has its body.
    message->body() = response.Body;
    message->prepare_payload();
    // A client that does not take its answer is closed like an idle one.
    Arm(_state.Limits.IdleTime, [this] { Close(); });
    http::async_write(_socket, *message,
                      [self = shared_from_this(), message, keepAlive, response = std::move(response)](
                          const ErrorCode& error, std::size_t) {
                        self->Disarm();
                        if (self->_state.Log) {
                          self->_state.Log(&self->_request, response);
                        }
                        // The phase is Closing here if the timer closed the socket while the write
                        // was under way.
                        if (error || !keepAlive || self->_phase == Phase::Closing) {
                          self->Close();
                        } else {
                          self->WaitForRequest();
                        }
                      });
  }

  void Refuse(int status, std::string reason) {
    if (_phase == Phase::Closing) {
      return;
    }
    // Set before the cancel, so the aborted read and any late timer find the connection closing. A
    // second refusal returns at the check above.
    _phase = Phase::Closing;
    Disarm();
    ErrorCode ignored;
    _socket.cancel(ignored);
    auto answer = std::make_shared<std::string>(
        fmt::format("HTTP/1.1 {} {}\r\nContent-Type: text/plain\r\nContent-Length: {}\r\nConnection: "
                    "close\r\n\r\n{}",
                    status, StatusText(status), reason.size(), reason));
    // The reason is moved only now, after the answer text was formatted from it.
    HttpResponse logged{status, "text/plain", std::move(reason), {}, {}};
    asio::async_write(_socket, asio::buffer(*answer),
                      [self = shared_from_this(), answer, logged](const ErrorCode& error, std::size_t) {
                        if (self->_state.Log) {
                          // No request is passed, since a refused one was not fully parsed.
                          self->_state.Log(nullptr, logged);
                        }
                        if (error) {
                          self->Close();
                          return;
                        }
                        ErrorCode ignored;
                        // Ends the sending side alone: the client sees the end of the answer while
                        // its remaining bytes can still be read.
                        self->_socket.shutdown(tcp::socket::shutdown_send, ignored);
                        self->Drain(0);
                      });
  }

  // Reads and discards until the peer closes, stays quiet for DrainWait or has sent the wire
  // limit. Each read restarts the wait, so the total bounds a peer that keeps sending.
  void Drain(std::size_t drained) {
    if (drained >= _state.Limits.MaxWireBodyBytes) {
      Close();
      return;
    }
    // The timer is set directly because Arm skips its action in the Closing phase, which is where
    // draining happens.
    const unsigned generation = ++_timerGeneration;
    _timer.expires_after(DrainWait);
    _timer.async_wait([self = shared_from_this(), generation](const ErrorCode& error) {
      if (!error && generation == self->_timerGeneration) {
        self->Close();
      }
    });
    _socket.async_read_some(asio::buffer(_readBuffer),
                            [self = shared_from_this(), drained](const ErrorCode& error, std::size_t n) {
                              if (error) {
                                self->Close();
                              } else {
                                self->Drain(drained + n);
                              }
                            });
  }

  // Can run more than once, as errors are ignored. Closing makes pending operations finish with an
  // error; when their callbacks let go of the last pointer, the destructor lowers the connection
  // count.
  void Close() {
    _phase = Phase::Closing;
    Disarm();
    ErrorCode ignored;
    _socket.shutdown(tcp::socket::shutdown_both, ignored);
    _socket.close(ignored);
  }

  tcp::socket _socket;
  asio::steady_timer _timer;
  State& _state;
  std::size_t _requestsLeft;
  Phase _phase = Phase::Idle;
  unsigned _timerGeneration = 0;
  std::array<char, 16 * 1024> _readBuffer{};
  // Received and not yet taken by the parser: at most a header block and one read.
  std::string _pending;
  std::optional<http::request_parser<http::string_body>> _parser;
  HttpRequest _request;
  // Whether the request's header has been looked at for "Expect: 100-continue".
  bool _continued = false;
  bool _inHeaders = true;
  std::size_t _headerBytes = 0;
  std::size_t _headerLines = 0;
  std::size_t _bodyBytes = 0;
  std::uint32_t _tail = 0;
};

}  // namespace

void EventLoopHttpServer::State::Accept() {
  // One accept is pending at a time. Each new socket gets a strand of its own, so different
  // connections can run in parallel on several loop threads.
  Acceptor.async_accept(asio::make_strand(Loop), [this](const ErrorCode& error, tcp::socket socket) {
    if (Stopped) {
      return;
    }
    if (error) {
      // Out of descriptors, typically: try again shortly instead of spinning.
      AcceptRetry.emplace(Loop, std::chrono::milliseconds(50));
      AcceptRetry->async_wait([this](const ErrorCode&) { Accept(); });
      return;
    }
    // Connections are added here alone, one after another, so the count cannot pass the limit
    // between check and construction. A socket over the limit is closed without an answer when it
    // goes out of scope.
    if (Connections < Limits.MaxConnections) {
      std::make_shared<Connection>(std::move(socket), *this)->Start();
    }
    Accept();
  });
}

EventLoopHttpServer::EventLoopHttpServer(const HttpLimits& limits, HttpHandler handler, RequestLog log)
    : _state(std::make_unique<State>(limits, std::move(handler), std::move(log))) {}

EventLoopHttpServer::~EventLoopHttpServer() {
  Stop();
}

// Returns the port actually bound, so port 0 lets the system choose one. On failure the acceptor
// is closed again, which makes a later Listen return false.
int EventLoopHttpServer::Bind(int port, std::string& error) {
  ErrorCode failure;
  tcp::acceptor& acceptor = _state->Acceptor;
  const tcp::endpoint endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port));
  acceptor.open(endpoint.protocol(), failure);
  // Only SO_REUSEADDR: a second server must not bind the same port and take half of its connections.
  if (!failure) {
    acceptor.set_option(tcp::acceptor::reuse_address(true), failure);
  }
  if (!failure) {
    acceptor.bind(endpoint, failure);
  }
  if (!failure) {
    acceptor.listen(asio::socket_base::max_listen_connections, failure);
  }
  if (failure) {
    error = failure.message();
    ErrorCode ignored;
    acceptor.close(ignored);
    return -1;
  }
  return acceptor.local_endpoint().port();
}

// True means the server was stopped, also when Stop came before this call; false means that no
// port is bound.
bool EventLoopHttpServer::Listen() {
  if (_state->Stopped || !_state->Acceptor.is_open()) {
    return _state->Stopped;
  }
  // Must come before run, which returns at once when the loop has no work.
  _state->Accept();
  std::vector<std::thread> others;
  // Starts at 1 because the calling thread runs the loop too: a setting of 4 adds three threads.
  for (std::size_t i = 1; i < _state->Limits.LoopThreads; ++i) {
    others.emplace_back([this] { _state->Loop.run(); });
  }
  _state->Loop.run();
  for (std::thread& thread : others) {
    thread.join();
  }
  return true;
}

// May be called from any thread, as the flag is atomic and the loop's stop is thread-safe. It does
// not wait: Listen must have returned before the server is destroyed, because its threads use the
// state. Requests still in progress are abandoned.
void EventLoopHttpServer::Stop() {
  _state->Stopped = true;
  _state->Loop.stop();
}

}  // namespace Tools::EventCollector
