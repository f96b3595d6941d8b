/*
 * Moves each event from SendEvent into one of two lists: the queue in _pendingEvents, or the
 * stored list in _persistedEvents, which is also saved to disk. SendJob waits until the queue is
 * due, and PostCollected then empties both lists into batches of limited size. While a post is in
 * flight, its events are held in memory only by the batch that PostBatch shares with the callback,
 * so PostEnded has to settle them: split, drop, store again, or let go on success. Initialize must
 * have succeeded before events are sent, interceptors added or the installation id read.
 */
#include "kits/event_kit/EventSender.h"

#include "kits/base_kit/utils/Precondition.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/net/Reachability.h"
#include "engine/platform/Application.h"
#include "engine/platform/AttributionSdk.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "kits/event_kit/AdvertisingIdUtils.h"
#include "kits/event_kit/Query.h"

namespace ZNV::Kit::EventKit {

namespace {

const char* const NotInitialized =
    "Game Event Sender is not yet initialized, please call `initialize()` before any other call";

// Lets the engine's application-quit callback reach the sender, which is no component of its own.
class SenderQuitHook final : public Engine::Behaviour {
 public:
  explicit SenderQuitHook(Engine::Ref<EventSender> sender) : _sender(std::move(sender)) {}

 protected:
  // The Ref yields null once the sender is destroyed, so a quit that arrives later does nothing.
  void OnApplicationQuit() override {
    if (EventSender* sender = _sender.Get()) {
      sender->SaveUnsentEvents();
    }
  }

 private:
  Engine::Ref<EventSender> _sender;
};

// Sort key for Store. An event whose stamp is absent or not a 64-bit integer counts as 0, so it
// sorts as the oldest and is the first to go when the list is over its limit.
std::int64_t StampOf(const EventPtr& event) {
  const FieldValue* value = event->Find("local_ts_millis");
  const auto* millis = value != nullptr ? std::get_if<std::int64_t>(value) : nullptr;
  return millis != nullptr ? *millis : std::int64_t{0};
}

std::string Events(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " event" : " events");
}

}  // namespace

// A default time_point is the system clock's epoch, so EnrichEvent's difference from it is the
// time since 1970.
EventSender::EventSender(Engine::Behaviour& host, const BaseKit::Devices::DeviceManager& deviceManager)
    : _host(host), _deviceManager(deviceManager), _epochDateTime(std::chrono::system_clock::time_point{}) {}

// The hook sits on the host's object and may already have gone with it, hence the test before
// destroying it.
EventSender::~EventSender() {
  if (Engine::Behaviour* hook = _quitHook.Get()) {
    Engine::Destroy(*hook);
  }
}

void EventSender::Initialize(std::shared_ptr<const BaseKit::InstallationIdProvider> installationIdProvider,
                             bool prod, bool wwConfig, std::string attributionDevKey, std::string eventUrl,
                             std::string xAppKey, std::string iOSAppId) {
  // The flag is set only near the end of Initialize. If StartAttributionSdk throws, the sender
  // stays uninitialized, SendEvent keeps refusing, and Initialize may be called again.
  if (_initialized) {
    throw std::logic_error("Initialize can't be called twice");
  }
  BaseKit::Utils::Precondition::CheckNotNull(installationIdProvider);
  _installationIdProvider = std::move(installationIdProvider);
  _prod = prod;
  _wwConfig = wwConfig;
  _attributionDevKey = std::move(attributionDevKey);
  _eventUrl = std::move(eventUrl);
  _xAppKey = std::move(xAppKey);
  _iOSAppId = std::move(iOSAppId);

  _eventStorage = std::make_unique<EventStorage>();
  // Neither failure stops Initialize: both handlers log and go on with an empty stored list.
  try {
    _persistedEvents = _eventStorage->GetSavedEvents();
  } catch (const Engine::FileUnopenable& e) {
    // Not damaged: left as it is, and writes to it fail instead of replacing it.
    Engine::Log::Error("The event storage file " + _eventStorage->Path().string() + " cannot be opened (" +
                       e.what() + "); it is left as it is and events are not stored");
    _persistedEvents.clear();
  } catch (const std::exception& e) {
    // A damaged file would stop every launch; the next save replaces it.
    Engine::Log::Error("The event storage file " + _eventStorage->Path().string() + " cannot be read (" +
                       e.what() + "); starting with no stored events");
    _persistedEvents.clear();
  }
  _pendingEvents.clear();

  StartAttributionSdk();
  _quitHook = _host->GetGameObject().AddComponent<SenderQuitHook>(Engine::Ref<EventSender>(this));
  if (!_prod) {
    Engine::Log::Info("Game Event Sender URL: " + _eventUrl);
  }
  _initialized = true;

  // Asked for only after _initialized is set, because the callback goes through SendEvent, which
  // throws before that. The answer may come after the sender is gone, so the callback holds a Ref
  // and not a bare this.
  AdvertisingIdUtils::GetAsyncAdvertisingId(
      [self = Engine::Ref<EventSender>(this)](const std::optional<std::string>& advertisingId) {
        EventSender* sender = self.Get();
        if (sender == nullptr) {
          return;
        }
        Event::CheckNotNull(advertisingId);
        sender->SendEvent("advertising_id", *advertisingId);
      });
}

