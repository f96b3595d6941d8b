// What one connection to the collector may take: header size and lines, body bytes, time.
#pragma once

#include <chrono>
#include <cstddef>

namespace Tools::EventCollector {

struct HttpLimits {
  std::size_t MaxHeaderBytes = 64 * 1024;
  // Header lines after the request line.
  std::size_t MaxHeaderLines = 100;
  // Bytes after the header block, chunk framing included.
  std::size_t MaxWireBodyBytes = 12 * 1024 * 1024;
  // From a request's first byte to its last.
  std::chrono::milliseconds RequestTime{10'000};
  std::chrono::milliseconds IdleTime{5'000};
  std::size_t Workers = 32;
  std::size_t RequestsPerConnection = 100;
};

}  // namespace Tools::EventCollector
