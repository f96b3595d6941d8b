/*
 * Passes control between nested routines and keeps the scheduler's entry pointing at the innermost
 * one, its Leaf. Awaiting a child makes it the Leaf and jumps into it; Finish restores the parent
 * and jumps back. SetWait records on the entry what the Leaf is waiting for.
 */
#include "engine/routines/Routine.h"

#include <exception>
#include <string>

#include "engine/platform/Log.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace Engine {

Routine Routine::promise_type::get_return_object() noexcept {
  return Routine(Handle::from_promise(*this));
}

void Routine::promise_type::unhandled_exception() noexcept {
  Faulted = true;
  // The error ends this routine only; the frame loop and the routine awaiting it go on.
  try {
    // Rethrows the exception being handled, to find its type.
    throw;
  } catch (const std::exception& e) {
    Log::Error(e.what());
  } catch (...) {
    Log::Error("A routine ended with an unknown exception");
  }
}

std::coroutine_handle<> Routine::promise_type::Finish() noexcept {
  if (Parent) {
    if (Entry != nullptr) {
      Entry->Leaf = Parent;
    }
    return Parent;
  }
  if (Entry != nullptr) {
    Entry->Done = true;
  }
  // With no parent to go on with, control returns to whoever called resume().
  return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (_handle) {
      _handle.destroy();
    }
    _handle = other._handle;
    other._handle = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) {
    _handle.destroy();
  }
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
  promise_type& child = _handle.promise();
  child.Parent = awaiting;
  // The child is still suspended at its start, so it has the entry before its first wait needs it.
  child.Entry = awaiting.promise().Entry;
  if (child.Entry != nullptr) {
    child.Entry->Leaf = _handle;
  }
  return _handle;
}

namespace Detail {

void SetWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> condition) {
  // Requires a routine that was started or is awaited by a started one; otherwise Entry is null.
  RoutineEntry* entry = h.promise().Entry;
  entry->Leaf = h;
  entry->Wait = kind;
  entry->Condition = std::move(condition);
  entry->SuspendFrame = entry->Clock->FrameCount;
  switch (kind) {
    case WaitKind::GameTime:
      // Kept as an absolute time: 1.5 seconds from 12.0 gives 13.5.
      entry->Until = entry->Clock->Time + seconds;
      break;
    case WaitKind::RealTime:
      entry->Until = entry->Clock->RealTime + seconds;
      break;
    case WaitKind::NextFrame:
    case WaitKind::Condition:
      entry->Until = 0.0;
      break;
  }
}

}  // namespace Detail

}  // namespace Engine