// Both settings are checked before the first call that starts the SDK, and a missing one throws
// out through Initialize. The customer id is set between InitSdk and StartSdk, so it is in place
// when the SDK starts.
void EventSender::StartAttributionSdk() {
  Engine::AttributionSdk::SetIsDebug(false);
  if (Engine::Application::Identifier().empty()) {
    throw std::runtime_error(
        "The attribution SDK app id is missing: set the application identifier in the attribution SDK "
        "settings asset");
  }
  if (_attributionDevKey.empty()) {
    throw std::runtime_error(
        "The attribution SDK developer key is missing: set it in the attribution SDK settings asset");
  }
  Engine::AttributionSdk::InitSdk(_attributionDevKey, "");
  Engine::AttributionSdk::SetCustomerUserId(_installationIdProvider->GetInstallationId());
  Engine::AttributionSdk::StartSdk();
}

void EventSender::EnableTrackingTransparency(bool enabled) {
  Engine::Log::Warning(enabled ? "ATT is currently only supported on iOs"
                               : "App Tracking Transparency isn't desired, make sure this is normal");
}

void EventSender::CheckInitialized() const {
  if (!_initialized) {
    throw std::logic_error(NotInitialized);
  }
}

void EventSender::AddInterceptor(std::shared_ptr<EventInterceptor> interceptor) {
  CheckInitialized();
  BaseKit::Utils::Precondition::CheckNotNull(interceptor);
  // Compares pointers, so two separate interceptor objects of the same class are both kept.
  // Interceptors run in the order they were added.
  if (std::find(_interceptors.begin(), _interceptors.end(), interceptor) == _interceptors.end()) {
    _interceptors.push_back(std::move(interceptor));
  }
}

const std::string& EventSender::InstallationId() const {
  CheckInitialized();
  return _installationIdProvider->GetInstallationId();
}

void EventSender::EnrichEvent(Event::Builder& builder) const {
  const std::string attributionId = Engine::AttributionSdk::GetAttributionId();
  const bool online = Engine::Net::Reachability::IsReachable();
  const auto elapsed = std::chrono::system_clock::now() - _epochDateTime;
  // The fraction of a millisecond is cut off, not rounded: 1500.7 becomes 1500. The result must
  // stay a std::int64_t, since StampOf reads no other type.
  const auto millis = static_cast<std::int64_t>(std::chrono::duration<double, std::milli>(elapsed).count());
  builder.Put("installation_id", _installationIdProvider->GetInstallationId())
      .Put("local_ts_millis", millis)
      .Put("online", online)
      .Put("vendor_id", "android-vendor-id")
      .Put("apps_flyer_id", attributionId)
      .Put("os_version", _deviceManager.GetDeviceVersion().value_or(""));
}

