/*
 * Runs one HTTP request through a Transfer that the request shares with its awaiters and hands to
 * the Network module. The setters fill it, Send marks it sent and starts it, and the getters read
 * what it holds at that moment. Waiting routines watch its Done flag, so the paths that end a
 * request here set Done along with the outcome. Headers are checked only in Send, so set them
 * before it.
 */
#include "engine/net/WebRequest.h"

#include "engine/net/Network.h"
#include "engine/net/Transfer.h"
#include "engine/platform/Log.h"

namespace Engine::Net {

namespace {
const std::string AbortedText = "Request aborted";
}

bool WebRequest::DoneAwaiter::await_ready() const noexcept {
  return _transfer->Done;
}

void WebRequest::DoneAwaiter::await_suspend(Routine::Handle h) const {
  // The condition holds its own reference to the transfer, so Done stays readable after the
  // request and this awaiter are gone.
  Detail::SetWait(h, Detail::WaitKind::Condition, 0.0, [transfer = _transfer] { return transfer->Done; });
}

WebRequest::WebRequest(std::string method, std::string url) : _transfer(std::make_shared<Transfer>()) {
  _transfer->Method = std::move(method);
  _transfer->Url = std::move(url);
}

WebRequest::~WebRequest() {
  if (!_finishWhenDropped) {
    Abort();
  }
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
  _transfer->RequestHeaders.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SetBody(std::string body) {
  _transfer->Body = std::move(body);
}

void WebRequest::SetTimeout(double seconds) {
  _transfer->Timeout = seconds;
}

void WebRequest::SetResponseLimit(std::size_t bytes) {
  _transfer->ResponseLimit = bytes;
}

const std::string& WebRequest::Method() const {
  return _transfer->Method;
}
const std::string& WebRequest::Url() const {
  return _transfer->Url;
}
const WebRequest::Headers& WebRequest::RequestHeaders() const {
  return _transfer->RequestHeaders;
}
const std::string& WebRequest::Body() const {
  return _transfer->Body;
}

WebRequest::DoneAwaiter WebRequest::Send() {
  if (!_transfer->Sent) {
    _transfer->Sent = true;
    // A CR, LF or NUL in a header would end it early and let the rest of the text become headers of its own.
    for (const auto& [name, value] : _transfer->RequestHeaders) {
      // The explicit length 3 keeps the NUL in the search set; read as a C string, the literal
      // would end before it.
      if ((name + value).find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
        // Nothing was started, so Done makes the returned awaiter ready at once. Sent stays true,
        // so another Send does not retry.
        _transfer->Done = true;
        _transfer->NetworkError = true;
        _transfer->Error = "The header " + name + " holds a line break or NUL; the request was not sent";
        Log::Error(_transfer->Error);
        return UntilDone();
      }
    }
    Network::Current().Start(_transfer);
  }
  return UntilDone();
}

WebRequest::DoneAwaiter WebRequest::UntilDone() const {
  return DoneAwaiter(_transfer);
}

bool WebRequest::IsSent() const {
  return _transfer->Sent;
}
bool WebRequest::IsDone() const {
  return _transfer->Done;
}
bool WebRequest::IsNetworkError() const {
  return _transfer->NetworkError;
}
bool WebRequest::IsHttpError() const {
  return !_transfer->NetworkError && _transfer->ResponseCode >= 400;
}
long WebRequest::ResponseCode() const {
  return _transfer->ResponseCode;
}
const std::string& WebRequest::Error() const {
  return _transfer->Error;
}
const std::string& WebRequest::ResponseText() const {
  return _transfer->ResponseText;
}

void WebRequest::Abort() {
  // A finished transfer keeps its outcome, even when the destructor or Release calls this.
  if (!_transfer->Sent || _transfer->Done) {
    return;
  }
  _transfer->Detach();
  _transfer->Done = true;
  _transfer->NetworkError = true;
  _transfer->Error = AbortedText;
}

void WebRequest::Release() {
  Abort();
  // Abort has already detached a transfer in flight, so Detach must bear a second call; this one
  // serves finished and unsent transfers.
  _transfer->Detach();
  _transfer->Sent = true;
}

}  // namespace Engine::Net
