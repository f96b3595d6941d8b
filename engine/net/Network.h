// The engine module that runs HTTP transfers on one curl multi handle: started transfers move forward in
// OnNetwork, once per frame, without waiting. libcurl is loaded on a thread of its own (CurlLibrary) once
// the frame in which the first transfer started is over (the first frame, for one started before it), and
// transfers started until it is there wait for it, in flight: neither the start of a run, its first
// frame, nor any frame waits for curl and TLS to start up, and the load does not compete with them for
// the machine (beside them it slowed both); a run that ends with its first frame never loads it.
// Certificates are read only by the handshakes that need them (TrustStore). Between headless frames it
// waits for transfers in flight, so that the manual clock, and every game-clock time-out, keeps level with
// real time.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/TrustStore.h"
#include "engine/run/RuntimeModule.h"

namespace Engine {
class RunModules;
}

namespace Engine::Net {

struct Transfer;

class Network final : public RuntimeModule {
 public:
  Network();
  ~Network() override;
  Network(const Network&) = delete;
  Network& operator=(const Network&) = delete;

  // The module of the running engine, made on first use.
  static Network& Current();

  ModuleSlot Slot() const override { return ModuleSlot::Network; }
  void OnNetwork() override;
  // While transfers are in flight, waits on curl until real time has caught up with the game time of the
  // coming frame (or none is left in flight); returns at once otherwise.
  void WaitForRealTime(double frameStep) override;

  // The limit for a whole transfer when the request sets none, real seconds (default 60).
  void SetDefaultTimeout(double seconds) { _defaultTimeout = seconds; }
  double DefaultTimeout() const { return _defaultTimeout; }
  std::size_t InFlight() const { return _active.size() + _waiting.size(); }
  // What loads libcurl, on a thread of its own, for this network's first transfer: CurlLibrary::Load unless
  // set (tests hold the load back with a loader that waits before calling it). Set before the first
  // transfer.
  void SetLibraryLoader(std::function<void()> loader) { _loader = std::move(loader); }
  // Whether this network has begun loading libcurl (or has found it loaded already).
  bool LibraryLoadBegun() const { return _loading.valid() || _multi != nullptr; }
  // Transfers started from now on trust the hashed certificates in `directory` instead of the system's.
  void SetCertificateDirectory(std::string directory) { _trust = TrustStore(std::move(directory)); }
  const TrustStore& Trust() const { return _trust; }

  // Blocks until every transfer in flight has ended or `limit` has passed. Never called inside a frame:
  // tests use it to let loopback transfers finish between frames, and executables to let posts in
  // flight finish when the run ends.
  void FinishTransfers(std::chrono::milliseconds limit);

 private:
  friend class WebRequest;
  friend struct Transfer;
  void Start(const std::shared_ptr<Transfer>& transfer);
  // Starts the library's load on its thread if a transfer waits for it and it is not under way: at once
  // outside frames, otherwise once the frame `_loadAfterFrame` is over.
  void StartLoading(bool frameOver);
  // Hands the transfer to curl (the library is loaded); throws std::runtime_error when curl refuses it.
  void Begin(const std::shared_ptr<Transfer>& transfer);
  // Once the library has loaded, begins the transfers that waited for it (or ends them with the reason it
  // could not load).
  void StartWaiting();
  // Waits until curl has news for the transfers in flight, or the library has loaded, or `limit` passed.
  void WaitAtMost(std::chrono::milliseconds limit);
  void Remove(Transfer& transfer);
  void Pump();

  // Made with the first transfer that curl runs.
  void* _multi = nullptr;
  std::vector<std::shared_ptr<Transfer>> _active;
  // Started while the library loads, in order; none once it has.
  std::vector<std::shared_ptr<Transfer>> _waiting;
  std::function<void()> _loader;
  std::future<void> _loading;
  // While transfers wait for a load not begun: the frame that has to be over first.
  std::optional<std::uint64_t> _loadAfterFrame;
  double _defaultTimeout = 60.0;
  TrustStore _trust;
  // While transfers are in flight in a headless run: the real time the game clock will have reached after
  // the coming frame. Unset while idle.
  std::optional<std::chrono::steady_clock::time_point> _realTimeOfGame;
};

}  // namespace Engine::Net
