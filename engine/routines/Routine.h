// Frame-driven routines on C++20 coroutines.
//
//   Routine Blink(Behaviour& self) {
//     for (;;) { co_await WaitForSeconds(0.5f); ... }
//   }
//   auto handle = host.StartRoutine(Blink(host));
//
// A routine waits for the next frame, seconds of scaled game time, seconds of real time, a condition,
// or another routine (co_await Child(), run to its end). Routines resume once per frame after Update.
//
// What a routine may touch: its host's routines end with the host, so the host is safe. Anything else
// (another engine object, or a service that is not one) may be gone when the routine resumes, so the
// routine holds it as a Ref<T> (services own an Engine::LifeToken and offer it as Life()) and reads the
// Ref again after every co_await, ending when it is empty. Never a raw pointer or reference to it, and
// never a member coroutine of it (its `this` is such a pointer): a static member taking the Ref instead.
//
//   class Flusher {  // a service, not an engine object
//    public:
//     const std::shared_ptr<ObjectLife>& Life() const { return _life.Life(); }
//     void Schedule(Behaviour& host) { host.StartRoutine(FlushLater(Ref<Flusher>(this))); }
//
//    private:
//     static Routine FlushLater(Ref<Flusher> self) {
//       co_await WaitForSeconds(1.5f);
//       if (Flusher* flusher = self.Get()) {
//         flusher->Flush();
//       }
//     }
//     void Flush();
//     LifeToken _life;  // last, so that it ends first
//   };
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

namespace Engine {

struct RoutineEntry;

class Routine {
 public:
  struct promise_type {
    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
          return h.promise().Finish();
        }
        void await_resume() const noexcept {}
      };
      return FinalAwaiter{};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
    std::coroutine_handle<> Finish() noexcept;

    std::coroutine_handle<promise_type> Parent;
    RoutineEntry* Entry = nullptr;
    bool Faulted = false;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(_handle); }
  // True once an exception ended this routine; an awaiting routine goes on and may ask.
  bool Faulted() const { return _handle && _handle.promise().Faulted; }

  // Awaiting a routine runs it nested: it starts at once and the awaiting routine goes on after its end.
  bool await_ready() const noexcept { return !_handle || _handle.done(); }
  std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle handle) : _handle(handle) {}
  Handle Release() {
    Handle h = _handle;
    _handle = nullptr;
    return h;
  }
  Handle _handle;
};

// Names one started routine; stays valid (and harmless) after the routine ended.
struct RoutineHandle {
  std::uint64_t Id = 0;
  explicit operator bool() const { return Id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace Detail {
enum class WaitKind { NextFrame, GameTime, RealTime, Condition };
void SetWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> condition);
}  // namespace Detail

// co_await NextFrame(): resume in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { Detail::SetWait(h, Detail::WaitKind::NextFrame, 0.0, {}); }
  void await_resume() const noexcept {}
};

// Seconds of scaled game time: stops while the time scale is 0.
struct WaitForSeconds {
  explicit WaitForSeconds(float seconds) : Seconds(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { Detail::SetWait(h, Detail::WaitKind::GameTime, Seconds, {}); }
  void await_resume() const noexcept {}
  float Seconds;
};

// Seconds of real (unscaled) time.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float seconds) : Seconds(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { Detail::SetWait(h, Detail::WaitKind::RealTime, Seconds, {}); }
  void await_resume() const noexcept {}
  float Seconds;
};

// Checked once per frame from the next frame on.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> condition) : Condition(std::move(condition)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    Detail::SetWait(h, Detail::WaitKind::Condition, 0.0, std::move(Condition));
  }
  void await_resume() const noexcept {}
  std::function<bool()> Condition;
};

struct WaitWhile {
  explicit WaitWhile(std::function<bool()> condition) : Condition(std::move(condition)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    Detail::SetWait(h, Detail::WaitKind::Condition, 0.0, [c = std::move(Condition)] { return !c(); });
  }
  void await_resume() const noexcept {}
  std::function<bool()> Condition;
};

}  // namespace Engine