void EventSender::SendEvent(const std::string& eventType, const std::string& value) {
  CheckInitialized();
  Event::Builder builder(eventType, value);
  EnrichEvent(builder);
  for (const auto& interceptor : _interceptors) {
    interceptor->Intercept(builder);
  }
  EventPtr event = builder.Build();
  // Tested after the event is stamped and intercepted, so a stored event carries the same fields
  // as a queued one. Once _quitting is set nothing may enter the queue, because no send job would
  // be there to post it.
  if (!Engine::Net::Reachability::IsReachable() || _quitting) {
    PersistEvent(std::move(event));
    return;
  }
  _lastPendingGameTime = Engine::Time::GameTimeAsDouble();
  const std::size_t bytes = event->Json().size();
  // Counts the new event in before it is queued. With an empty queue the test is skipped, so a
  // single oversized event is still accepted and later posted alone.
  if (!_pendingEvents.empty() &&
      Event::BodySize(_pendingEvents.size() + 1, _pendingBytes + bytes) > MaximumPostBytes) {
    // The queued events fill a body already: they go now, and this event starts the next one.
    PostCollected();
  }
  // Only the first event of a queue starts the longest-wait clock. This also holds right after the
  // PostCollected above, which left the queue empty.
  if (_pendingEvents.empty()) {
    _firstPendingUnscaledTime = Engine::Time::UnscaledTime();
  }
  _pendingBytes += bytes;
  _pendingEvents.push_back(std::move(event));
  if (_pendingEvents.size() >= MaximumEventsPerPost) {
    PostCollected();
  } else {
    ScheduleSendJob();
  }
}

// Appends without sorting, dropping the front entry when the list is full. If the save fails, the
// event stays in memory and the next save writes it with the rest.
void EventSender::PersistEvent(EventPtr event) {
  if (static_cast<int>(_persistedEvents.size()) >= MaximumNumberOfEventsPersisted) {
    _persistedEvents.erase(_persistedEvents.begin());
  }
  _persistedEvents.push_back(std::move(event));
  try {
    _eventStorage->SaveEvents(_persistedEvents);
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("The event storage file could not be written: ") + e.what());
  }
}

// Merges, sorts, trims and saves in one step. The side on which the stored events are inserted
// settles ties, because the sort is stable: for a stored S and a new N of the same millisecond,
// afterStored gives S, N, and otherwise N, S.
std::size_t EventSender::Store(std::vector<EventPtr> events, bool afterStored) {
  // Events of the same millisecond keep the order they are given in.
  events.insert(afterStored ? events.begin() : events.end(), _persistedEvents.begin(),
                _persistedEvents.end());
  std::stable_sort(events.begin(), events.end(),
                   [](const EventPtr& a, const EventPtr& b) { return StampOf(a) < StampOf(b); });
  std::size_t dropped = 0;
  // After the sort the oldest events are at the front, so trimming there keeps the newest. With
  // 300 stored and 20 new events, 320 are merged and the first 20 are erased.
  if (events.size() > static_cast<std::size_t>(MaximumNumberOfEventsPersisted)) {
    dropped = events.size() - MaximumNumberOfEventsPersisted;
    events.erase(events.begin(), events.end() - MaximumNumberOfEventsPersisted);
  }
  _persistedEvents = std::move(events);
  try {
    _eventStorage->SaveEvents(_persistedEvents);
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("The event storage file could not be written: ") + e.what());
  }
  return dropped;
}

// Call it after Store: the number of kept events is read from _persistedEvents, which must already
// be trimmed.
void EventSender::LogStored(const std::string& what, std::size_t count, const std::string& kept,
                            std::size_t dropped) const {
  if (dropped == 0) {
    Engine::Log::Warning(what + (count == 1 ? "; it is kept " : "; they are kept ") + kept);
  } else {
    Engine::Log::Error(what + "; the stored events hold at most " +
                       std::to_string(MaximumNumberOfEventsPersisted) + ": the newest " +
                       std::to_string(_persistedEvents.size()) + " are kept " + kept + ", the oldest " +
                       std::to_string(dropped) + " are dropped");
  }
}

void EventSender::KeepFailedBatch(const std::vector<EventPtr>& batch, std::size_t pendingCount,
                                  const std::string& reason) {
  // Oldest first: the batch's stored events, its pending ones, then what was stored while it was posted.
  std::vector<EventPtr> kept(batch.begin() + static_cast<std::ptrdiff_t>(pendingCount), batch.end());
  // PostCollected puts pending events ahead of stored ones, so the two parts are swapped back
  // here. A batch P1, P2, S1 with pendingCount 2 becomes S1, P1, P2, which keeps ties in their
  // original order.
  kept.insert(kept.end(), batch.begin(), batch.begin() + static_cast<std::ptrdiff_t>(pendingCount));
  const std::size_t dropped = Store(std::move(kept), false);
  LogStored("The post of " + Events(batch.size()) + " failed (" + reason + ")", batch.size(),
            "for a later batch", dropped);
}

