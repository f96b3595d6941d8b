/*
 * Maps each request outcome to text spelled exactly like its enumerator. The switch has no
 * default, so a value cast from an outside number drops past it to "Unknown".
 */
#include "kits/base_kit/network/RequestErrorStatus.h"

namespace ZNV::Kit::BaseKit::Network {

const char* ToString(RequestErrorStatus status) {
  switch (status) {
    case RequestErrorStatus::None:
      return "None";
    case RequestErrorStatus::HttpError:
      return "HttpError";
    case RequestErrorStatus::NetWorkError:
      return "NetWorkError";
    case RequestErrorStatus::TimeOut:
      return "TimeOut";
    case RequestErrorStatus::NoInternetConnection:
      return "NoInternetConnection";
    case RequestErrorStatus::Canceled:
      return "Canceled";
  }
  return "Unknown";
}

}  // namespace ZNV::Kit::BaseKit::Network
