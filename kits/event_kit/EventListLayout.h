// The type names and numbers of the event-list layout that its writer and its direct reader share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kits/event_kit/EventListStream.h"

namespace ZNV::Kit::EventKit::EventListLayout {

// Dictionary<string, object>, its default string comparer and its entries, as system-library type names.
const std::string& DictionaryType();
const std::string& ComparerType();
const std::string& PairType();
// List<Event> of the given event class.
std::string ListType(const EventListType& type);

// The array capacity of a list built by adding `size` elements: 0, then 4, 8, 16, ...
std::int32_t ListCapacity(std::size_t size);
// The bucket count a .NET dictionary copied from n entries has: the first of its primes that is >= n.
std::int32_t HashSize(std::size_t n);

}  // namespace ZNV::Kit::EventKit::EventListLayout