void EventSender::SaveUnsentEvents() {
  // Set before anything else, so that from here on SendEvent stores events instead of queuing
  // them. A second call finds no job and an empty queue and changes nothing.
  _quitting = true;
  if (_sendJobCoroutine) {
    if (Engine::Behaviour* host = _host.Get()) {
      host->StopRoutine(_sendJobCoroutine);
    }
    _sendJobCoroutine = {};
  }
  if (!_pendingEvents.empty()) {
    StorePending("At quit", "for the next run");
  }
}

void EventSender::StorePending(const std::string& when, const std::string& until) {
  // The count is taken before the move, as the log line still needs it. The queue and its byte
  // total must be reset together, or the size test in SendEvent would work with a stale sum.
  const std::size_t pending = _pendingEvents.size();
  std::vector<EventPtr> unsent = std::move(_pendingEvents);
  _pendingEvents.clear();
  _pendingBytes = 0;
  const std::size_t dropped = Store(std::move(unsent), true);
  LogStored(when + ": " + std::to_string(pending) +
                (pending == 1 ? " queued event is" : " queued events are") + " not posted",
            pending, until, dropped);
}

void EventSender::DropRefusedBatch(const std::vector<EventPtr>& batch, const std::string& reason) {
  // Each event type once, in the order of its first event, with its count.
  std::vector<std::pair<std::string, std::size_t>> types;
  // Counts by linear search, which keeps the order of first appearance. Events of types a, b, a
  // are named as "a (2), b (1)"; an event without a text type is listed as "?".
  for (const EventPtr& event : batch) {
    const FieldValue* value = event->Find("event_type");
    const auto* type = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    const std::string name = type != nullptr ? *type : "?";
    const auto it =
        std::find_if(types.begin(), types.end(), [&name](const auto& t) { return t.first == name; });
    if (it == types.end()) {
      types.emplace_back(name, 1);
    } else {
      ++it->second;
    }
  }
  std::string named;
  for (const auto& [name, count] : types) {
    named += (named.empty() ? "" : ", ") + name + " (" + std::to_string(count) + ")";
  }
  Engine::Log::Error("The event server refused a post for good (" + reason + "); dropped " +
                     std::to_string(batch.size()) + (batch.size() == 1 ? " event: " : " events: ") + named);
}

bool EventSender::SendIsDue() const {
  // The two limits use different clocks. With both clocks running alike and an event every second
  // from 0 to 4, the debounce alone would wait until 5.5, but the second limit makes the queue due
  // at 5.0. If game time stands still, only the second limit can be reached.
  return Engine::Time::GameTimeAsDouble() >= _lastPendingGameTime + SendJobDebounceTime ||
         Engine::Time::UnscaledTime() >= _firstPendingUnscaledTime + MaximumSendDelay;
}

void EventSender::ScheduleSendJob() {
  // One job waits for as long as events come; it reads the times of the latest ones when it looks.
  if (_sendJobCoroutine && Engine::World::Current().Routines().IsRunning(_sendJobCoroutine)) {
    return;
  }
  _sendJobCoroutine = _host->StartRoutine(SendJob(Engine::Ref<EventSender>(this)));
}

Engine::Routine EventSender::SendJob(Engine::Ref<EventSender> self) {
  // A named awaitable: with g++ 12 the captures of a temporary one in a co_await were released twice.
  Engine::WaitUntil due([self] {
    // The wait also ends when the sender is gone or the queue was emptied by another path, so that
    // the job does not linger. The code after the wait has to tell these cases apart again.
    const EventSender* sender = self.Get();
    return sender == nullptr || sender->_pendingEvents.empty() || sender->SendIsDue();
  });
  co_await due;
  EventSender* sender = self.Get();
  if (sender == nullptr) {
    co_return;
  }
  // Cleared while this job is still running, so that an event queued from here on starts a new job
  // instead of relying on one that is about to end.
  sender->_sendJobCoroutine = {};
  if (sender->_pendingEvents.empty()) {
    // A full batch went out without waiting.
    co_return;
  }
  if (!Engine::Net::Reachability::IsReachable()) {
    // Stored like the events made offline, rather than held in memory until the network comes back.
    sender->StorePending("The network is unreachable", "for a later batch");
    co_return;
  }
  sender->PostCollected();
}

