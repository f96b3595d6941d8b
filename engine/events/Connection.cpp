/*
 * Both calls lock the weak source first, so once the list is gone there is nothing to remove and
 * nothing connected.
 */
#include "engine/events/Connection.h"

namespace Engine {

void Connection::Disconnect() {
  if (const auto source = _source.lock()) {
    source->Disconnect(_id);
  }
  _source.reset();
}

bool Connection::Connected() const {
  const auto source = _source.lock();
  return source != nullptr && source->Holds(_id);
}

ScopedConnection& ScopedConnection::operator=(ScopedConnection&& other) noexcept {
  if (this != &other) {
    _connection.Disconnect();
    // Release empties `other`, so its destructor cannot end the registration moved here.
    _connection = other.Release();
  }
  return *this;
}

}  // namespace Engine
