// What one connection to the collector may take: header size and lines, body bytes, time; and how many
// connections and loop threads the server has.
#pragma once

#include <chrono>
#include <cstddef>

namespace Tools::EventCollector {

struct HttpLimits {
  std::size_t MaxHeaderBytes = 64 * 1024;
  // Header lines after the request line.
  std::size_t MaxHeaderLines = 100;
  // The body once read (chunked framing removed).
  std::size_t MaxBodyBytes = 8 * 1024 * 1024;
  // Bytes after the header block, chunk framing included.
  std::size_t MaxWireBodyBytes = 12 * 1024 * 1024;
  // From a request's first byte to its last.
  std::chrono::milliseconds RequestTime{10'000};
  // Between requests on one connection, and for an answer to be taken by a client that does not read.
  std::chrono::milliseconds IdleTime{5'000};
  std::size_t RequestsPerConnection = 100;
  // Connections beyond this are closed as soon as they are accepted.
  std::size_t MaxConnections = 4096;
  // Threads that run the event loop; a connection is served by one of them at a time.
  std::size_t LoopThreads = 4;
};

}  // namespace Tools::EventCollector
