// The outcome of a Query.POST: the response body on success, the request's error description otherwise.
#pragma once

#include <optional>
#include <string>

namespace ZNV::Kit::EventKit {

class QueryResult {
 public:
  QueryResult(bool isSuccess, std::string resultString)
      : IsSuccess(isSuccess),
        ResponseString(isSuccess ? std::optional<std::string>(resultString) : std::nullopt),
        ErrorString(isSuccess ? std::nullopt : std::optional<std::string>(std::move(resultString))) {}

  const bool IsSuccess;
  const std::optional<std::string> ResponseString;
  const std::optional<std::string> ErrorString;
};

}  // namespace ZNV::Kit::EventKit
