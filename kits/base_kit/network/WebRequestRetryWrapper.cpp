/*
 * Runs one logical request as a loop: send, wait until an answer, a limit or an abort, judge the
 * result, then either stop or pause and start over with a fresh request. The result is judged in a
 * fixed order: cancel, lost connection, total limit, success, and last the retry rule. Callers
 * read RequestStatus, FailureReason and Request once the routine has ended. Abort works through a
 * flag that the routine checks after each wait.
 */
#include "kits/base_kit/network/WebRequestRetryWrapper.h"

#include "engine/net/Reachability.h"
#include "engine/time/Time.h"
#include "kits/base_kit/utils/Precondition.h"

namespace ZNV::Kit::BaseKit::Network {

using Engine::Time;
using Utils::Precondition;

WebRequestRetryWrapper::WebRequestRetryWrapper(RequestCreator creator, RequestShouldRetry shouldRetry,
                                               std::int32_t timeOutByTry, std::int32_t totalRequestTimeout)
    : ShouldRetry(shouldRetry ? std::move(shouldRetry) : RequestShouldRetry(&DefaultShouldRetry)),
      _requestCreator(std::move(creator)),
      _totalRetriesTimeout(totalRequestTimeout),
      _timeOutByTry(timeOutByTry) {
  // Checked before the first call, so an empty creator raises PreconditionException rather than
  // std::bad_function_call.
  Precondition::CheckNotNull(_requestCreator);
  _request = _requestCreator();
  Precondition::CheckNotNull(_request);
}

bool WebRequestRetryWrapper::IsConnectedToInternet() {
  return Engine::Net::Reachability::IsReachable();
}

// Server errors have no attempt limit here; only the total time stops them. Other HTTP errors,
// such as 404, and network errors are not retried. The count already includes the attempt just
// ended, so the fifth timeout compares 5 < 5 and ends the run.
bool WebRequestRetryWrapper::DefaultShouldRetry(const WebRequestRetryWrapper& requestWrapper) {
  const Engine::Net::WebRequest& request = requestWrapper.Request();
  if (request.IsDone() && request.IsHttpError() && request.ResponseCode() >= 500) {
    return true;
  }
  return requestWrapper.TimedOut() && !request.IsHttpError() && !request.IsNetworkError() &&
         requestWrapper.CurrentNumberOfTry() < _defaultNumberOfRetry;
}

std::string WebRequestRetryWrapper::FailureReason() const {
  switch (_requestStatus) {
    case RequestErrorStatus::None:
      return "";
    case RequestErrorStatus::Canceled:
      return "canceled";
    case RequestErrorStatus::NoInternetConnection:
      return "no internet connection";
    case RequestErrorStatus::HttpError:
    case RequestErrorStatus::NetWorkError:
    case RequestErrorStatus::TimeOut:
      break;
  }
  // These three outcomes prefer the request's own error text; an attempt cut off by a limit is not
  // done, so the time limits are reported instead.
  if (_request && _request->IsDone() && !_request->Error().empty()) {
    return _request->Error();
  }
  return "no answer in time (" + std::to_string(_timeOutByTry) + " s an attempt, " +
         std::to_string(_totalRetriesTimeout) + " s in all, " + std::to_string(_currentNumberOfTry) +
         (_currentNumberOfTry == 1 ? " attempt)" : " attempts)");
}

void WebRequestRetryWrapper::Abort() {
  // Ends the wait in SendWebRequest at its next check; an abort during the pause takes effect when
  // the pause is over.
  _explicitStop = true;
  if (_request) {
    _request->Abort();
  }
  _requestStatus = RequestErrorStatus::Canceled;
}

Engine::Routine WebRequestRetryWrapper::SendWebRequest() {
  _explicitStop = false;
  _timedOut = false;
  _firstRequestStartTime = Time::GameTime();
  const auto perTry = static_cast<float>(_timeOutByTry);
  const auto total = static_cast<float>(_totalRetriesTimeout);
  for (;;) {
    _requestTryStartTime = Time::GameTime();
    _request->Send();
    ++_currentNumberOfTry;

    co_await Engine::WaitWhile([this, perTry, total] {
      const float now = Time::GameTime();
      return !_explicitStop && !_request->IsDone() && now - _requestTryStartTime < perTry &&
             now - _firstRequestStartTime < total;
    });

    // Tested first, so that an aborted request is reported as Canceled and not as whatever error
    // the abort left on it.
    if (_explicitStop) {
      _requestStatus = RequestErrorStatus::Canceled;
      co_return;
    }
    if (!IsConnectedToInternet()) {
      _requestStatus = RequestErrorStatus::NoInternetConnection;
      co_return;
    }
    const float now = Time::GameTime();
    // The total runs from the first send and includes pauses. With 15 s an attempt and 30 s in
    // all, a silent first attempt ends at 15, the second starts at 16 and is cut off at 30, after
    // 14 s.
    if (now - _firstRequestStartTime >= total) {
      _timedOut = true;
      _requestStatus = RequestErrorStatus::TimeOut;
      co_return;
    }
    // Set before ShouldRetry is called, because the rule reads it through TimedOut().
    _timedOut = now - _requestTryStartTime >= perTry;
    if (!_request->IsNetworkError() && !_request->IsHttpError() && !_timedOut) {
      _requestStatus = RequestErrorStatus::None;
      co_return;
    }
    if (!ShouldRetry(*this)) {
      // An HTTP or network error on the request takes precedence over the attempt's timeout.
      if (_request->IsHttpError()) {
        _requestStatus = RequestErrorStatus::HttpError;
      } else if (_request->IsNetworkError()) {
        _requestStatus = RequestErrorStatus::NetWorkError;
      } else {
        _requestStatus = RequestErrorStatus::TimeOut;
      }
      co_return;
    }

    co_await Engine::WaitForSeconds(static_cast<float>(MinimalWaitTimeBetweenRetries));
    if (_explicitStop) {
      _requestStatus = RequestErrorStatus::Canceled;
      co_return;
    }
    // Only a request that is being replaced is released; the final one stays readable through
    // Request().
    _request->Release();
    _request = _requestCreator();
    Precondition::CheckNotNull(_request);
    _timedOut = false;
  }
}

}  // namespace ZNV::Kit::BaseKit::Network
