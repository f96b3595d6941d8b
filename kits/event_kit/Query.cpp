/*
 * Sends one JSON body by POST through the retry wrapper and turns the way it ended into a single
 * QueryResult. MakeRequest builds the request with its headers, and POST awaits the wrapper,
 * updates the shared failure streak and then calls the callback, if there is one. A redirect is
 * reported as a failure in both places.
 */
#include "kits/event_kit/Query.h"

#include <optional>

#include "engine/platform/Application.h"
#include "kits/base_kit/network/WebRequestRetryWrapper.h"

namespace ZNV::Kit::EventKit {

using BaseKit::Network::WebRequestRetryWrapper;

std::unique_ptr<Engine::Net::WebRequest> Query::MakeRequest(const std::string& uri,
                                                            const std::string& parameters,
                                                            const std::string& xAppKey) {
  const std::string& appId = Engine::Application::Identifier();
  const std::string& version = Engine::Application::Version();
  auto request = std::make_unique<Engine::Net::WebRequest>("POST", uri);
  request->SetBody(parameters);
  request->SetRequestHeader("Content-Type", "application/json");
  request->SetRequestHeader("X-APP-ID", appId);
  request->SetRequestHeader("X-Device-Type", "android");
  request->SetRequestHeader("X-App-Version", version);
  request->SetRequestHeader("X-App-Key", xAppKey);
  request->SetRequestHeader("User-Agent", appId + "-android-" + version);
  return request;
}

namespace {

// Redirects are not followed, so a 3xx answer means the body went nowhere.
std::optional<std::string> RedirectReason(const Engine::Net::WebRequest& request) {
  const long code = request.ResponseCode();
  if (request.IsNetworkError() || code < 300 || code >= 400) {
    return std::nullopt;
  }
  return "HTTP " + std::to_string(code) + ", a redirect, which is not followed";
}

}  // namespace

Engine::Routine Query::POST(std::string uri, std::string parameters, std::string xAppKey, Callback callback,
                            std::shared_ptr<BaseKit::Network::FailureStreak> failures) {
  // The lambda refers to the coroutine's own parameters. They are taken by value and so live in
  // its frame across the co_await; as reference parameters they could dangle once the caller has
  // moved on.
  WebRequestRetryWrapper wrapper(
      [&uri, &parameters, &xAppKey] { return MakeRequest(uri, parameters, xAppKey); }, nullptr,
      WebRequestRetryWrapper::UnimportantRequestTimeout, WebRequestRetryWrapper::StandardRequestTimeout);
  co_await wrapper.SendWebRequest();
  const Engine::Net::WebRequest& request = wrapper.Request();
  const bool answered = wrapper.RequestStatus() == BaseKit::Network::RequestErrorStatus::None;
  const std::optional<std::string> redirect = answered ? RedirectReason(request) : std::nullopt;
  // Updated before the callback and also when there is none, so the streak counts posts nobody
  // listens to.
  if (failures) {
    if (redirect) {
      failures->Failed(uri, *redirect);
    } else if (answered) {
      failures->Succeeded();
    } else {
      failures->Failed(uri, wrapper.FailureReason());
    }
  }
  if (!callback) {
    co_return;
  }
  // The order matters: a redirect counts as answered, so it is tested first and cannot fall
  // through to the success at the end. A network error passes no response code, since no answer
  // came.
  if (redirect) {
    callback(QueryResult(false, *redirect, request.ResponseCode()));
  } else if (request.IsHttpError()) {
    callback(QueryResult(false, request.Error(), request.ResponseCode()));
  } else if (request.IsNetworkError()) {
    callback(QueryResult(false, request.Error()));
  } else if (wrapper.RequestStatus() != BaseKit::Network::RequestErrorStatus::None) {
    // Ended by the time limit, a lost connection or an abort while the last attempt had no answer yet.
    callback(QueryResult(false, BaseKit::Network::ToString(wrapper.RequestStatus())));
  } else {
    callback(QueryResult(true, request.ResponseText(), request.ResponseCode()));
  }
}

}  // namespace ZNV::Kit::EventKit
