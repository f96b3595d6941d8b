// Typed event channels of the game: one channel per payload type, reachable from anywhere without a
// reference to the sender. GameEvent<T> carries payloads derived from GameEvent<> (the payload base),
// DataEvent<T> plain values.
//
// Each channel has a static listener list and a per-object list on its instance. A raise reads its list
// once and calls exactly the listeners it read, in registration order, so a listener that removes itself
// (or adds another) during a raise changes later raises only. Listener identity is (target, method):
// registering the same handler of the same object twice is two registrations, and a removal takes the
// last equal one. A listener whose target is a destroyed engine object is skipped (it cannot be called
// any more). A listener's exception stops the raise and reaches the raiser.
//
// The lists belong to the running engine (GameEventChannels), so that every run starts with empty
// channels and no listener outlives the run it was registered in.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>

#include "engine/app/Runtime.h"
#include "engine/events/Event.h"
#include "engine/run/RuntimeModule.h"

namespace Template::Game::Scripts::Essentials {

// GameEvent<> is the base of every payload; GameEvent<T> is the channel of payload T.
template <typename T = void>
class GameEvent;

template <>
class GameEvent<void> {
 public:
  virtual ~GameEvent() = default;

 protected:
  GameEvent() = default;
  GameEvent(const GameEvent&) = default;
  GameEvent& operator=(const GameEvent&) = default;
};

// The payload base.
using GameEventPayload = GameEvent<void>;

// The channels of one run, made on first use per payload type.
class GameEventChannels final : public Engine::RuntimeModule {
 public:
  explicit GameEventChannels(Engine::Runtime& runtime) { (void)runtime; }

  template <typename C>
  C& Channel() {
    const std::type_index key(typeid(C));
    auto found = _channels.find(key);
    if (found == _channels.end()) {
      found = _channels.emplace(key, std::make_shared<C>()).first;
    }
    return *static_cast<C*>(found->second.get());
  }

  static GameEventChannels& Current() { return Engine::Runtime::Current().Module<GameEventChannels>(); }

 private:
  std::map<std::type_index, std::shared_ptr<void>> _channels;
};

namespace Detail {

// The shape both channel families share: a static list and the per-object list of the instance.
template <typename Self, typename T>
class ChannelBase {
 public:
  using Listeners = Engine::Event<const T&>;

  // The run's instance of this channel.
  static Self& Instance() { return Store()._instance; }

  template <typename Target, typename Owner>
  static void AddListener(Target* target, void (Owner::*method)(const T&)) {
    Store()._events.Subscribe(static_cast<Owner*>(target), method);
  }
  template <typename Target, typename Owner>
  static void RemoveListener(Target* target, void (Owner::*method)(const T&)) {
    Store()._events.Unsubscribe(static_cast<Owner*>(target), method);
  }
  static void AddListener(void (*function)(const T&)) { Store()._events.Subscribe(function); }
  static void RemoveListener(void (*function)(const T&)) { Store()._events.Unsubscribe(function); }
  static void Raise(const T& e) { Store()._events.Raise(e); }
  static std::size_t ListenerCount() { return Store()._events.ListenerCount(); }

  template <typename Target, typename Owner>
  void AddInstanceListener(Target* target, void (Owner::*method)(const T&)) {
    _iEvents.Subscribe(static_cast<Owner*>(target), method);
  }
  template <typename Target, typename Owner>
  void RemoveInstanceListener(Target* target, void (Owner::*method)(const T&)) {
    _iEvents.Unsubscribe(static_cast<Owner*>(target), method);
  }
  void InstanceRaise(const T& e) const { _iEvents.Raise(e); }

 private:
  struct Storage {
    Listeners _events;
    Self _instance;
  };
  static Storage& Store() { return GameEventChannels::Current().Channel<Storage>(); }

  Listeners _iEvents;
};

}  // namespace Detail

// The channel of payload T (derived from GameEvent<>).
template <typename T>
class GameEvent final : public Detail::ChannelBase<GameEvent<T>, T> {
  static_assert(std::is_base_of_v<GameEventPayload, T>, "a game event channel carries GameEvent<> payloads");
};

// The channel of plain values of type T.
template <typename T>
class DataEvent final : public Detail::ChannelBase<DataEvent<T>, T> {};

// Raises a value given without its type on the channel of the type the caller names.
class EventRaiser {
 public:
  // Throws std::bad_cast when `e` is not a T.
  template <typename T>
  static void Raise(const GameEventPayload& e) {
    GameEvent<T>::Raise(dynamic_cast<const T&>(e));
  }
  // Throws std::bad_any_cast (a std::bad_cast) when `value` does not hold a T.
  template <typename T>
  static void Raise(const std::any& value) {
    DataEvent<T>::Raise(std::any_cast<const T&>(value));
  }
};

}  // namespace Template::Game::Scripts::Essentials
