// A handle to one entry of an editable list (an ambience's custom colours, a preset's scene links). It
// names the entry, not its position: when an earlier entry is removed the entry moves and the handle
// still finds it. Once the entry itself is removed, or when the handle is given to another list than the
// one that made it, it names nothing: the list finds nothing through it and refuses edits through it.
// A default handle names nothing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace ZNV::PrototypeTemplate {

template <typename Entry>
class EntryIds;

template <typename Entry>
class EntryHandle {
 public:
  EntryHandle() = default;

  // True for a default handle, and for the handle a look-up that found nothing returns.
  bool Empty() const { return _id == 0; }

  friend bool operator==(const EntryHandle& a, const EntryHandle& b) {
    return a._list == b._list && a._id == b._id;
  }

 private:
  friend class EntryIds<Entry>;
  EntryHandle(std::shared_ptr<const int> list, std::uint64_t id) : _list(std::move(list)), _id(id) {}

  std::shared_ptr<const int> _list;
  std::uint64_t _id = 0;
};

// The making side of the handles, kept by the owner of a list next to the entries' ids: the key that
// stands for the list (it moves with its owner; a copy of the owner gets a key of its own) and the last
// id given out.
template <typename Entry>
class EntryIds {
 public:
  EntryIds() = default;
  EntryIds(const EntryIds& other) : _last(other._last) {}
  EntryIds& operator=(const EntryIds& other) {
    if (this != &other) {
      _key.reset();
      _last = other._last;
    }
    return *this;
  }
  EntryIds(EntryIds&&) noexcept = default;
  EntryIds& operator=(EntryIds&&) noexcept = default;
  ~EntryIds() = default;

  // An id for an entry new to the list: never 0, never given twice.
  std::uint64_t Next() { return ++_last; }
  // The handle of the entry with that id.
  EntryHandle<Entry> HandleOf(std::uint64_t id) const { return EntryHandle<Entry>(Key(), id); }
  // The id `handle` names in this list; 0 for an empty handle or one of another list.
  std::uint64_t IdOf(const EntryHandle<Entry>& handle) const {
    return handle._list != nullptr && handle._list == _key ? handle._id : 0;
  }
  // The position in `ids` (the entries' ids, read by `idOf`, in list order) of the entry `handle` names,
  // or ids.size() when it names none.
  template <typename Ids, typename ReadId>
  std::size_t Find(const EntryHandle<Entry>& handle, const Ids& ids, ReadId idOf) const {
    const std::uint64_t id = IdOf(handle);
    const auto found =
        id == 0 ? std::end(ids)
                : std::find_if(std::begin(ids), std::end(ids), [&](const auto& e) { return idOf(e) == id; });
    return static_cast<std::size_t>(found - std::begin(ids));
  }
  // The same, refusing a handle that names none with std::invalid_argument(`refusal`).
  template <typename Ids, typename ReadId>
  std::size_t Position(const EntryHandle<Entry>& handle, const Ids& ids, ReadId idOf,
                       const std::string& refusal) const {
    const std::size_t position = Find(handle, ids, idOf);
    if (position == std::size(ids)) {
      throw std::invalid_argument(refusal);
    }
    return position;
  }

 private:
  // Made on first use, so that a moved-from owner gets a fresh one.
  const std::shared_ptr<const int>& Key() const {
    if (_key == nullptr) {
      _key = std::make_shared<const int>(0);
    }
    return _key;
  }

  mutable std::shared_ptr<const int> _key;
  std::uint64_t _last = 0;
};

}  // namespace ZNV::PrototypeTemplate
