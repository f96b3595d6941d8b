// Runs the started routines of every host: first pass at start, then once per frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/routines/Routine.h"

namespace Engine {

class Behaviour;
struct TimeState;

struct RoutineEntry {
  std::uint64_t Id = 0;
  const Behaviour* Host = nullptr;
  Routine::Handle Root;
  Routine::Handle Leaf;
  Detail::WaitKind Wait = Detail::WaitKind::NextFrame;
  double Until = 0.0;
  std::function<bool()> Condition;
  std::uint64_t SuspendFrame = 0;
  bool Running = false;
  bool Stopped = false;
  bool Done = false;
  const TimeState* Clock = nullptr;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const TimeState& time) : _time(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(const Behaviour* host, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Behaviour* host);
  bool IsRunning(RoutineHandle handle) const;
  // Resumes every routine whose wait is over; called once per frame.
  void Tick();
  std::size_t Count() const { return _entries.size(); }

 private:
  void Resume(RoutineEntry& entry);
  void Release(RoutineEntry& entry);
  void Compact();

  const TimeState& _time;
  std::vector<std::unique_ptr<RoutineEntry>> _entries;
  std::uint64_t _nextId = 1;
};

}  // namespace Engine
