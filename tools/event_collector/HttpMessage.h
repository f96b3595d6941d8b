// A request as the collector's handlers see it, once it has arrived whole within the limits, and the
// answer they give.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tools::EventCollector {

struct HttpRequest {
  std::string Method;
  // The target's path, without the query.
  std::string Path;
  // The query's parameters, percent-decoded, in their order.
  std::vector<std::pair<std::string, std::string>> Params;
  std::vector<std::pair<std::string, std::string>> Headers;
  std::string Body;

  // By name, case-insensitive; the first when there are several.
  std::optional<std::string> Header(std::string_view name) const;
  std::optional<std::string> Param(std::string_view name) const;
};

struct HttpResponse {
  int Status = 200;
  std::string ContentType = "text/plain";
  std::string Body;
  std::vector<std::pair<std::string, std::string>> Headers;
  // What the request's log line adds after the status; the body of a refusal when empty.
  std::string LogDetail;
};

// Takes the answer once, from any thread.
using Responder = std::function<void(HttpResponse)>;
using HttpHandler = std::function<void(const HttpRequest&, Responder)>;

// Splits "a=1&b=x%20y" into decoded pairs ("+" is a space).
std::vector<std::pair<std::string, std::string>> ParseQuery(std::string_view query);

}  // namespace Tools::EventCollector
