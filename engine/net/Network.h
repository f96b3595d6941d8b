// The engine module that runs HTTP transfers on one curl multi handle: started transfers move forward in
// OnNetwork, once per frame, without waiting. libcurl is loaded on a thread of its own when the first
// transfer starts (CurlLibrary), and transfers started until it is there wait for it, in flight, so that
// neither the start of a run nor a frame waits for curl and TLS to start up; certificates are read only
// by the handshakes that need them (TrustStore). Between headless frames it waits for transfers in
// flight, so that the manual clock, and every game-clock time-out, keeps level with real time.
#pragma once

#include <chrono>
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
  // What loads libcurl, on a thread of its own, when this network's first transfer starts: CurlLibrary::Load
  // unless set (tests hold the load back with a loader that waits before calling it). Set before the first
  // transfer.
  void SetLibraryLoader(std::function<void()> loader) { _loader = std::move(loader); }
  // Starts loading libcurl on its thread now, unless it has loaded or is loading, and returns at once: a run
  // that will make transfers soon calls it early, so that the load runs beside its set-up instead of
  // holding back its first transfer.
  void Prepare();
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
  // Starts the library's load on its thread unless it is under way already.
  void StartLoading();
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
  double _defaultTimeout = 60.0;
  TrustStore _trust;
  // While transfers are in flight in a headless run: the real time the game clock will have reached after
  // the coming frame. Unset while idle.
  std::optional<std::chrono::steady_clock::time_point> _realTimeOfGame;
};

}  // namespace Engine::Net
