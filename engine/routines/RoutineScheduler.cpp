/*
 * Owns the started routines, one entry each, and resumes those whose wait is over on each Tick.
 * Start runs a routine up to its first wait at once. Stopping destroys the coroutine frame
 * immediately, unless the routine is running: then it is only marked, and released once control is
 * back. The list shrinks in Compact, after the pass, so indices hold during it.
 */
#include "engine/routines/RoutineScheduler.h"

#include <exception>

#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace Engine {

RoutineScheduler::~RoutineScheduler() {
  for (auto& entry : _entries) {
    Release(*entry);
  }
}

RoutineHandle RoutineScheduler::Start(const Behaviour* host, Routine routine) {
  if (!routine.Valid()) {
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->Id = _nextId++;
  entry->Host = host;
  entry->Root = routine.Release();
  entry->Leaf = entry->Root;
  entry->Clock = &_time;
  // Must be set before the first resume, because SetWait reads it.
  entry->Root.promise().Entry = entry.get();
  // The entry lives on the heap, so this reference survives the list growing while the routine
  // starts others.
  RoutineEntry& ref = *entry;
  _entries.push_back(std::move(entry));
  Resume(ref);
  return {ref.Id};
}

void RoutineScheduler::Resume(RoutineEntry& entry) {
  // While this is set, Stop and StopAll only mark the entry; destroying a coroutine that is
  // executing is undefined behaviour.
  entry.Running = true;
  entry.Leaf.resume();
  entry.Running = false;
  if (entry.Stopped || entry.Done) {
    Release(entry);
  }
}

void RoutineScheduler::Release(RoutineEntry& entry) {
  if (entry.Root) {
    // Destroying the root frame destroys the nested routines it holds.
    Routine::Handle root = entry.Root;
    // Cleared before destroy(), so that a destructor in the frame that calls Stop finds nothing
    // left to destroy.
    entry.Root = nullptr;
    entry.Leaf = nullptr;
    root.destroy();
  }
  entry.Condition = nullptr;
  entry.Stopped = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& entry : _entries) {
    if (entry->Id == handle.Id) {
      entry->Stopped = true;
      if (!entry->Running) {
        Release(*entry);
      }
      return;
    }
  }
}

// Hosts are compared by address and not dereferenced here.
void RoutineScheduler::StopAll(const Behaviour* host) {
  for (auto& entry : _entries) {
    if (entry->Host == host && !entry->Stopped) {
      entry->Stopped = true;
      if (!entry->Running) {
        Release(*entry);
      }
    }
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (const auto& entry : _entries) {
    if (entry->Id == handle.Id) {
      // Ended entries can stay listed until the next Compact, so being found is not enough.
      return !entry->Stopped && !entry->Done;
    }
  }
  return false;
}

void RoutineScheduler::Tick() {
  const std::uint64_t frame = _time.FrameCount;
  // Routines started during this pass run their first part in Start and wait for a later frame.
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    RoutineEntry& entry = *_entries[i];
    // A routine suspended in frame 7 is first looked at in frame 8, even after a wait of 0
    // seconds.
    if (entry.Stopped || entry.Done || entry.Running || frame <= entry.SuspendFrame) {
      continue;
    }
    bool ready = false;
    switch (entry.Wait) {
      case Detail::WaitKind::NextFrame:
        ready = true;
        break;
      case Detail::WaitKind::GameTime:
        ready = _time.Time >= entry.Until;
        break;
      case Detail::WaitKind::RealTime:
        ready = _time.RealTime >= entry.Until;
        break;
      case Detail::WaitKind::Condition:
        try {
          // Marked as running so that a condition stopping its own routine doesn't destroy the
          // function being called; the Stopped check below releases it afterwards.
          entry.Running = true;
          ready = entry.Condition();
          entry.Running = false;
        } catch (const std::exception& e) {
          entry.Running = false;
          Log::Error(e.what());
          Release(entry);
          continue;
        } catch (...) {
          entry.Running = false;
          Log::Error("A routine's wait condition ended with an unknown exception");
          Release(entry);
          continue;
        }
        if (entry.Stopped) {
          Release(entry);
          continue;
        }
        break;
    }
    if (ready) {
      Resume(entry);
    }
  }
  Compact();
}

void RoutineScheduler::Compact() {
  std::erase_if(_entries, [](const std::unique_ptr<RoutineEntry>& e) { return e->Stopped || e->Done; });
}

}  // namespace Engine
