// One HTTP request: method, URL, ordered headers and body out; status, body text and error flags back.
// Send() hands it to the engine's Network module, which moves the transfer forward once per frame, so no
// frame waits on the network. A routine waits for the end with `co_await request.Send()` or
// `co_await request.UntilDone()`.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/routines/Routine.h"

namespace Engine::Net {

struct Transfer;

class WebRequest {
 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;

  // How much of an answer's body a request holds unless told otherwise: enough for an acknowledgement.
  static constexpr std::size_t DefaultResponseLimit = 64 * 1024;

  // Waits, from the next frame on, until the request is done.
  class DoneAwaiter {
   public:
    explicit DoneAwaiter(std::shared_ptr<const Transfer> transfer) : _transfer(std::move(transfer)) {}
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

   private:
    std::shared_ptr<const Transfer> _transfer;
  };

  WebRequest(std::string method, std::string url);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Headers go out exactly as set, in this order; nothing else is added but Host and Content-Length.
  void SetRequestHeader(std::string name, std::string value);
  void SetBody(std::string body);
  // The platform's own limit for the whole transfer, real seconds; 0 keeps the Network module's default.
  void SetTimeout(double seconds);
  // The most bytes of the answer's body held in memory; a longer answer ends the transfer as a network
  // error (a declared length past it ends it before the body is read).
  void SetResponseLimit(std::size_t bytes);

  const std::string& Method() const;
  const std::string& Url() const;
  const Headers& RequestHeaders() const;
  const std::string& Body() const;

  // Starts the transfer; a second call does nothing. Returns an awaiter for the end of the transfer.
  DoneAwaiter Send();
  DoneAwaiter UntilDone() const;

  bool IsSent() const;
  bool IsDone() const;
  // No HTTP answer: connection, name resolution, TLS or transport failure, time-out or abort.
  bool IsNetworkError() const;
  // An answer with status 400 or above.
  bool IsHttpError() const;
  long ResponseCode() const;
  // Empty on success; the transport's reason, or the status line for an HTTP error.
  const std::string& Error() const;
  const std::string& ResponseText() const;

  // Dropping the request while it is in flight lets the transfer finish on its own instead of aborting it.
  void FinishWhenDropped() { _finishWhenDropped = true; }

  // Ends a transfer in flight: done, network error "Request aborted".
  void Abort();
  // Frees the transfer; the request keeps its outcome but cannot be sent again.
  void Release();

 private:
  std::shared_ptr<Transfer> _transfer;
  bool _finishWhenDropped = false;
};

}  // namespace Engine::Net
