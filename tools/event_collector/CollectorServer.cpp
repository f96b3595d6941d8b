/*
 * Serves the collector's endpoints: handlers check a request, pass the result to the
 * CollectorStore and report refusals by throwing, which Handle turns into a status and a text. The
 * error handler words the failures that arrive without a body, and the logger writes the line for
 * the finished response. Bind has to succeed before Listen, which blocks its thread while serving.
 * Stop may come from another thread, and three atomic flags let it meet Listen in either order.
 */
#include "tools/event_collector/CollectorServer.h"

#include <fmt/format.h>
#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "tools/event_collector/LimitedHttpServer.h"

namespace Tools::EventCollector {

namespace {

constexpr const char* Host = "127.0.0.1";
// Carries the number of stored events from the /ev handler to the logger by way of the response,
// so the client sees it too.
constexpr const char* StoredHeader = "X-Events-Stored";

// Uses the system clock because the times are stored and later compared with a caller's epoch
// milliseconds, also after a restart.
std::int64_t NowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The lookup keeps a reference to the request, so use it only while the handler runs. has_header
// is asked first because get_header_value gives an empty string for an absent header too.
HeaderLookup HeadersOf(const httplib::Request& req) {
  return [&req](std::string_view name) -> std::optional<std::string> {
    const std::string key(name);
    if (!req.has_header(key.c_str())) {
      return std::nullopt;
    }
    return req.get_header_value(key.c_str());
  };
}

void Answer(httplib::Response& res, int status, const std::string& text) {
  res.status = status;
  res.set_content(text, "text/plain");
}

std::string TooLargeText() {
  return fmt::format("the body is larger than {} bytes", CollectorServer::MaxBodyBytes);
}

// A chunked body has no length to check before it is read.
struct BodyTooLarge {};

// Runs one handler: a refused request gets 400 with the reason (413 for a body over the limit), a failure
// of ours 500.
template <typename F>
void Handle(httplib::Response& res, F&& handler) {
  // BodyTooLarge does not derive from std::exception, so without its own clause it would escape
  // from here.
  try {
    handler();
  } catch (const BodyTooLarge&) {
    Answer(res, 413, TooLargeText());
  } catch (const RequestError& e) {
    Answer(res, 400, e.what());
  } catch (const std::exception& e) {
    Answer(res, 500, e.what());
  }
}

// GET /stats?since=MILLIS counts what arrived from that time on (milliseconds since the epoch).
std::int64_t SinceOf(const httplib::Request& req) {
  if (!req.has_param("since")) {
    // Received times are compared with >=, so 0 counts everything.
    return 0;
  }
  const std::string text = req.get_param_value("since");
  std::int64_t since = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), since);
  // Comparing `end` refuses trailing text: "12ab" parses as 12 but stops at the "a".
  if (error != std::errc() || end != text.data() + text.size() || since < 0) {
    throw RequestError(fmt::format("since takes milliseconds since the epoch, not {}", text));
  }
  return since;
}

// Why 127.0.0.1:port cannot be bound, asked of a socket of our own with the server's options.
std::string BindFailure(int port) {
  // The server's bind calls report only failure, so the bind is tried again here to get an errno.
  // The port may have become free in between, and then the text stays general.
  const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
  if (sock < 0) {
    return std::strerror(errno);
  }
  // Without this option, old connections in TIME_WAIT could make the probe fail for a reason that
  // does not apply to the server.
  int yes = 1;
  ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool bound = ::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  // The text is taken before the socket is closed, since close may overwrite errno.
  const std::string reason = bound ? "the port could not be bound" : std::strerror(errno);
  ::close(sock);
  return reason;
}

void CheckBodySize(const httplib::Request& req) {
  // A body of exactly 8388608 bytes passes; one byte more is refused.
  if (req.body.size() > CollectorServer::MaxBodyBytes) {
    throw BodyTooLarge();
  }
}

}  // namespace

CollectorServer::CollectorServer(CollectorStore& store, LogSink log, const HttpLimits& limits)
    : _store(store), _log(std::move(log)) {
  // This callback and those in Route capture `this`, so the object has to stay at one address. The
  // deleted copy operations, which also rule out moves, ensure that.
  _server = std::make_unique<LimitedHttpServer>(limits, [this](const Refusal& refusal) {
    _log(fmt::format("refused {}: {}", refusal.Status, refusal.Reason));
  });
  _server->set_payload_max_length(MaxBodyBytes);
  Route();
}

CollectorServer::~CollectorServer() {
  // Stop does not wait for Listen to return, and Listen still writes a flag after serving, so the
  // owner has to join the listening thread before the members go away.
  Stop();
}