void EventSender::PostCollected() {
  std::vector<EventPtr> collected = std::move(_pendingEvents);
  _pendingEvents.clear();
  _pendingBytes = 0;
  const std::size_t pendingCount = collected.size();
  const bool hadPersisted = !_persistedEvents.empty();
  collected.insert(collected.end(), _persistedEvents.begin(), _persistedEvents.end());
  // Emptied before the first post. PostBatch can hand a batch straight back to the stored list
  // through KeepFailedBatch, and clearing afterwards would lose those events.
  _persistedEvents.clear();
  // Cuts the joined list into consecutive batches. For 200 pending and 300 stored small events,
  // the first batch is 0 to 300 with 200 pending ones, and the second is 300 to 500 with none.
  for (std::size_t begin = 0; begin < collected.size();) {
    std::size_t end = begin;
    std::size_t bytes = 0;
    // An event larger than the limit on its own still goes, alone.
    while (end < collected.size() && end - begin < MaximumEventsPerPost) {
      const std::size_t more = bytes + collected[end]->Json().size();
      // The end > begin condition lets every batch take at least one event. Without it an
      // oversized event would give an empty batch and the outer loop would never advance.
      if (end > begin && Event::BodySize(end - begin + 1, more) > MaximumPostBytes) {
        break;
      }
      bytes = more;
      ++end;
    }
    const std::size_t pendingInBatch = begin < pendingCount ? std::min(end, pendingCount) - begin : 0;
    PostBatch(std::vector<EventPtr>(collected.begin() + static_cast<std::ptrdiff_t>(begin),
                                    collected.begin() + static_cast<std::ptrdiff_t>(end)),
              pendingInBatch);
    begin = end;
  }
  if (hadPersisted) {
    // The batches are on their way first: a failed save then leaves the old file, never lost events.
    try {
      // Writes the list as it is now, not necessarily empty: it includes events of batches that
      // were handed back during the loop.
      _eventStorage->SaveEvents(_persistedEvents);
    } catch (const std::exception& e) {
      Engine::Log::Error(std::string("The event storage file could not be emptied: ") + e.what());
    }
  }
}

void EventSender::PostBatch(std::vector<EventPtr> batch, std::size_t pendingCount) {
  // The body must be built before the batch is moved into the shared copy. That copy serves both
  // the callback and the check for a post that did not start.
  std::string body = Event::ToJson(batch);
  auto posted = std::make_shared<const std::vector<EventPtr>>(std::move(batch));
  const Engine::RoutineHandle post = _host->StartRoutine(Query::POST(
      _eventUrl, std::move(body), _xAppKey,
      [self = Engine::Ref<EventSender>(this), posted, pendingCount](const QueryResult& result) {
        if (EventSender* owner = self.Get()) {
          owner->PostEnded(*posted, pendingCount, result);
        }
      },
      _postFailures));
  if (!post) {
    KeepFailedBatch(*posted, pendingCount, "the sender's host is inactive");
  }
}

void EventSender::PostEnded(const std::vector<EventPtr>& batch, std::size_t pendingCount,
                            const QueryResult& result) {
  const std::string reason = result.ErrorString.value_or("");
  // Tested before the permanent refusal, so a 413 for several events is split and not dropped. A
  // single event has nothing left to split and goes on to the branches below. A success matches no
  // branch, since PostCollected already took its events out of both lists.
  if (result.ResponseCode == 413 && batch.size() > 1) {
    // Too large for the server: each half goes again on its own, down to single events if need be.
    const std::size_t half = batch.size() / 2;
    Engine::Log::Warning("The event server refused a post of " + Events(batch.size()) + " as too large (" +
                         reason + "); it is sent again as two posts of " + std::to_string(half) + " and " +
                         std::to_string(batch.size() - half));
    // The pending events come first in the batch, so their count is divided to match. With 5
    // events, 3 of them pending, half is 2: the first post has 2 events, both pending, and the
    // second has 3, of which 1 is pending.
    PostBatch(std::vector<EventPtr>(batch.begin(), batch.begin() + static_cast<std::ptrdiff_t>(half)),
              std::min(pendingCount, half));
    PostBatch(std::vector<EventPtr>(batch.begin() + static_cast<std::ptrdiff_t>(half), batch.end()),
              pendingCount > half ? pendingCount - half : 0);
  } else if (result.IsPermanentRefusal()) {
    DropRefusedBatch(batch, reason);
  } else if (!result.IsSuccess) {
    KeepFailedBatch(batch, pendingCount, reason);
  }
  if (_postObserver) {
    _postObserver(batch.size(), result);
  }
}

}  // namespace ZNV::Kit::EventKit
