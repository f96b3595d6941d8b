#include "tools/event_collector/CollectorServer.h"

#include <fmt/format.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

namespace Tools::EventCollector {

namespace {

constexpr const char* Host = "127.0.0.1";
constexpr const char* StoredHeader = "X-Events-Stored";

std::int64_t NowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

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

// Runs one handler: a refused request gets 400 with the reason, a failure of ours 500.
template <typename F>
void Handle(httplib::Response& res, F&& handler) {
  try {
    handler();
  } catch (const RequestError& e) {
    Answer(res, 400, e.what());
  } catch (const std::exception& e) {
    Answer(res, 500, e.what());
  }
}

}  // namespace

CollectorServer::CollectorServer(CollectorStore& store, LogSink log)
    : _store(store), _log(std::move(log)), _server(std::make_unique<httplib::Server>()) {
  _server->set_payload_max_length(MaxBodyBytes);
  Route();
}

CollectorServer::~CollectorServer() {
  Stop();
}

void CollectorServer::Route() {
  _server->Post("/ev", [this](const httplib::Request& req, httplib::Response& res) {
    Handle(res, [&] {
      const EventPostHeaders headers = CheckEventPostHeaders(HeadersOf(req));
      const std::vector<CollectedEvent> events = ParseEventBody(req.body);
      _store.AddEvents(events, headers, NowMillis());
      res.set_header(StoredHeader, std::to_string(events.size()));
      Answer(res, 200, "ok");
    });
  });
  _server->Post("/ping", [this](const httplib::Request& req, httplib::Response& res) {
    Handle(res, [&] {
      _store.AddPing(CheckPingHeaders(HeadersOf(req), req.body), NowMillis());
      Answer(res, 200, "ok");
    });
  });
  _server->Get("/stats", [this](const httplib::Request&, httplib::Response& res) {
    Handle(res, [&] {
      const CollectorStats stats = _store.Stats();
      nlohmann::ordered_json json{{"events", stats.Events}, {"pings", stats.Pings}};
      json["event_types"] = nlohmann::ordered_json::object();
      for (const auto& [type, count] : stats.EventsByType) {
        json["event_types"][type] = count;
      }
      res.set_content(json.dump(), "application/json");
    });
  });
  _server->set_error_handler(
      httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) {
          return httplib::Server::HandlerResponse::Unhandled;
        }
        if (res.status == 413) {
          Answer(res, 413, fmt::format("the body is larger than {} bytes", MaxBodyBytes));
        } else if (res.status == 400) {
          Answer(res, 400, "the request could not be read (a POST needs a Content-Length or chunked body)");
        } else if (res.status == 404) {
          Answer(res, 404, "no such endpoint: POST /ev, POST /ping or GET /stats");
        } else {
          return httplib::Server::HandlerResponse::Unhandled;
        }
        return httplib::Server::HandlerResponse::Handled;
      }));
  auto mutex = std::make_shared<std::mutex>();
  _server->set_logger([this, mutex](const httplib::Request& req, const httplib::Response& res) {
    std::string detail;
    if (res.status >= 400) {
      detail = res.body;
    } else if (res.has_header(StoredHeader)) {
      detail = fmt::format("{} events stored", res.get_header_value(StoredHeader));
    }
    const std::string line = fmt::format("{} {} {} ({} body bytes){}{}", req.method, req.path, res.status,
                                         req.body.size(), detail.empty() ? "" : ": ", detail);
    std::lock_guard lock(*mutex);
    _log(line);
  });
}

int CollectorServer::Bind(int port) {
  if (port == 0) {
    return _server->bind_to_any_port(Host);
  }
  return _server->bind_to_port(Host, port) ? port : -1;
}

bool CollectorServer::Listen() {
  _listening = true;
  const bool served = _stopped || _server->listen_after_bind();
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
