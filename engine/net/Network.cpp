/*
 * Moves HTTP transfers from request to outcome on one curl multi handle. Start either begins a
 * transfer at once or parks it in _waiting until the library's load, run on another thread, has
 * ended; StartWaiting then passes it to Begin, which sets up the easy handle and puts it in
 * _active. Pump drives curl, writes each outcome into the Transfer and detaches it. OnNetwork does
 * this without blocking, while WaitForRealTime and FinishTransfers repeat it with bounded waits.
 * An easy handle must leave the multi handle before it is freed.
 */
#include "engine/net/Network.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "engine/net/CurlLibrary.h"
#include "engine/net/Transfer.h"
#include "engine/net/TrustStore.h"
#include "engine/platform/Log.h"
#include "engine/run/RunModules.h"
#include "engine/time/Time.h"

namespace Engine::Net {

namespace {

CURLM* Multi(void* multi) {
  return static_cast<CURLM*>(multi);
}

// Only called once the library is loaded: a transfer has an easy handle, a network a multi handle, only then.
const CurlApi& Curl() {
  return *CurlLibrary::Loaded();
}

// Returning short of the bytes offered makes curl stop the transfer with a write error.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // The text grows only by pieces that fit, so the subtraction cannot wrap unless the limit is
  // lowered meanwhile. With a limit of 65536 and 65000 bytes held, a piece of 536 still fits and
  // one of 537 stops the transfer.
  if (bytes > transfer.ResponseLimit - transfer.ResponseText.size()) {
    transfer.TooLarge = true;
    return 0;
  }
  transfer.ResponseText.append(data, bytes);
  return bytes;
}

// Keeps the last status line ("HTTP/1.1 404 Not Found"): the description of an HTTP error.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
      line.remove_suffix(1);
    }
    static_cast<Transfer*>(user)->StatusLine = std::string(line);
  }
  return size * count;
}

