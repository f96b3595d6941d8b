// Handles to one registration in a list of listeners (an Event): ending the handle removes exactly that
// registration. Both stay harmless once the registration is gone by other means, or the list itself is.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace Engine {

namespace Detail {
// The side of a list of listeners that connections reach, weakly: the list may go first.
class ListenerSource {
 public:
  virtual ~ListenerSource() = default;
  virtual void Disconnect(std::uint64_t id) = 0;
  // Registered, and its target (if it has a life) still alive.
  virtual bool Holds(std::uint64_t id) const = 0;
};
}  // namespace Detail

// Copies name the same registration; a default one names none.
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<Detail::ListenerSource> source, std::uint64_t id)
      : _source(std::move(source)), _id(id) {}

  // Removes the registration; nothing happens when it is already gone.
  void Disconnect();
  bool Connected() const;
  explicit operator bool() const { return Connected(); }

 private:
  std::weak_ptr<Detail::ListenerSource> _source;
  std::uint64_t _id = 0;
};

// Owns a registration: it ends when this handle goes (a member of the subscriber ends the subscription
// with the subscriber). Move-only.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection connection) : _connection(std::move(connection)) {}
  ~ScopedConnection() { _connection.Disconnect(); }
  ScopedConnection(ScopedConnection&& other) noexcept : _connection(other.Release()) {}
  ScopedConnection& operator=(ScopedConnection&& other) noexcept;
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;

  void Disconnect() { _connection.Disconnect(); }
  bool Connected() const { return _connection.Connected(); }
  explicit operator bool() const { return Connected(); }
  // Gives the registration up without ending it.
  Connection Release() { return std::exchange(_connection, Connection{}); }

 private:
  Connection _connection;
};

}  // namespace Engine