void CollectorServer::Route() {
  _server->Post("/ev", [this](const httplib::Request& req, httplib::Response& res) {
    Handle(res, [&] {
      CheckBodySize(req);
      const EventPostHeaders headers = CheckEventPostHeaders(HeadersOf(req));
      // The whole batch is parsed before anything is stored, so one malformed event refuses the
      // post with no row written.
      const std::vector<CollectedEvent> events = ParseEventBody(req.body);
      _store.AddEvents(events, headers, NowMillis());
      // Set only after AddEvents has returned, so a failed insert never reports a count.
      res.set_header(StoredHeader, std::to_string(events.size()));
      Answer(res, 200, "ok");
    });
  });
  _server->Post("/ping", [this](const httplib::Request& req, httplib::Response& res) {
    Handle(res, [&] {
      CheckBodySize(req);
      _store.AddPing(CheckPingHeaders(HeadersOf(req), req.body), NowMillis());
      Answer(res, 200, "ok");
    });
  });
  _server->Get("/stats", [this](const httplib::Request& req, httplib::Response& res) {
    Handle(res, [&] {
      const CollectorStats stats = _store.Stats(SinceOf(req));
      nlohmann::ordered_json json{{"events", stats.Events}, {"pings", stats.Pings}};
      // Created up front so that the member exists without events too:
      // {"events":0,"pings":0,"event_types":{}}.
      json["event_types"] = nlohmann::ordered_json::object();
      for (const auto& [type, count] : stats.EventsByType) {
        json["event_types"][type] = count;
      }
      res.set_content(json.dump(), "application/json");
    });
  });
  _server->set_error_handler(
      httplib::Server::HandlerWithResponse([this](const httplib::Request& req, httplib::Response& res) {
        // Asked first, so that a refusal by the limits decides both status and text, whatever the
        // response holds by now.
        if (const auto refusal = _server->RefusalOf(req)) {
          Answer(res, refusal->Status, refusal->Reason);
          return httplib::Server::HandlerResponse::Handled;
        }
        // A body here was already written, for example by Answer with the exact reason, and must
        // not be replaced by a general text.
        if (!res.body.empty()) {
          return httplib::Server::HandlerResponse::Unhandled;
        }
        if (res.status == 413) {
          Answer(res, 413, TooLargeText());
        } else if (res.status == 400) {
          Answer(res, 400, "the request could not be read (a POST needs a Content-Length or chunked body)");
        } else if (res.status == 404) {
          Answer(res, 404, "no such endpoint: POST /ev, POST /ping or GET /stats");
        } else {
          return httplib::Server::HandlerResponse::Unhandled;
        }
        return httplib::Server::HandlerResponse::Handled;
      }));
  // The logger is kept in a std::function, which needs a copyable callable, and a mutex cannot be
  // copied. The shared pointer lets all copies lock the same one.
  auto mutex = std::make_shared<std::mutex>();
  _server->set_logger([this, mutex](const httplib::Request& req, const httplib::Response& res) {
    std::string detail;
    // Error bodies are the plain reason, so they go into the log; a stored batch gives a line such
    // as "POST /ev 200 (512 body bytes): 3 events stored".
    if (res.status >= 400) {
      detail = res.body;
    } else if (res.has_header(StoredHeader)) {
      detail = fmt::format("{} events stored", res.get_header_value(StoredHeader));
    }
    const std::string line = fmt::format("{} {} {} ({} body bytes){}{}", req.method, req.path, res.status,
                                         req.body.size(), detail.empty() ? "" : ": ", detail);
    // The line is formatted before the lock, which then covers only the sink.
    std::lock_guard lock(*mutex);
    _log(line);
  });
}

int CollectorServer::Bind(int port) {
  // bind_to_any_port returns the chosen port or a negative number, bind_to_port only a bool; both
  // are brought to the port or -1.
  const int bound =
      port == 0 ? _server->bind_to_any_port(Host) : (_server->bind_to_port(Host, port) ? port : -1);
  if (bound < 0) {
    _bindError = BindFailure(port);
  }
  return bound;
}

bool CollectorServer::Listen() {
  // Listen sets _listening and then reads _stopped, while Stop sets _stopped and then reads
  // _listening. At least one therefore sees the other: either Listen skips serving, or Stop goes
  // on to stop the server. Swapping the order on either side could let both miss it.
  _listening = true;
  const bool served = _stopped || _server->listen_after_bind();
  // Frees a Stop that is waiting for a server which failed to start or was skipped; is_running
  // alone might never become true.
  _listenEnded = true;
  return served;
}

void CollectorServer::Stop() {
  _stopped = true;
  if (!_listening) {
    return;
  }
  // The server ignores a stop that comes before its accept loop has started.
  while (!_server->is_running() && !_listenEnded) {
    std::this_thread::yield();
  }
  _server->stop();
}

}  // namespace Tools::EventCollector
