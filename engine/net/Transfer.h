// The state of one transfer, shared by its WebRequest and the Network module while it is in flight.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

#include "engine/net/WebRequest.h"

namespace Engine::Net {

class Network;

struct Transfer {
  ~Transfer();
  // Takes the easy handle off the multi handle and frees it and the header list.
  void Detach();

  std::string Method;
  std::string Url;
  WebRequest::Headers RequestHeaders;
  std::string Body;
  double Timeout = 0.0;
  std::size_t ResponseLimit = WebRequest::DefaultResponseLimit;
  // Set when the answer's body went past ResponseLimit and the transfer was stopped.
  bool TooLarge = false;

  CURL* Easy = nullptr;
  curl_slist* HeaderList = nullptr;
  Network* Owner = nullptr;
  char ErrorBuffer[CURL_ERROR_SIZE] = {};
  std::string StatusLine;

  bool Sent = false;
  bool Done = false;
  bool NetworkError = false;
  long ResponseCode = 0;
  std::string Error;
  std::string ResponseText;
};

}  // namespace Engine::Net
