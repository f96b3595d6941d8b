// Turns an event type and value into a stamped event, lets the interceptors add their fields, and either
// queues it for a batched post (1.5 s after the last queued event) or, offline, keeps it in the storage
// file (the last 300) for a later batch, as are the events of a batch whose post fails, unless the server
// refused them for good. Initialize starts the attribution SDK and sends "advertising_id".
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/LifeToken.h"
#include "engine/routines/Routine.h"
#include "kits/base_kit/devices/DeviceManager.h"
#include "kits/base_kit/network/FailureStreak.h"
#include "kits/event_kit/Event.h"
#include "kits/event_kit/EventInterceptor.h"
#include "kits/event_kit/EventStorage.h"
#include "kits/event_kit/IEventSender.h"
#include "kits/event_kit/QueryResult.h"

namespace ZNV::Kit::EventKit {

class EventSender final : public IEventSender {
 public:
  static constexpr int MaximumNumberOfEventsPersisted = 300;
  static constexpr float SendJobDebounceTime = 1.5f;
  static const Engine::WaitForSeconds WaitDebounceTime;

  // The host runs the send job and the posts; the device manager must outlive the sender.
  EventSender(Engine::Behaviour& host, const BaseKit::Devices::DeviceManager& deviceManager);
  ~EventSender() override;
  EventSender(const EventSender&) = delete;
  EventSender& operator=(const EventSender&) = delete;

  // See IEventSender::Initialize for the arguments; a second call is refused.
  void Initialize(std::shared_ptr<const BaseKit::InstallationIdProvider> installationIdProvider, bool prod,
                  bool wwConfig, std::string attributionDevKey, std::string eventUrl, std::string xAppKey,
                  std::string iOSAppId) override;
  void EnableTrackingTransparency(bool enabled) override;
  void SendEvent(const std::string& eventType, const std::string& value) override;

  // interceptor: sees every event after it is stamped and may add fields. A second add of the same
  // interceptor is ignored.
  void AddInterceptor(std::shared_ptr<EventInterceptor> interceptor);
  const std::string& InstallationId() const;

  const std::vector<EventPtr>& PendingEvents() const { return _pendingEvents; }
  const std::vector<EventPtr>& PersistedEvents() const { return _persistedEvents; }
  // Told the outcome of every post of a batch, after the sender has dealt with it: the number of events
  // and the query's result.
  using PostObserver = std::function<void(std::size_t events, const QueryResult& result)>;
  void SetPostObserver(PostObserver observer) { _postObserver = std::move(observer); }

  // Lets a late platform answer and a waiting send job find out that this sender is gone.
  const std::shared_ptr<Engine::ObjectLife>& Life() const { return _life.Life(); }

 private:
  void CheckInitialized() const;
  void StartAttributionSdk();
  void EnrichEvent(Event::Builder& builder) const;
  void PersistEvent(EventPtr event);
  // A batch whose post failed for good goes back to the stored events (the newest 300), for a later batch.
  // Its first `pendingCount` events were the pending ones. A post whose answer was lost is sent again:
  // a duplicate is better than a loss.
  void KeepFailedBatch(const std::vector<EventPtr>& batch, std::size_t pendingCount,
                       const std::string& reason);
  // A batch the server will never take (QueryResult::IsPermanentRefusal) is dropped with an error line
  // naming its events: kept, it would ride along with every later batch and have each of them refused too.
  static void DropRefusedBatch(const std::vector<EventPtr>& batch, const std::string& reason);
  void ScheduleSendJob();
  // Ends at its next resumption once the sender is gone, without touching it.
  static Engine::Routine SendJob(Engine::Ref<EventSender> self);

  Engine::Ref<Engine::Behaviour> _host;
  const BaseKit::Devices::DeviceManager& _deviceManager;
  std::string _attributionDevKey;
  std::string _eventUrl;
  std::string _xAppKey;
  std::string _iOSAppId;
  std::shared_ptr<const BaseKit::InstallationIdProvider> _installationIdProvider;
  std::unique_ptr<EventStorage> _eventStorage;
  std::vector<EventPtr> _persistedEvents;
  std::vector<EventPtr> _pendingEvents;
  Engine::RoutineHandle _sendJobCoroutine;
  std::chrono::system_clock::time_point _epochDateTime;
  std::vector<std::shared_ptr<EventInterceptor>> _interceptors;
  // Shared with the posts in flight, which may end after the sender.
  std::shared_ptr<BaseKit::Network::FailureStreak> _postFailures =
      std::make_shared<BaseKit::Network::FailureStreak>("The event post");
  PostObserver _postObserver;
  bool _initialized = false;
  bool _prod = false;
  bool _wwConfig = false;
  Engine::LifeToken _life;
};

}  // namespace ZNV::Kit::EventKit
