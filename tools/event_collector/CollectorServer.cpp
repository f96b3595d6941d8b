/*
 * Turns HTTP requests into store writes and queries. Handle first checks the origin, then chooses
 * a branch by method and path. Posts are parsed at once and queued on the group-commit writer,
 * whose callback answers when the result is known; the GET branches query the store or serve a
 * page and answer before Handle returns. The parsing helpers throw RequestError on bad input,
 * which Handle turns into a 400, so a branch can read its parameters without checking them itself.
 */
#include "tools/event_collector/CollectorServer.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>

#include "tools/event_collector/DashboardPage.h"
#include "tools/event_collector/DashboardQueries.h"
#include "tools/event_collector/EventLoopHttpServer.h"
#include "tools/event_collector/GroupCommitWriter.h"
#include "tools/event_collector/HttpMessage.h"

namespace Tools::EventCollector {

namespace {

using Json = nlohmann::ordered_json;

// Writes waiting for their commit hold at most this much event text; past it a post is asked to come back.
constexpr std::size_t MaxQueuedBytes = 256 * 1024 * 1024;

// The headers a page may set on a post: the event post's six and the session ping's.
constexpr const char* AllowedHeaders =
    "Content-Type, X-APP-ID, X-Device-Type, X-App-Version, X-App-Key, User-Agent, X-Installation-Id, "
    "X-Server-App-Key, X-Sdk-Version";

// Wall-clock time rather than a steady clock, because it is stored with the rows and ?since= is
// compared with it.
std::int64_t NowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

HttpResponse Text(int status, std::string text) {
  HttpResponse response;
  response.Status = status;
  response.Body = std::move(text);
  return response;
}

// With its default handler dump throws on text that is not valid UTF-8. Here bad bytes are
// replaced instead, so one odd stored string cannot turn a whole answer into an error.
HttpResponse JsonAnswer(const Json& json) {
  HttpResponse response;
  response.ContentType = "application/json";
  response.Body = json.dump(-1, ' ', false, Json::error_handler_t::replace);
  return response;
}

// A page served from this machine: http://127.0.0.1[:port] or http://localhost[:port].
bool IsLoopbackOrigin(const std::string& origin) {
  // regex_match has to match the whole string, so a host that merely begins with localhost fails,
  // and so does https.
  static const std::regex loopback(R"(http://(127\.0\.0\.1|localhost)(:[0-9]{1,5})?)");
  return std::regex_match(origin, loopback);
}

// Only a missing parameter gives the fallback. The whole text must be a number: "12x" stops before
// the x, an empty value has no digits and "-1" is below 0, so all three throw.
std::int64_t NumberParam(const HttpRequest& request, const char* name, std::int64_t fallback) {
  const auto text = request.Param(name);
  if (!text) {
    return fallback;
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size() || value < 0) {
    throw RequestError(fmt::format("{} takes {}, not {}", name,
                                   std::string_view(name) == "since" ? "milliseconds since the epoch"
                                                                     : "a whole number from 0 up",
                                   *text));
  }
  return value;
}

// Lowers a value that is too large instead of refusing it: buckets=9999 with a max of 360 gives
// 360. The comparison is done in 64 bits, before the cast, so a huge number cannot wrap around in
// the int.
int LimitParam(const HttpRequest& request, const char* name, int fallback, int max) {
  return static_cast<int>(std::min<std::int64_t>(NumberParam(request, name, fallback), max));
}

// ?run=TAG marks the rows of one run: letters, digits, "-" and "_", at most 64.
std::string RunTagOf(const HttpRequest& request) {
  const std::string tag = request.Param("run").value_or("");
  // The lower bound of 0 lets the empty tag through, which is what a request without ?run= gets.
  static const std::regex allowed("[A-Za-z0-9_-]{0,64}");
  if (!std::regex_match(tag, allowed)) {
    throw RequestError("run takes up to 64 letters, digits, '-' or '_'");
  }
  return tag;
}

// Missing text parameters become empty strings and a missing since becomes 0. A malformed run or
// since throws.
EventFilter FilterOf(const HttpRequest& request) {
  EventFilter filter;
  filter.Type = request.Param("type").value_or("");
  filter.InstallationId = request.Param("installation").value_or("");
  filter.RunTag = RunTagOf(request);
  filter.SinceMillis = NumberParam(request, "since", 0);
  return filter;
}

// The lookup holds a reference to the request, so it must not be kept beyond the request's life.
HeaderLookup HeadersOf(const HttpRequest& request) {
  return [&request](std::string_view name) { return request.Header(name); };
}

// The file is read once, on the first call, and the static's initialisation is thread-safe. A file
// that cannot be read gives an empty string, and that too is kept until the process ends: a script
// installed later shows up only after a restart.
const std::string& ChartScript() {
  static const std::string script = [] {
    std::ifstream file(TH_CHART_SCRIPT, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }();
  return script;
}

}  // namespace

CollectorServer::CollectorServer(CollectorStore& store, LogSink log, const HttpLimits& limits)
    : _store(store), _log(std::move(log)) {
  HttpLimits bounded = limits;
  // A caller may lower the body limit but not raise it: a limit of 1 MiB stays, one of 64 MiB
  // becomes 8 MiB.
  bounded.MaxBodyBytes = std::min(bounded.MaxBodyBytes, MaxBodyBytes);
  _server = std::make_unique<EventLoopHttpServer>(
      bounded, [this](const HttpRequest& request, Responder respond) { Handle(request, std::move(respond)); },
      [this](const HttpRequest* request, const HttpResponse& response) { Log(request, response); });
  _writer = std::make_unique<GroupCommitWriter>(store, MaxQueuedBytes);
}

// Serving ends first; then the writer goes while the server object still exists, since its
// callbacks answer through the server's connections. Keep this order.
CollectorServer::~CollectorServer() {
  Stop();
  _writer.reset();
}

// A null request gives the "refused" form, as there is no method or path to show. Otherwise an
// error without a LogDetail logs its body as the reason, and a success logs only its LogDetail.
// Three events in a 120-byte post give "POST /ev 200 (120 body bytes): 3 events stored".
void CollectorServer::Log(const HttpRequest* request, const HttpResponse& response) {
  std::string line;
  if (request == nullptr) {
    line = fmt::format("refused {}: {}", response.Status, response.Body);
  } else {
    const std::string& detail = response.Status >= 400 && response.LogDetail.empty() ? response.Body
                                                                                     : response.LogDetail;
    line = fmt::format("{} {} {} ({} body bytes){}{}", request->Method, request->Path, response.Status,
                       request->Body.size(), detail.empty() ? "" : ": ", detail);
  }
  // The line is built before the lock is taken, so threads wait only for the sink itself.
  std::lock_guard lock(_logMutex);
  _log(line);
}

// The answer to a post may come after this call has returned. Whatever it needs (respond, the
// origin, the event count, the ping flag) is therefore copied into the lambdas; the request itself
// must not be captured there.
void CollectorServer::Handle(const HttpRequest& request, std::function<void(HttpResponse)> respond) {
  const std::optional<std::string> origin = request.Header("Origin");
  const bool fromPage = origin.has_value();
  // A request without an Origin passes: command-line clients send none, and browsers leave it out
  // of a plain same-origin GET. The refusal goes through respond directly, so it carries no header
  // that would let the page read it.
  if (fromPage && !IsLoopbackOrigin(*origin)) {
    respond(Text(403, fmt::format("the origin {} may not use this collector: only pages on http://127.0.0.1 "
                                  "or http://localhost may",
                                  *origin)));
    return;
  }
  // Every answer to a page carries its origin, so that the page may read it.
  auto answer = [respond, origin](HttpResponse response) {
    if (origin) {
      response.Headers.emplace_back("Access-Control-Allow-Origin", *origin);
      // Vary keeps a cache from giving one origin's answer to another. The header after it is
      // needed because scripts cannot see a custom response header across origins unless it is
      // exposed.
      response.Headers.emplace_back("Vary", "Origin");
      response.Headers.emplace_back("Access-Control-Expose-Headers", "X-Events-Stored");
    }
    respond(std::move(response));
  };
  try {
    const std::string& path = request.Path;
    const std::string& method = request.Method;
    // Browsers send this preflight before a cross-origin post with custom headers. It is answered
    // alike for every path, and the browser may reuse the answer for 600 seconds.
    if (method == "OPTIONS") {
      HttpResponse preflight = Text(204, "");
      preflight.Headers = {{"Access-Control-Allow-Methods", "GET, POST, OPTIONS"},
                           {"Access-Control-Allow-Headers", AllowedHeaders},
                           {"Access-Control-Max-Age", "600"}};
      answer(std::move(preflight));
      return;
    }
    if (method == "POST" && (path == "/ev" || path == "/ping")) {
      StoreWrite write;
      write.RunTag = RunTagOf(request);
      write.ReceivedMillis = NowMillis();
      if (path == "/ev") {
        // A post from a page carries the browser's own User-Agent, so it is held to a different
        // rule from other clients.
        write.Headers = CheckEventPostHeaders(
            HeadersOf(request), fromPage ? UserAgentRule::SetByBrowser : UserAgentRule::Checked);
        write.Events = ParseEventBody(request.Body);
      } else {
        write.Ping = CheckPingHeaders(HeadersOf(request), request.Body);
      }
      // Both are taken now because the write is moved away in the Submit call.
      const std::size_t events = write.Events.size();
      const bool isPing = write.Ping.has_value();
      const bool queued = _writer->Submit(std::move(write), [answer, events, isPing](const auto& error) {
        if (error) {
          answer(Text(500, *error));
          return;
        }
        HttpResponse stored = Text(200, "ok");
        if (!isPing) {
          stored.Headers.emplace_back("X-Events-Stored", std::to_string(events));
          stored.LogDetail = fmt::format("{} events stored", events);
        }
        answer(std::move(stored));
      });
      // The write was not taken. The callback got its own copy of answer, so this one can still be
      // used to ask the client to retry after a second.
      if (!queued) {
        HttpResponse busy = Text(503, "the collector is still writing earlier batches; nothing was stored");
        busy.Headers.emplace_back("Retry-After", "1");
        answer(std::move(busy));
      }
      return;
    }
    if (method != "GET") {
      answer(Text(404, "no such endpoint: POST /ev, POST /ping, GET /stats, GET / or GET /api/..."));
      return;
    }
    if (path == "/stats") {
      // A missing run counts all rows, while an empty ?run= counts only the untagged ones.
      const CollectorStats stats = _store.Stats(NumberParam(request, "since", 0),
                                                request.Param("run") ? std::optional(RunTagOf(request)) : std::nullopt);
      Json json{{"events", stats.Events}, {"pings", stats.Pings}};
      // Created up front so that an empty store gives {} rather than leaving the key out.
      json["event_types"] = Json::object();
      for (const auto& [type, count] : stats.EventsByType) {
        json["event_types"][type] = count;
      }
      answer(JsonAnswer(json));
    } else if (path == "/api/identity") {
      answer(JsonAnswer(Json{{"product", Product}, {"api", ApiVersion}}));
    } else if (path == "/api/summary") {
      const EventFilter filter = FilterOf(request);
      answer(JsonAnswer(_store.Read([&](sqlite3* db) { return QuerySummary(db, filter); })));
    } else if (path == "/api/timeline") {
      const std::int64_t bucket = NumberParam(request, "bucket", 0);
      const int buckets = LimitParam(request, "buckets", 60, 360);
      answer(JsonAnswer(_store.Read([&](sqlite3* db) { return QueryTimeline(db, bucket, buckets); })));
    } else if (path == "/api/sessions" || path == "/api/funnel") {
      // The offset stops at 1 << 30, or 1073741824, which still fits an int.
      const Page page{LimitParam(request, "limit", 50, Page::MaxLimit), LimitParam(request, "offset", 0, 1 << 30)};
      answer(JsonAnswer(_store.Read([&](sqlite3* db) {
        return path == "/api/sessions" ? QuerySessions(db, page) : QueryFunnel(db, page);
      })));
    } else if (path == "/api/events") {
      const EventFilter filter = FilterOf(request);
      const std::int64_t before = NumberParam(request, "before", 0);
      const int limit = LimitParam(request, "limit", 50, Page::MaxLimit);
      answer(JsonAnswer(_store.Read([&](sqlite3* db) { return QueryLatestEvents(db, filter, before, limit); })));
    } else if (path == "/api/export.csv" || path == "/api/export.json") {
      const EventFilter filter = FilterOf(request);
      const std::int64_t after = NumberParam(request, "after", 0);
      const int limit = LimitParam(request, "limit", MaxExportRows, MaxExportRows);
      HttpResponse exported;
      // ExportEventsCsv sets this through its reference. While it stays 0, no X-Next-After header
      // is sent.
      std::int64_t next = 0;
      if (path == "/api/export.csv") {
        exported.Body = _store.Read([&](sqlite3* db) { return ExportEventsCsv(db, filter, after, limit, next); });
        exported.ContentType = "text/csv";
        exported.Headers.emplace_back("Content-Disposition", "attachment; filename=\"events.csv\"");
        if (next != 0) {
          exported.Headers.emplace_back("X-Next-After", std::to_string(next));
        }
      } else {
        exported = JsonAnswer(_store.Read([&](sqlite3* db) { return ExportEventsJson(db, filter, after, limit); }));
        exported.Headers.emplace_back("Content-Disposition", "attachment; filename=\"events.json\"");
      }
      answer(std::move(exported));
    } else if (path == "/" || path == "/index.html") {
      HttpResponse page;
      page.ContentType = "text/html; charset=utf-8";
      page.Body = DashboardPage;
      answer(std::move(page));
    } else if (path == "/assets/chart.js") {
      // An empty script stands for a file that could not be read, so the page gets a 404 naming
      // the path instead of an empty script.
      if (ChartScript().empty()) {
        answer(Text(404, fmt::format("the chart library is not installed at {} (scripts/setup installs it)",
                                     TH_CHART_SCRIPT)));
        return;
      }
      HttpResponse script;
      script.ContentType = "application/javascript";
      script.Body = ChartScript();
      script.Headers.emplace_back("Cache-Control", "max-age=3600");
      answer(std::move(script));
    } else {
      answer(Text(404, "no such endpoint: POST /ev, POST /ping, GET /stats, GET / or GET /api/..."));
    }
  } catch (const RequestError& e) {
    // The client's mistakes end here, such as a bad number or run tag; other standard exceptions,
    // such as a failed query, give the 500 below.
    answer(Text(400, e.what()));
  } catch (const std::exception& e) {
    answer(Text(500, e.what()));
  }
}

int CollectorServer::Bind(int port) {
  return _server->Bind(port, _bindError);
}

bool CollectorServer::Listen() {
  return _server->Listen();
}

// Ends serving only; the writer stays until the destructor.
void CollectorServer::Stop() {
  _server->Stop();
}

}  // namespace Tools::EventCollector
