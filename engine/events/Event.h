// A notification: a multicast list of listeners called in subscription order.
//
// A listener's identity is (target object, member function), or the function pointer, or an explicit
// token for a lambda, so that registering the same handler twice is recognised and Unsubscribe removes the
// last equal registration. Subscribing and unsubscribing swap the list atomically; a raise reads the
// list once and calls exactly the listeners it read, in order. A listener's exception stops the raise and
// reaches the raiser.
//
// A listener whose target has a life (an engine object, or anything offering a LifeToken as Life()) ends
// with its target: a raise skips it from then on and drops it from the list. Every Subscribe returns a
// Connection that ends that one registration; keep it in a ScopedConnection member to end the
// subscription with a subscriber that has no life of its own.
#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/events/Connection.h"
#include "engine/events/LifeToken.h"

namespace Engine {

template <typename... Args>
class Event {
 public:
  Event() : _state(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  template <typename T>
  Connection Subscribe(T* target, void (T::*method)(Args...)) {
    return Add(Make(target, method));
  }
  template <typename T>
  void Unsubscribe(T* target, void (T::*method)(Args...)) {
    _state->Remove(Make(target, method));
  }
  Connection Subscribe(void (*function)(Args...)) { return Add(MakeFree(function)); }
  void Unsubscribe(void (*function)(Args...)) { _state->Remove(MakeFree(function)); }
  // A callable whose identity is `token` (and the callable's type).
  template <typename F>
  requires std::invocable<F&, Args...> Connection Subscribe(const void* token, F&& callable) {
    return Add(MakeToken(token, nullptr, std::forward<F>(callable)));
  }
  // The same, with a token that has a life: the callable ends with it.
  template <HasLife T, typename F>
  requires std::invocable<F&, Args...> Connection Subscribe(T* owner, F&& callable) {
    return Add(MakeToken(owner, owner->Life(), std::forward<F>(callable)));
  }
  template <typename F>
  requires std::invocable<F&, Args...>
  void Unsubscribe(const void* token, F&& callable) {
    _state->Remove(MakeToken(token, nullptr, std::forward<F>(callable)));
  }

  void Raise(Args... args) const {
    // A listener may destroy this event: the state and the list read stay with the raise.
    const std::shared_ptr<State> state = _state;
    const std::shared_ptr<const List> listeners = state->Listeners.load();
    bool sawEnded = false;
    for (const auto& l : *listeners) {
      if (l->Ended()) {
        sawEnded = true;
        continue;
      }
      l->Call(args...);
    }
    if (sawEnded) {
      state->Prune(listeners);
    }
  }

  bool HasListeners() const { return ListenerCount() > 0; }
  // Listeners whose target is alive.
  std::size_t ListenerCount() const {
    std::size_t count = 0;
    for (const auto& l : *_state->Listeners.load()) {
      count += l->Ended() ? 0 : 1;
    }
    return count;
  }
  void Clear() { _state->Listeners.store(std::make_shared<const List>()); }

 private:
  struct Listener {
    std::uint64_t Id = 0;
    const void* Target = nullptr;
    const std::type_info* Kind = nullptr;
    unsigned char Method[16] = {};
    // Null for a listener without a life.
    std::shared_ptr<const ObjectLife> Life;
    std::function<void(Args...)> Call;

    bool Ended() const { return Life != nullptr && !Life->Alive; }
    bool SameAs(const Listener& o) const {
      return Target == o.Target && *Kind == *o.Kind && std::memcmp(Method, o.Method, sizeof Method) == 0;
    }
  };
  using List = std::vector<std::shared_ptr<const Listener>>;

  // Shared with the connections, which reach it weakly.
  class State final : public Detail::ListenerSource {
   public:
    State() : Listeners(std::make_shared<const List>()) {}

    std::uint64_t Add(Listener listener) {
      listener.Id = _nextId.fetch_add(1, std::memory_order_relaxed);
      const auto added = std::make_shared<const Listener>(std::move(listener));
      Swap([&](const List& current, List& next) {
        Copy(current, next);
        next.push_back(added);
        return true;
      });
      return added->Id;
    }
    // The last live registration equal to `listener`.
    void Remove(const Listener& listener) {
      RemoveLast([&](const Listener& l) { return l.SameAs(listener); });
    }
    void Disconnect(std::uint64_t id) override {
      RemoveLast([id](const Listener& l) { return l.Id == id; });
    }
    bool Holds(std::uint64_t id) const override {
      for (const auto& l : *Listeners.load()) {
        if (l->Id == id) {
          return !l->Ended();
        }
      }
      return false;
    }
    // Drops the ended listeners from `seen` unless the list changed meanwhile: the change then dropped
    // them, or the next one does.
    void Prune(const std::shared_ptr<const List>& seen) {
      auto next = std::make_shared<List>();
      Copy(*seen, *next);
      std::shared_ptr<const List> expected = seen;
      Listeners.compare_exchange_strong(expected, std::shared_ptr<const List>(std::move(next)));
    }

    std::atomic<std::shared_ptr<const List>> Listeners;

   private:
    // The live listeners of `from`, in order.
    static void Copy(const List& from, List& to) {
      to.reserve(from.size() + 1);
      for (const auto& l : from) {
        if (!l->Ended()) {
          to.push_back(l);
        }
      }
    }
    template <typename Match>
    void RemoveLast(Match match) {
      Swap([&](const List& current, List& next) {
        Copy(current, next);
        auto it = next.end();
        while (it != next.begin() && !match(**(it - 1))) {
          --it;
        }
        if (it != next.begin()) {
          next.erase(it - 1);
        }
        return next.size() != current.size();
      });
    }
    // Builds the next list from the current one until the swap wins; `edit` returns false when there
    // is nothing to change.
    template <typename Edit>
    void Swap(Edit edit) {
      std::shared_ptr<const List> current = Listeners.load();
      for (;;) {
        auto next = std::make_shared<List>();
        if (!edit(*current, *next)) {
          return;
        }
        if (Listeners.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) {
          return;
        }
      }
    }

    std::atomic<std::uint64_t> _nextId{1};
  };

  Connection Add(Listener listener) {
    const std::uint64_t id = _state->Add(std::move(listener));
    return Connection(std::weak_ptr<Detail::ListenerSource>(_state), id);
  }

  template <typename T>
  static Listener Make(T* target, void (T::*method)(Args...)) {
    static_assert(sizeof(method) <= sizeof(Listener::Method), "member function pointer too large");
    Listener l;
    l.Target = target;
    l.Kind = &typeid(method);
    std::memcpy(l.Method, &method, sizeof(method));
    if constexpr (HasLife<T>) {
      l.Life = target->Life();
    }
    l.Call = [target, method](Args... args) { (target->*method)(args...); };
    return l;
  }
  static Listener MakeFree(void (*function)(Args...)) {
    Listener l;
    l.Target = reinterpret_cast<const void*>(function);
    l.Kind = &typeid(function);
    l.Call = function;
    return l;
  }
  template <typename F>
  static Listener MakeToken(const void* token, std::shared_ptr<const ObjectLife> life, F&& callable) {
    Listener l;
    l.Target = token;
    l.Kind = &typeid(std::decay_t<F>);
    l.Life = std::move(life);
    l.Call = std::forward<F>(callable);
    return l;
  }

  std::shared_ptr<State> _state;
};

}  // namespace Engine
