/*
 * Supplies the .NET type names and container sizes that describe a list of events held as
 * string-to-object dictionaries. The fixed names are built on first use and kept for the life of
 * the program, so the references stay valid. The list name depends on its argument and is built on
 * each call. The two size functions turn an element count into a capacity or a bucket count.
 */
#include "kits/event_kit/EventListLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>

#include "engine/serialization/NrbfTypeNames.h"

namespace ZNV::Kit::EventKit::EventListLayout {

namespace {

std::string SystemType(std::string_view name) {
  return fmt::format("{}, {}", name, Engine::Nrbf::SystemLibrary);
}

}  // namespace

// The outer brackets hold the list of type arguments; each argument has its own pair because its
// name contains a comma before the library.
const std::string& DictionaryType() {
  static const std::string name = fmt::format("{}[[{}],[{}]]", Engine::Nrbf::DictionaryBase,
                                              SystemType("System.String"), SystemType("System.Object"));
  return name;
}

const std::string& ComparerType() {
  static const std::string name =
      fmt::format("System.Collections.Generic.GenericEqualityComparer`1[[{}]]", SystemType("System.String"));
  return name;
}

const std::string& PairType() {
  static const std::string name = fmt::format("{}[[{}],[{}]]", Engine::Nrbf::PairBase,
                                              SystemType("System.String"), SystemType("System.Object"));
  return name;
}

// The element type brings its own library name, so SystemType does not apply here.
std::string ListType(const EventListType& type) {
  return fmt::format("{}[[{}, {}]]", Engine::Nrbf::ListBase, type.ClassName, type.LibraryName);
}

// An empty list has no storage; otherwise the capacity is a power of two, at least 4: 1 gives 4, 5
// gives 8, 8 stays 8 and 9 gives 16.
std::int32_t ListCapacity(std::size_t size) {
  return size == 0 ? 0 : std::max<std::int32_t>(4, static_cast<std::int32_t>(std::bit_ceil(size)));
}

// The table is ascending, so the first entry not below n is the smallest that fits: 0 gives 3, 12
// gives 17 and 17 stays 17.
std::int32_t HashSize(std::size_t n) {
  static constexpr std::array<std::int32_t, 72> Primes{
      3,       7,       11,      17,      23,      29,     37,      47,      59,      71,      89,
      107,     131,     163,     197,     239,     293,    353,     431,     521,     631,     761,
      919,     1103,    1327,    1597,    1931,    2333,   2801,    3371,    4049,    4861,    5839,
      7013,    8419,    10103,   12143,   14591,   17519,  21023,   25229,   30293,   36353,   43627,
      52361,   62851,   75431,   90523,   108631,  130363, 156437,  187751,  225307,  270371,  324449,
      389357,  467237,  560689,  672827,  807403,  968897, 1162687, 1395263, 1674319, 2009191, 2411033,
      2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
  for (std::int32_t p : Primes) {
    if (static_cast<std::size_t>(p) >= n) {
      return p;
    }
  }
  auto isPrime = [](std::size_t c) {
    // Trial division by odd numbers is enough, because the candidates below are odd.
    for (std::size_t d = 3; d * d <= c; d += 2) {
      if (c % d == 0) {
        return false;
      }
    }
    return true;
  };
  // Reached only above 7199369. Setting the low bit makes an even n odd, so 7199370 starts the
  // search at 7199371. A prime that is one more than a multiple of 101 is passed over.
  for (std::size_t c = n | 1;; c += 2) {
    if (isPrime(c) && (c - 1) % 101 != 0) {
      return static_cast<std::int32_t>(c);
    }
  }
}

}  // namespace ZNV::Kit::EventKit::EventListLayout