// Lengths are compared too, and case is ignored: accept matches Accept, Accept-Language does not.
bool HasHeader(const WebRequest::Headers& headers, std::string_view name) {
  return std::any_of(headers.begin(), headers.end(), [name](const auto& header) {
    return std::equal(header.first.begin(), header.first.end(), name.begin(), name.end(), [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
  });
}

void Check(CURLcode code) {
  if (code != CURLE_OK) {
    throw std::runtime_error(std::string("curl: ") + Curl().EasyStrerror(code));
  }
}

// The transfer must already be off the multi handle and out of both lists: with Owner cleared,
// Detach skips Remove and only frees.
void EndWith(Transfer& transfer, std::string error) {
  transfer.Owner = nullptr;
  transfer.Detach();
  transfer.Done = true;
  transfer.NetworkError = true;
  transfer.Error = std::move(error);
}

}  // namespace

Network::Network() = default;

Network::~Network() {
  // Requests may still share these transfers, so each is marked as ended and loses its pointer to
  // this network. The easy handles come off and are freed before the multi handle is.
  auto active = std::move(_active);
  for (const auto& transfer : active) {
    Curl().MultiRemoveHandle(Multi(_multi), transfer->Easy);
    EndWith(*transfer, "Request aborted");
  }
  auto waiting = std::move(_waiting);
  for (const auto& transfer : waiting) {
    EndWith(*transfer, "Request aborted");
  }
  if (_multi != nullptr) {
    Curl().MultiCleanup(Multi(_multi));
  }
}

Network& Network::Current() {
  return RunModules::Current().Get<Network>();
}

void Network::Start(const std::shared_ptr<Transfer>& transfer) {
  // A loader that was set is used even when the process has libcurl already, and a non-empty queue
  // keeps later transfers behind earlier ones.
  if (_multi == nullptr && (CurlLibrary::Loaded() == nullptr || _loader || !_waiting.empty())) {
    // The library loads off the frame, once it is over; the transfer waits for it, in flight.
    if (!_loading.valid() && !_loadAfterFrame) {
      // At least 1, so that a transfer started at frame count 0 waits for the first frame too:
      // OnNetwork then begins the load at count 2, unless a call between frames does so earlier.
      _loadAfterFrame = std::max<std::uint64_t>(Time::FrameCount(), 1);
    }
    transfer->Owner = this;
    _waiting.push_back(transfer);
    return;
  }
  Begin(transfer);
}

void Network::StartLoading(bool frameOver) {
  if (!_loadAfterFrame || (!frameOver && Time::FrameCount() <= *_loadAfterFrame)) {
    return;
  }
  _loadAfterFrame.reset();
  // The future of std::async blocks when destroyed, so this network cannot go away while its load
  // still runs.
  _loading = std::async(std::launch::async, _loader ? _loader : [] { CurlLibrary::Load(); });
}

void Network::StartWaiting() {
  if (_waiting.empty() || !_loading.valid() ||
      _loading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    return;
  }
  std::string notLoaded;
  try {
    // Rethrows what the loader threw and leaves the future invalid, so a transfer started after a
    // failed load schedules a new one.
    _loading.get();
  } catch (const std::exception& e) {
    notLoaded = e.what();
  }
  auto waiting = std::move(_waiting);
  _waiting.clear();
  for (const auto& transfer : waiting) {
    // It is in no list any more; Begin sets Owner again once curl has accepted the transfer.
    transfer->Owner = nullptr;
    std::string failure = notLoaded;
    if (failure.empty()) {
      try {
        Begin(transfer);
        continue;
      } catch (const std::exception& e) {
        failure = e.what();
      }
    }
    Log::Error(transfer->Url + ": " + failure);
    EndWith(*transfer, failure);
  }
}

// With nothing active and no load under way this returns at once, so the waiting loops call
// StartLoading first.
void Network::WaitAtMost(std::chrono::milliseconds limit) {
  if (!_active.empty()) {
    Curl().MultiPoll(Multi(_multi), nullptr, 0, static_cast<int>(limit.count()), nullptr);
  } else if (!_waiting.empty() && _loading.valid()) {
    _loading.wait_for(limit);
  }
}

// A throw part way leaves the easy handle and header list in the transfer, for Detach to free, and
// the transfer out of _active.
void Network::Begin(const std::shared_ptr<Transfer>& transfer) {
  if (_multi == nullptr) {
    _multi = Curl().MultiInit();
    if (_multi == nullptr) {
      throw std::runtime_error("curl: cannot make the multi handle");
    }
  }
  Transfer& t = *transfer;
  t.Easy = Curl().EasyInit();
  if (t.Easy == nullptr) {
    throw std::runtime_error("curl: cannot make a request handle");
  }
  CURL* easy = t.Easy;
  Check(Curl().EasySetopt(easy, CURLOPT_URL, t.Url.c_str()));
  Check(Curl().EasySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"));
  Check(Curl().EasySetopt(easy, CURLOPT_NOSIGNAL, 1L));
  Check(Curl().EasySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L));
  Check(Curl().EasySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L));
  _trust.Use(easy);
  // Curl keeps raw pointers to the transfer and its buffer, so the transfer must not move or die
  // before its easy handle is freed; _active holds it meanwhile.
  Check(Curl().EasySetopt(easy, CURLOPT_ERRORBUFFER, t.ErrorBuffer));
  Check(Curl().EasySetopt(easy, CURLOPT_WRITEFUNCTION, &OnBody));
  Check(Curl().EasySetopt(easy, CURLOPT_WRITEDATA, &t));
  Check(Curl().EasySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.ResponseLimit)));
  Check(Curl().EasySetopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader));
  Check(Curl().EasySetopt(easy, CURLOPT_HEADERDATA, &t));
  Check(Curl().EasySetopt(easy, CURLOPT_PRIVATE, &t));
  // A time-out of 1.5 gives 1500 ms, 0 takes the default, and with neither positive no limit is
  // set.
  const double timeout = t.Timeout > 0.0 ? t.Timeout : _defaultTimeout;
  if (timeout > 0.0) {
    Check(Curl().EasySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout * 1000.0)));
  }

  if (t.Method == "GET") {
    Check(Curl().EasySetopt(easy, CURLOPT_HTTPGET, 1L));
  } else {
    if (t.Method == "POST") {
      Check(Curl().EasySetopt(easy, CURLOPT_POST, 1L));
    } else {
      Check(Curl().EasySetopt(easy, CURLOPT_CUSTOMREQUEST, t.Method.c_str()));
      if (!t.Body.empty()) {
        Check(Curl().EasySetopt(easy, CURLOPT_POST, 1L));
      }
    }
    // Curl does not copy the body, so t.Body must stay unchanged during the transfer. The explicit
    // size lets it contain zero bytes.
    Check(Curl().EasySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.Body.size())));
    Check(Curl().EasySetopt(easy, CURLOPT_POSTFIELDS, t.Body.data()));
  }

  // The caller's headers in order; "Name;" is curl's form for a header with an empty value. Then curl's own
  // additions are switched off: Expect: 100-continue, Accept: */*, and the form type of a body without one.
  std::vector<std::string> lines;
  for (const auto& [name, value] : t.RequestHeaders) {
    lines.push_back(value.empty() ? name + ";" : name + ": " + value);
  }
  lines.emplace_back("Expect:");
  if (!HasHeader(t.RequestHeaders, "Accept")) {
    lines.emplace_back("Accept:");
  }
  if (!HasHeader(t.RequestHeaders, "Content-Type")) {
    lines.emplace_back("Content-Type:");
  }
  for (const std::string& line : lines) {
    // A failed append returns null and leaves the old list intact, still owned by t. Curl copies
    // each line here, but uses the list itself until the transfer ends.
    curl_slist* next = Curl().SlistAppend(t.HeaderList, line.c_str());
    if (next == nullptr) {
      throw std::runtime_error("curl: out of memory for the headers");
    }
    t.HeaderList = next;
  }
  Check(Curl().EasySetopt(easy, CURLOPT_HTTPHEADER, t.HeaderList));

  const CURLMcode added = Curl().MultiAddHandle(Multi(_multi), easy);
  if (added != CURLM_OK) {
    throw std::runtime_error(std::string("curl: ") + Curl().MultiStrerror(added));
  }
  t.Owner = this;
  _active.push_back(transfer);
}

