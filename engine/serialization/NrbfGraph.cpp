/*
 * Answers lookups on a decoded object graph and turns unexpected shapes into NrbfError messages.
 * An object id is translated by IndexOf into a position in _objects, through the flat table when
 * the id falls inside it and through the map otherwise; Add, Find, Get and CheckAcyclic rely on
 * that one translation. Slots hold ids rather than pointers, so following a member means going
 * back through the graph, as Referenced does. The helpers that take `what` put the caller's
 * description of the value into the message.
 */
#include "engine/serialization/NrbfGraph.h"

#include <fmt/format.h>

namespace Engine::Nrbf {

const char* PrimitiveTypeName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
      return "Boolean";
    case PrimitiveType::Byte:
      return "Byte";
    case PrimitiveType::Char:
      return "Char";
    case PrimitiveType::Decimal:
      return "Decimal";
    case PrimitiveType::Double:
      return "Double";
    case PrimitiveType::Int16:
      return "Int16";
    case PrimitiveType::Int32:
      return "Int32";
    case PrimitiveType::Int64:
      return "Int64";
    case PrimitiveType::SByte:
      return "SByte";
    case PrimitiveType::Single:
      return "Single";
    case PrimitiveType::TimeSpan:
      return "TimeSpan";
    case PrimitiveType::DateTime:
      return "DateTime";
    case PrimitiveType::UInt16:
      return "UInt16";
    case PrimitiveType::UInt32:
      return "UInt32";
    case PrimitiveType::UInt64:
      return "UInt64";
  }
  return "unknown";
}

const Slot* ClassObject::Member(std::string_view name) const {
  // Names and values are matched by position, and the loop stops at the shorter list. If a name
  // occurs twice, the first one wins.
  for (std::size_t i = 0; i < Info->MemberNames.size() && i < Values.size(); ++i) {
    if (Info->MemberNames[i] == name) {
      return &Values[i];
    }
  }
  return nullptr;
}

std::int64_t Graph::IndexOf(std::int32_t id) const {
  // Widened to 64 bits before the addition, so an id near the ends of the int32 range cannot
  // overflow. With an offset of 21, id -1 lands in slot 20.
  const std::int64_t slot = std::int64_t{id} + _denseOffset;
  if (slot >= 0 && slot < static_cast<std::int64_t>(_dense.size())) {
    // Stored positions are one-based, which leaves 0 for an unused entry; subtracting 1 turns that
    // into the -1 that means absent.
    return std::int64_t{_dense[static_cast<std::size_t>(slot)]} - 1;
  }
  auto it = _sparse.find(id);
  return it == _sparse.end() ? -1 : std::int64_t{it->second} - 1;
}

bool Graph::Add(std::int32_t id, Object object) {
  if (IndexOf(id) >= 0) {
    return false;
  }
  // Pushed before the size is taken, so the position is already one-based: the first object gets
  // 1. The choice between table and map must stay the same test as in IndexOf, or the object would
  // not be found again.
  _objects.push_back(std::move(object));
  const auto position = static_cast<std::uint32_t>(_objects.size());
  const std::int64_t slot = std::int64_t{id} + _denseOffset;
  if (slot >= 0 && slot < static_cast<std::int64_t>(_dense.size())) {
    _dense[static_cast<std::size_t>(slot)] = position;
  } else {
    _sparse.emplace(id, position);
  }
  return true;
}

// The pointer goes into the _objects vector, so a later Add may invalidate it.
const Object* Graph::Find(std::int32_t id) const {
  const std::int64_t index = IndexOf(id);
  return index < 0 ? nullptr : &_objects[static_cast<std::size_t>(index)];
}

const Object& Graph::Get(std::int32_t id) const {
  const Object* object = Find(id);
  if (object == nullptr) {
    throw NrbfError(fmt::format("invalid NRBF stream: no object {}", id));
  }
  return *object;
}

// A depth-first walk with its own stack, so a long chain of references cannot exhaust the call
// stack. OnPath marks objects between the root and the current one, and meeting such an object
// again is a cycle. Done objects are not walked twice, so shared objects are allowed and cheap. If
// 1 refers to 2 and 2 to 1, the message says object 2 refers back to object 1.
void Graph::CheckAcyclic() const {
  enum Mark : std::uint8_t { Unseen, OnPath, Done };
  std::vector<Mark> marks(_objects.size(), Unseen);
  struct Frame {
    std::int32_t Id;
    std::int64_t Index;
    const std::vector<Slot>* Slots;
    std::size_t Next;
  };
  auto frameOf = [this](std::int32_t id) -> Frame {
    const std::int64_t index = IndexOf(id);
    const std::vector<Slot>* slots = nullptr;
    if (index >= 0) {
      const Object& object = _objects[static_cast<std::size_t>(index)];
      if (const auto* c = std::get_if<ClassObject>(&object)) {
        slots = &c->Values;
      } else if (const auto* a = std::get_if<ArrayObject>(&object)) {
        slots = &a->Elements;
      }
    }
    return {id, index, slots, 0};
  };
  std::vector<Frame> path{frameOf(_rootId)};
  if (path.back().Index < 0) {
    return;
  }
  marks[static_cast<std::size_t>(path.back().Index)] = OnPath;
  while (!path.empty()) {
    // This reference dies when path grows, so nothing may use it after the push_back below.
    Frame& frame = path.back();
    if (frame.Slots == nullptr || frame.Next == frame.Slots->size()) {
      marks[static_cast<std::size_t>(frame.Index)] = Done;
      path.pop_back();
      continue;
    }
    // Next moves on before the descent, so the walk resumes at the following slot when the child
    // is popped.
    const auto* ref = std::get_if<Reference>(&(*frame.Slots)[frame.Next++]);
    if (ref == nullptr) {
      continue;
    }
    Frame next = frameOf(ref->Id);
    if (next.Index < 0) {
      continue;
    }
    Mark& mark = marks[static_cast<std::size_t>(next.Index)];
    if (mark == OnPath) {
      throw NrbfError(fmt::format("invalid NRBF stream: cyclic reference, object {} refers back to object {}",
                                  frame.Id, ref->Id));
    }
    if (mark == Unseen) {
      mark = OnPath;
      path.push_back(next);
    }
  }
}

const char* Describe(const Object& object) {
  if (std::holds_alternative<StringObject>(object)) {
    return "a string";
  }
  return std::holds_alternative<ArrayObject>(object) ? "an array" : "a class object";
}

const Object& Referenced(const Graph& graph, const Slot& slot, std::string_view what) {
  const auto* ref = std::get_if<Reference>(&slot);
  if (ref == nullptr) {
    throw NrbfError(fmt::format("invalid NRBF stream: {} is {}, not an object", what,
                                std::holds_alternative<std::monostate>(slot) ? "null" : "a primitive value"));
  }
  return graph.Get(ref->Id);
}

void RefuseKind(std::string_view what, const Object& object, std::string_view kind) {
  throw NrbfError(fmt::format("invalid NRBF stream: {} is {}, not {}", what, Describe(object), kind));
}

const Slot& ClassObject::RequireMember(std::string_view name) const {
  const Slot* slot = Member(name);
  if (slot == nullptr) {
    throw NrbfError(fmt::format("invalid NRBF stream: {} has no member {}", Name(), name));
  }
  return *slot;
}

}  // namespace Engine::Nrbf
