// How a retried web request ended.
#pragma once

#include <cstdint>

namespace ZNV::Kit::BaseKit::Network {

enum class RequestErrorStatus : std::int32_t {
  None = 0,
  HttpError = 1,
  NetWorkError = 2,
  TimeOut = 3,
  NoInternetConnection = 4,
  Canceled = 5,
};

const char* ToString(RequestErrorStatus status);

}  // namespace ZNV::Kit::BaseKit::Network