void Network::Remove(Transfer& transfer) {
  if (transfer.Easy != nullptr && _multi != nullptr) {
    Curl().MultiRemoveHandle(Multi(_multi), transfer.Easy);
  }
  // Erasing may drop the last owner of `transfer`: keep it alive until this call ends.
  std::shared_ptr<Transfer> keep;
  for (auto* list : {&_active, &_waiting}) {
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& t) { return t.get() == &transfer; });
    if (it != list->end()) {
      keep = std::move(*it);
      list->erase(it);
    }
  }
}

void Network::Pump() {
  StartWaiting();
  if (_active.empty()) {
    return;
  }
  int running = 0;
  Curl().MultiPerform(Multi(_multi), &running);
  int queued = 0;
  while (CURLMsg* message = Curl().MultiInfoRead(Multi(_multi), &queued)) {
    if (message->msg != CURLMSG_DONE) {
      continue;
    }
    Transfer* transfer = nullptr;
    Curl().EasyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    if (transfer == nullptr) {
      continue;
    }
    const CURLcode result = message->data.result;
    // OnBody's refusal reaches this point as a write error, so TooLarge is tested first to name
    // the real cause.
    if (transfer->TooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      transfer->NetworkError = true;
      transfer->ResponseText = std::string();
      transfer->Error = "The answer is larger than " + std::to_string(transfer->ResponseLimit) +
                        " bytes; the transfer was stopped";
      Log::Error(transfer->Url + ": " + transfer->Error);
    } else if (result != CURLE_OK) {
      transfer->NetworkError = true;
      transfer->Error =
          transfer->ErrorBuffer[0] != '\0' ? transfer->ErrorBuffer : Curl().EasyStrerror(result);
    } else {
      Curl().EasyGetinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &transfer->ResponseCode);
      if (transfer->ResponseCode >= 400) {
        transfer->Error = transfer->StatusLine.empty() ? "HTTP/1.1 " + std::to_string(transfer->ResponseCode)
                                                       : transfer->StatusLine;
      }
    }
    transfer->Done = true;
    std::shared_ptr<Transfer> keep;
    for (const auto& t : _active) {
      if (t.get() == transfer) {
        keep = t;
      }
    }
    // Detach takes the transfer out of _active and goes on using it, so keep has to hold it. It
    // also invalidates message, which is why the result was read before.
    transfer->Detach();
  }
}

void Network::OnNetwork() {
  StartLoading(false);
  Pump();
  if (!_active.empty()) {
    Curl().MultiPoll(Multi(_multi), nullptr, 0, 0, nullptr);
  }
}

void Network::WaitForRealTime(double frameStep) {
  using Steady = std::chrono::steady_clock;
  // Between frames: the one that wanted the library is over.
  StartLoading(true);
  Pump();
  if (InFlight() == 0) {
    _realTimeOfGame.reset();
    return;
  }
  // The clock starts at real time when transfers appear, then moves by frameStep alone: with steps
  // of 0.02 the third call aims at 60 ms after that start, however long the frames took.
  if (!_realTimeOfGame) {
    _realTimeOfGame = Steady::now();
  }
  *_realTimeOfGame += std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(frameStep));
  while (InFlight() > 0) {
    const auto left = *_realTimeOfGame - Steady::now();
    if (left <= Steady::duration::zero()) {
      return;
    }
    // Rounded up, since 0.3 ms taken as 0 would make the loop spin.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    WaitAtMost(std::chrono::milliseconds(std::min<long long>(ms, 1000)));
    Pump();
  }
  _realTimeOfGame.reset();
}

void Network::FinishTransfers(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  StartLoading(true);
  Pump();
  while (InFlight() > 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The cast rounds down, so less than 1 ms left counts as time up.
    if (left.count() <= 0) {
      return;
    }
    WaitAtMost(std::chrono::milliseconds(std::min<long long>(left.count(), 50)));
    Pump();
  }
}

}  // namespace Engine::Net
