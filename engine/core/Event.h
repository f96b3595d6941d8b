// A notification: a multicast list of listeners called in subscription order.
//
// A listener's identity is (target object, member function), or the function pointer, or an explicit
// token for a lambda, so that registering the same handler twice is recognised and Unsubscribe removes the
// last equal registration. Subscribing and unsubscribing swap the list atomically; a raise reads the
// list once and calls exactly the listeners it read, in order. A listener's exception stops the raise and
// reaches the raiser.
#pragma once

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace Engine {

template <typename... Args>
class Event {
 public:
  Event() : _listeners(std::make_shared<const List>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  template <typename T>
  void Subscribe(T* target, void (T::*method)(Args...)) {
    Add(Make(target, method));
  }
  template <typename T>
  void Unsubscribe(T* target, void (T::*method)(Args...)) {
    Remove(Make(target, method));
  }
  void Subscribe(void (*function)(Args...)) { Add(MakeFree(function)); }
  void Unsubscribe(void (*function)(Args...)) { Remove(MakeFree(function)); }
  // A callable whose identity is `token` (and the callable's type).
  template <typename F>
  void Subscribe(const void* token, F&& callable) {
    Add(MakeToken(token, std::forward<F>(callable)));
  }
  template <typename F>
  void Unsubscribe(const void* token, F&& callable) {
    Remove(MakeToken(token, std::forward<F>(callable)));
  }

  void Raise(Args... args) const {
    const std::shared_ptr<const List> listeners = _listeners.load();
    for (const Listener& l : *listeners) {
      l.Call(args...);
    }
  }

  bool HasListeners() const { return !_listeners.load()->empty(); }
  std::size_t ListenerCount() const { return _listeners.load()->size(); }
  void Clear() { _listeners.store(std::make_shared<const List>()); }

 private:
  struct Listener {
    const void* Target = nullptr;
    const std::type_info* Kind = nullptr;
    unsigned char Method[16] = {};
    std::function<void(Args...)> Call;

    bool SameAs(const Listener& o) const {
      return Target == o.Target && *Kind == *o.Kind && std::memcmp(Method, o.Method, sizeof Method) == 0;
    }
  };
  using List = std::vector<Listener>;

  template <typename T>
  static Listener Make(T* target, void (T::*method)(Args...)) {
    static_assert(sizeof(method) <= sizeof(Listener::Method), "member function pointer too large");
    Listener l;
    l.Target = target;
    l.Kind = &typeid(method);
    std::memcpy(l.Method, &method, sizeof(method));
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
  static Listener MakeToken(const void* token, F&& callable) {
    Listener l;
    l.Target = token;
    l.Kind = &typeid(std::decay_t<F>);
    l.Call = std::forward<F>(callable);
    return l;
  }

  void Add(Listener listener) {
    std::shared_ptr<const List> current = _listeners.load();
    for (;;) {
      auto next = std::make_shared<List>(*current);
      next->push_back(listener);
      if (_listeners.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) {
        return;
      }
    }
  }
  void Remove(const Listener& listener) {
    std::shared_ptr<const List> current = _listeners.load();
    for (;;) {
      auto index = current->size();
      while (index > 0 && !(*current)[index - 1].SameAs(listener)) {
        --index;
      }
      if (index == 0) {
        return;
      }
      auto next = std::make_shared<List>(*current);
      next->erase(next->begin() + static_cast<std::ptrdiff_t>(index - 1));
      if (_listeners.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) {
        return;
      }
    }
  }

  std::atomic<std::shared_ptr<const List>> _listeners;
};

}  // namespace Engine
