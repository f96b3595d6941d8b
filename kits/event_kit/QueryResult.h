// The outcome of a Query.POST: the response body on success, the request's error description otherwise,
// and the HTTP status of the answer (0 when none came).
#pragma once

#include <optional>
#include <string>

namespace ZNV::Kit::EventKit {

class QueryResult {
 public:
  QueryResult(bool isSuccess, std::string resultString, long responseCode = 0)
      : IsSuccess(isSuccess),
        ResponseString(isSuccess ? std::optional<std::string>(resultString) : std::nullopt),
        ErrorString(isSuccess ? std::nullopt : std::optional<std::string>(std::move(resultString))),
        ResponseCode(responseCode) {}

  // The server answered that it will never take this body: a 4xx status other than 408 (time-out) and 429
  // (too many requests).
  bool IsPermanentRefusal() const {
    return !IsSuccess && ResponseCode >= 400 && ResponseCode < 500 && ResponseCode != 408 &&
           ResponseCode != 429;
  }

  const bool IsSuccess;
  const std::optional<std::string> ResponseString;
  const std::optional<std::string> ErrorString;
  const long ResponseCode;
};

}  // namespace ZNV::Kit::EventKit
