// The network module on the browser's HTTP stack (emscripten's Fetch, over XMLHttpRequest): the same
// Network and Transfer as the curl build, so WebRequest and everything above it (the kits' retries,
// batching and storage) run unchanged. The browser finishes a transfer between frames; its result is
// taken into the request in the network phase of the next frame, where the curl build takes its results
// too. Cross-origin requests follow CORS: a server that does not allow the page's origin fails the
// transfer as a network error. The browser never blocks a frame, so waiting for transfers is a no-op here.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/net/Network.h"
#include "engine/net/Transfer.h"
#include "engine/platform/Log.h"
#include "engine/run/RunModules.h"

namespace Engine::Net {

namespace {

emscripten_fetch_t* FetchOf(const Transfer& transfer) {
  return static_cast<emscripten_fetch_t*>(transfer.Easy);
}

// The outcome of a fetch the browser ended, kept until the network phase takes it.
struct Outcome {
  unsigned short Status = 0;
  std::string StatusText;
  std::string Body;
  bool TooLarge = false;
};

// The outcomes of the run's transfers that the browser has ended, by transfer.
struct FetchOutcomes {
  std::unordered_map<const Transfer*, Outcome> Ended;
};

void Record(emscripten_fetch_t* fetch) {
  auto& transfer = *static_cast<Transfer*>(fetch->userData);
  RunModules* run = RunModules::CurrentOrNull();
  if (run == nullptr) {
    return;
  }
  Outcome* outcome = &run->Get<FetchOutcomes>().Ended[&transfer];
  outcome->Status = fetch->status;
  outcome->StatusText = fetch->statusText;
  if (fetch->numBytes > transfer.ResponseLimit) {
    outcome->TooLarge = true;
  } else if (fetch->data != nullptr) {
    outcome->Body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  }
}

void EndWith(Transfer& transfer, std::string error) {
  transfer.Owner = nullptr;
  transfer.Detach();
  transfer.Done = true;
  transfer.NetworkError = true;
  transfer.Error = std::move(error);
}

}  // namespace

Transfer::~Transfer() {
  Detach();
}

void Transfer::Detach() {
  if (Owner != nullptr) {
    Owner->Remove(*this);
    Owner = nullptr;
  }
  if (Easy != nullptr) {
    // Aborts the request when it is still in flight; no callback runs after this.
    emscripten_fetch_close(FetchOf(*this));
    Easy = nullptr;
  }
  if (RunModules* run = RunModules::CurrentOrNull()) {
    if (auto* outcomes = run->Find<FetchOutcomes>()) {
      outcomes->Ended.erase(this);
    }
  }
}

Network::Network() = default;

Network::~Network() {
  auto active = std::move(_active);
  for (const auto& transfer : active) {
    EndWith(*transfer, "Request aborted");
  }
}

Network& Network::Current() {
  return RunModules::Current().Get<Network>();
}

void Network::Start(const std::shared_ptr<Transfer>& transfer) {
  Begin(transfer);
}

void Network::Begin(const std::shared_ptr<Transfer>& transfer) {
  Transfer& t = *transfer;
  if (t.Method.size() >= sizeof(emscripten_fetch_attr_t::requestMethod)) {
    throw std::runtime_error("fetch: the method " + t.Method + " is too long");
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, t.Method.c_str());
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  const double timeout = t.Timeout > 0.0 ? t.Timeout : _defaultTimeout;
  attr.timeoutMSecs = timeout > 0.0 ? static_cast<unsigned long>(timeout * 1000.0) : 0;
  // The header pairs, then the terminating null; the browser copies them when the request opens.
  std::vector<const char*> headers;
  for (const auto& [name, value] : t.RequestHeaders) {
    headers.push_back(name.c_str());
    headers.push_back(value.c_str());
  }
  headers.push_back(nullptr);
  attr.requestHeaders = headers.data();
  if (t.Method != "GET") {
    attr.requestData = t.Body.data();
    attr.requestDataSize = t.Body.size();
  }
  attr.userData = &t;
  attr.onsuccess = &Record;
  attr.onerror = &Record;
  t.Owner = this;
  _active.push_back(transfer);
  t.Easy = emscripten_fetch(&attr, t.Url.c_str());
  if (t.Easy == nullptr) {
    EndWith(t, "fetch: the browser refused the request");
  }
}

void Network::Remove(Transfer& transfer) {
  // Erasing may drop the last owner of `transfer`: keep it alive until this call ends.
  std::shared_ptr<Transfer> keep;
  auto it = std::find_if(_active.begin(), _active.end(), [&](const auto& t) { return t.get() == &transfer; });
  if (it != _active.end()) {
    keep = std::move(*it);
    _active.erase(it);
  }
}

void Network::Pump() {
  auto* outcomes = RunModules::Current().Find<FetchOutcomes>();
  if (outcomes == nullptr || outcomes->Ended.empty()) {
    return;
  }
  // In the order they started, as the curl build reports them within a frame.
  std::vector<std::shared_ptr<Transfer>> finished;
  for (const auto& transfer : _active) {
    if (outcomes->Ended.contains(transfer.get())) {
      finished.push_back(transfer);
    }
  }
  for (const auto& transfer : finished) {
    Transfer& t = *transfer;
    Outcome outcome = std::move(outcomes->Ended[&t]);
    if (outcome.TooLarge) {
      t.NetworkError = true;
      t.Error =
          "The answer is larger than " + std::to_string(t.ResponseLimit) + " bytes; the transfer was stopped";
      Log::Error(t.Url + ": " + t.Error);
    } else if (outcome.Status == 0) {
      // The browser tells a script no more than this: refused, unreachable, timed out or not allowed by CORS.
      t.NetworkError = true;
      t.Error = "The request failed (no answer, a time-out, or the server does not allow this page's origin)";
    } else {
      t.ResponseCode = outcome.Status;
      t.ResponseText = std::move(outcome.Body);
      if (t.ResponseCode >= 400) {
        t.Error = "HTTP/1.1 " + std::to_string(t.ResponseCode) +
                  (outcome.StatusText.empty() ? std::string() : " " + outcome.StatusText);
      }
    }
    t.Done = true;
    t.Detach();
  }
}

void Network::OnNetwork() {
  Pump();
}

void Network::WaitForRealTime(double frameStep) {
  (void)frameStep;
  Pump();
}

void Network::FinishTransfers(std::chrono::milliseconds limit) {
  (void)limit;
  Pump();
}

}  // namespace Engine::Net
