// Turns an event type and value into a stamped event, lets the interceptors add their fields, and either
// queues it for a batched post or, offline, keeps it in the storage file (the last 300) for a later batch,
// as are the events of a batch whose post fails, unless the server refused them for good. A batch goes
// 1.5 s after the last queued event, and at the latest 5 s after its first one; a post holds at most 300
// events and 1 MiB. At quit the queued events go to the storage file. Initialize starts the attribution
// SDK and sends "advertising_id".
#pragma once

#include <chrono>
#include <cstddef>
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
  // The most events in one post, so that a failed post's events fit in the storage.
  static constexpr std::size_t MaximumEventsPerPost = MaximumNumberOfEventsPersisted;
  // The most bytes in one post body, well under what the event server takes (the local collector refuses
  // bodies above 8 MiB).
  static constexpr std::size_t MaximumPostBytes = 1024 * 1024;
  // Seconds of game time after the last queued event.
  static constexpr float SendJobDebounceTime = 1.5f;
  // Seconds of unscaled time after the first queued event, whatever follows it: a steady stream (or a
  // paused game) still posts.
  static constexpr float MaximumSendDelay = 5.0f;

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
  // At quit: the queued events go to the storage file for the next run, and events sent from then on are
  // stored too. Called by the engine's application-quit callback on the host's object.
  void SaveUnsentEvents();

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
  // Adds `events` to the stored ones, ordered by their time stamps, keeps the newest 300 and saves them.
  // Within one millisecond `events` go after the stored ones when `afterStored`, before them otherwise.
  // Returns how many were dropped.
  std::size_t Store(std::vector<EventPtr> events, bool afterStored);
  // `what` happened to `count` events, which are now stored; says so, or, when `dropped` of the stored
  // events had to go, says how many are kept and how many dropped.
  void LogStored(const std::string& what, std::size_t count, const std::string& kept,
                 std::size_t dropped) const;
  // Moves the pending events to the stored ones, with a line that starts with `when` and says until when
  // they are kept.
  void StorePending(const std::string& when, const std::string& until);
  // A batch whose post failed for good goes back to the stored events (the newest 300), for a later batch.
  // Its first `pendingCount` events were the pending ones. A post whose answer was lost is sent again:
  // a duplicate is better than a loss.
  void KeepFailedBatch(const std::vector<EventPtr>& batch, std::size_t pendingCount,
                       const std::string& reason);
  // A batch the server will never take (QueryResult::IsPermanentRefusal) is dropped with an error line
  // naming its events: kept, it would ride along with every later batch and have each of them refused too.
  static void DropRefusedBatch(const std::vector<EventPtr>& batch, const std::string& reason);
  // When the queued events are due: the debounce after the last one, or the longest wait after the first.
  bool SendIsDue() const;
  void ScheduleSendJob();
  // The pending and then the stored events, in posts of at most MaximumEventsPerPost events and
  // MaximumPostBytes bytes.
  void PostCollected();
  void PostBatch(std::vector<EventPtr> batch, std::size_t pendingCount);
  void PostEnded(const std::vector<EventPtr>& batch, std::size_t pendingCount, const QueryResult& result);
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
  // The Json() bytes of the pending events, and when the first and the last of them were queued.
  std::size_t _pendingBytes = 0;
  float _firstPendingUnscaledTime = 0.0f;
  double _lastPendingGameTime = 0.0;
  Engine::RoutineHandle _sendJobCoroutine;
  // The component on the host's object that calls SaveUnsentEvents at quit.
  Engine::Ref<Engine::Behaviour> _quitHook;
  std::chrono::system_clock::time_point _epochDateTime;
  std::vector<std::shared_ptr<EventInterceptor>> _interceptors;
  // Shared with the posts in flight, which may end after the sender.
  std::shared_ptr<BaseKit::Network::FailureStreak> _postFailures =
      std::make_shared<BaseKit::Network::FailureStreak>("The event post");
  PostObserver _postObserver;
  bool _initialized = false;
  bool _prod = false;
  bool _wwConfig = false;
  bool _quitting = false;
  Engine::LifeToken _life;
};

}  // namespace ZNV::Kit::EventKit
