#include "kits/event_kit/EventSender.h"

#include "kits/base_kit/utils/Precondition.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/net/Reachability.h"
#include "engine/platform/Application.h"
#include "engine/platform/AttributionSdk.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "kits/event_kit/AdvertisingIdUtils.h"
#include "kits/event_kit/Query.h"

namespace ZNV::Kit::EventKit {

const Engine::WaitForSeconds EventSender::WaitDebounceTime{EventSender::SendJobDebounceTime};

namespace {
const char* const NotInitialized =
    "Game Event Sender is not yet initialized, please call `initialize()` before any other call";
}

EventSender::EventSender(Engine::Behaviour& host, const BaseKit::Devices::DeviceManager& deviceManager)
    : _host(host), _deviceManager(deviceManager), _epochDateTime(std::chrono::system_clock::time_point{}) {}

EventSender::~EventSender() = default;

void EventSender::Initialize(std::shared_ptr<const BaseKit::InstallationIdProvider> installationIdProvider,
                             bool prod, bool wwConfig, std::string attributionDevKey, std::string eventUrl,
                             std::string xAppKey, std::string iOSAppId) {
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
  if (!_prod) {
    Engine::Log::Info("Game Event Sender URL: " + _eventUrl);
  }
  _initialized = true;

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
  if (Engine::Net::Reachability::IsReachable()) {
    _pendingEvents.push_back(std::move(event));
    ScheduleSendJob();
  } else {
    PersistEvent(std::move(event));
  }
}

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

void EventSender::KeepFailedBatch(const std::vector<EventPtr>& batch, std::size_t pendingCount,
                                  const std::string& reason) {
  // Oldest first: the batch's stored events, its pending ones, then what was stored while it was posted.
  std::vector<EventPtr> kept(batch.begin() + static_cast<std::ptrdiff_t>(pendingCount), batch.end());
  kept.insert(kept.end(), batch.begin(), batch.begin() + static_cast<std::ptrdiff_t>(pendingCount));
  kept.insert(kept.end(), _persistedEvents.begin(), _persistedEvents.end());
  const auto stamp = [](const EventPtr& event) {
    const FieldValue* value = event->Find("local_ts_millis");
    const auto* millis = value != nullptr ? std::get_if<std::int64_t>(value) : nullptr;
    return millis != nullptr ? *millis : std::int64_t{0};
  };
  std::stable_sort(kept.begin(), kept.end(),
                   [&stamp](const EventPtr& a, const EventPtr& b) { return stamp(a) < stamp(b); });
  std::size_t dropped = 0;
  if (kept.size() > static_cast<std::size_t>(MaximumNumberOfEventsPersisted)) {
    dropped = kept.size() - MaximumNumberOfEventsPersisted;
    kept.erase(kept.begin(), kept.end() - MaximumNumberOfEventsPersisted);
  }
  _persistedEvents = std::move(kept);
  const std::string failed =
      "The post of " + std::to_string(batch.size()) + " events failed (" + reason + ")";
  if (dropped == 0) {
    Engine::Log::Warning(failed + "; they are kept for a later batch");
  } else {
    Engine::Log::Error(failed + "; the stored events hold at most " +
                       std::to_string(MaximumNumberOfEventsPersisted) + ": the newest " +
                       std::to_string(_persistedEvents.size()) + " are kept for a later batch, the oldest " +
                       std::to_string(dropped) + " are dropped");
  }
  try {
    _eventStorage->SaveEvents(_persistedEvents);
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("The event storage file could not be written: ") + e.what());
  }
}

void EventSender::DropRefusedBatch(const std::vector<EventPtr>& batch, const std::string& reason) {
  // Each event type once, in the order of its first event, with its count.
  std::vector<std::pair<std::string, std::size_t>> types;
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

void EventSender::ScheduleSendJob() {
  Engine::Behaviour& host = *_host;
  if (_sendJobCoroutine) {
    host.StopRoutine(_sendJobCoroutine);
  }
  _sendJobCoroutine = host.StartRoutine(SendJob(Engine::Ref<EventSender>(this)));
}

Engine::Routine EventSender::SendJob(Engine::Ref<EventSender> self) {
  co_await WaitDebounceTime;
  EventSender* sender = self.Get();
  if (sender == nullptr) {
    co_return;
  }
  if (!Engine::Net::Reachability::IsReachable()) {
    sender->_sendJobCoroutine = {};
    co_return;
  }
  std::vector<EventPtr> batch = std::move(sender->_pendingEvents);
  sender->_pendingEvents.clear();
  const std::size_t pendingCount = batch.size();
  const bool hadPersisted = !sender->_persistedEvents.empty();
  batch.insert(batch.end(), sender->_persistedEvents.begin(), sender->_persistedEvents.end());
  sender->_persistedEvents.clear();
  sender->_sendJobCoroutine = {};
  if (batch.empty()) {
    co_return;
  }
  std::string body = Event::ToJson(batch);
  sender->_host->StartRoutine(Query::POST(
      sender->_eventUrl, std::move(body), sender->_xAppKey,
      [self, batch = std::move(batch), pendingCount](const QueryResult& result) {
        EventSender* owner = self.Get();
        if (owner == nullptr) {
          return;
        }
        if (result.IsPermanentRefusal()) {
          DropRefusedBatch(batch, result.ErrorString.value_or(""));
        } else if (!result.IsSuccess) {
          owner->KeepFailedBatch(batch, pendingCount, result.ErrorString.value_or(""));
        }
        if (owner->_postObserver) {
          owner->_postObserver(batch.size(), result);
        }
      },
      sender->_postFailures));
  if (hadPersisted) {
    // The batch is on its way first: a failed save then leaves the old file, never lost events.
    try {
      sender->_eventStorage->SaveEvents(sender->_persistedEvents);
    } catch (const std::exception& e) {
      Engine::Log::Error(std::string("The event storage file could not be emptied: ") + e.what());
    }
  }
}

}  // namespace ZNV::Kit::EventKit
