// Checks what web/compat gives the browser build in place of its C++ library's missing parts: floating
// to_chars/from_chars round trips and refusals, std::atomic<std::shared_ptr> swaps, std::bit_cast. Built
// with emscripten for Node (web/CMakeLists.txt) and run by compat.test.cjs; prints each failure and exits 1.
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <system_error>

namespace {

// Check only adds to this tally, so one failed check does not stop the ones after it; main turns
// the total into the exit status.
int failures = 0;

void Check(bool ok, const std::string& what) {
  if (!ok) {
    std::printf("FAILED: %s\n", what.c_str());
    ++failures;
  }
}

// Writes the value, reads the text back and compares the bytes, because == would let -0.0 come
// back as 0.0. A NaN passes when it comes back as any NaN.
template <typename T>
void RoundTrip(T value) {
  // Ample for the shortest form: the longest double takes 24 characters, as in
  // -1.7976931348623157e+308.
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value);
  Check(written.ec == std::errc(), "to_chars writes " + std::to_string(value));
  T back{};
  // to_chars adds no terminating zero, so written.ptr is the only mark of where the text ends.
  const auto read = std::from_chars(text, written.ptr, back);
  Check(read.ec == std::errc() && read.ptr == written.ptr,
        "from_chars reads all of '" + std::string(text, written.ptr) + "'");
  Check(std::memcmp(&back, &value, sizeof(T)) == 0 || (value != value && back != back),
        "the value of '" + std::string(text, written.ptr) + "' comes back exactly");
}

// The 42.0 is a marker: from_chars must leave its output untouched on an error, so any other value
// afterwards means it was written to.
void Refused(const char* text, std::errc expected) {
  double value = 42.0;
  const auto result = std::from_chars(text, text + std::strlen(text), value);
  Check(result.ec == expected, std::string("from_chars of '") + text + "' is refused as expected");
  Check(value == 42.0, std::string("a refused '") + text + "' leaves the value alone");
}

}  // namespace

int main() {
  for (const double v : {0.0, -0.0, 1.0, 0.1, 1.0 / 3.0, 1e-300, 123456789.125, 1e21, 5e-324,
                         std::numeric_limits<double>::max(), -2.5, std::numeric_limits<double>::infinity()}) {
    RoundTrip(v);
  }
  // 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already 16777216 when it
  // gets here; 1e-45f becomes the smallest subnormal.
  for (const float v : {0.0f, 0.1f, 1.0f / 60.0f, 3.4028235e38f, 1e-45f, -7.25f, 16777217.0f}) {
    RoundTrip(v);
  }
  // The shortest digits that read back: what a JSON writer gives for 0.1 is "0.1", not 17 digits.
  char text[64];
  const auto tenth = std::to_chars(text, text + sizeof text, 0.1);
  Check(std::string(text, tenth.ptr) == "0.1", "0.1 is written as 0.1, got " + std::string(text, tenth.ptr));
  const auto frame = std::to_chars(text, text + sizeof text, 1.0f / 60.0f);
  Check(std::string(text, frame.ptr) == "0.016666668",
        "1/60 as a float is written in its shortest digits, got " + std::string(text, frame.ptr));
  // 0.125 needs five characters and gets room for two.
  char small[2];
  Check(std::to_chars(small, small + 2, 0.125).ec == std::errc::value_too_large, "a short buffer is refused");

  Refused("", std::errc::invalid_argument);
  Refused("+1", std::errc::invalid_argument);
  Refused(" 1", std::errc::invalid_argument);
  Refused("abc", std::errc::invalid_argument);
  // Both are well-formed numbers beyond a double's range, one too large and one too small, so the
  // error differs from that for malformed text.
  Refused("1e999", std::errc::result_out_of_range);
  Refused("1e-999", std::errc::result_out_of_range);
  double partial = 0.0;
  const char* mixed = "2.5,3";
  const auto stop = std::from_chars(mixed, mixed + 5, partial);
  Check(stop.ec == std::errc() && stop.ptr == mixed + 3 && partial == 2.5, "from_chars stops at the comma");
  const char* bounded = "12345";
  // The digits go on after the end pointer, so reading 123 or more would show that the bound was
  // ignored.
  const auto prefix = std::from_chars(bounded, bounded + 2, partial);
  Check(prefix.ptr == bounded + 2 && partial == 12.0, "from_chars reads no further than its end");

  std::atomic<std::shared_ptr<const int>> slot(std::make_shared<const int>(1));
  auto seen = slot.load();
  // The assignment makes seen a new pointer to an equal 1, so the exchange must fail; it then
  // loads the slot's own pointer into seen, which the next exchange relies on.
  Check(!slot.compare_exchange_strong(seen = std::make_shared<const int>(1), std::make_shared<const int>(2)),
        "compare_exchange compares pointers, not values");
  Check(*seen == 1, "a failed compare_exchange hands back the current pointer");
  Check(slot.compare_exchange_weak(seen, std::make_shared<const int>(3)) && *slot.load() == 3,
        "compare_exchange with the current pointer swaps");

  // Sign 0, exponent 127 and an empty fraction: 127 shifted left by 23 is 0x3F800000.
  Check(std::bit_cast<std::uint32_t>(1.0f) == 0x3F800000u, "bit_cast gives the bits of 1.0f");

  std::printf("%s: %d failure(s)\n", failures == 0 ? "passed" : "FAILED", failures);
  return failures == 0 ? 0 : 1;
}
