// The engine module that runs HTTP transfers on one curl multi handle: started transfers move forward in
// OnNetwork, once per frame, without waiting. Runs make it before their first frame, so curl and TLS start
// up there and not in the frame of the first request; certificates are read only by the handshakes that
// need them (TrustStore). Between headless frames it waits for transfers in
// flight, so that the manual clock, and every game-clock time-out, keeps level with real time.
#pragma once

#include <chrono>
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
  std::size_t InFlight() const { return _active.size(); }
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
  void Remove(Transfer& transfer);
  void Pump();

  void* _multi = nullptr;
  std::vector<std::shared_ptr<Transfer>> _active;
  double _defaultTimeout = 60.0;
  TrustStore _trust;
  // While transfers are in flight in a headless run: the real time the game clock will have reached after
  // the coming frame. Unset while idle.
  std::optional<std::chrono::steady_clock::time_point> _realTimeOfGame;
};

}  // namespace Engine::Net
