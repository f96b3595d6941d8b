// Tells the session server, at a fixed interval, that the app is running.
#pragma once

namespace ZNV::Kit::EventKit::Sessions {

class SessionPinger {
 public:
  virtual ~SessionPinger() = default;
  // Pings now, then every interval until stopped.
  virtual void StartPing() = 0;
  virtual void StopPing() = 0;
};

}  // namespace ZNV::Kit::EventKit::Sessions
