// One logical HTTP request sent with retries: a fresh request per attempt, a time limit per attempt and in
// total on the game clock, a replaceable retry rule and a one-second pause between attempts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/WebRequest.h"
#include "engine/routines/Routine.h"
#include "kits/base_kit/network/RequestErrorStatus.h"

namespace ZNV::Kit::BaseKit::Network {

class WebRequestRetryWrapper {
 public:
  using RequestCreator = std::function<std::unique_ptr<Engine::Net::WebRequest>()>;
  using RequestShouldRetry = std::function<bool(const WebRequestRetryWrapper& requestWrapper)>;

  static constexpr std::int32_t CrucialRequestTimeout = 60;
  static constexpr std::int32_t StandardRequestTimeout = 30;
  static constexpr std::int32_t UnimportantRequestTimeout = 15;
  static constexpr std::int32_t MinimalWaitTimeBetweenRetries = 1;

  // creator: makes a fresh request for each attempt. shouldRetry: decides after a failed attempt whether
  // to try again. timeOutByTry: seconds one attempt may take. totalRequestTimeout: seconds all attempts
  // and pauses may take together.
  // Makes the first request at once. An empty `shouldRetry` means DefaultShouldRetry.
  WebRequestRetryWrapper(RequestCreator creator, RequestShouldRetry shouldRetry, std::int32_t timeOutByTry,
                         std::int32_t totalRequestTimeout);
  WebRequestRetryWrapper(const WebRequestRetryWrapper&) = delete;
  WebRequestRetryWrapper& operator=(const WebRequestRetryWrapper&) = delete;

  // The whole request, attempts and pauses; one run per wrapper. The wrapper must outlive the routine.
  Engine::Routine SendWebRequest();
  void Abort();

  // Retries a server error (500 and above) whatever the attempt count, and a timed-out attempt that got
  // no answer while fewer than five attempts were sent.
  static bool DefaultShouldRetry(const WebRequestRetryWrapper& requestWrapper);

  std::int32_t CurrentNumberOfTry() const { return _currentNumberOfTry; }
  bool TimedOut() const { return _timedOut; }
  RequestErrorStatus RequestStatus() const { return _requestStatus; }
  // After the run, why the request failed, for a log line: the transport's reason or the HTTP status line
  // of the last attempt, else what ended the run (the time limits, no internet, a cancel); "" on success.
  std::string FailureReason() const;
  // The current request; after the run, the final one, left for the owner to read.
  Engine::Net::WebRequest& Request() const { return *_request; }
  static bool IsConnectedToInternet();

  RequestShouldRetry ShouldRetry;

 private:
  static constexpr std::int32_t _defaultNumberOfRetry = 5;

  RequestCreator _requestCreator;
  std::int32_t _totalRetriesTimeout;
  std::int32_t _timeOutByTry;
  float _firstRequestStartTime = 0.0f;
  float _requestTryStartTime = 0.0f;
  bool _explicitStop = false;
  std::int32_t _currentNumberOfTry = 0;
  bool _timedOut = false;
  RequestErrorStatus _requestStatus = RequestErrorStatus::None;
  std::unique_ptr<Engine::Net::WebRequest> _request;
};

}  // namespace ZNV::Kit::BaseKit::Network
