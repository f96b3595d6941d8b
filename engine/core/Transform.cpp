/*
 * Converts between local and world space by walking the parent chain, and edits the hierarchy.
 * Only local values are stored, so each world getter recomputes its result and each world setter
 * converts back through the parent. Changes of scale, parent or sibling order are reported to the
 * current World; moves and turns are not.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

Vector3 Transform::TransformPoint(const Vector3& local) const {
  // Scale first, then rotate, then translate. At position 1 with scale 2 and no rotation, local x
  // = 3 becomes 1 + 2 * 3 = 7 in the parent's space.
  const Vector3 inParent = _localPosition + _localRotation * Vector3::Scale(_localScale, local);
  return _parent != nullptr ? _parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  // Undoes TransformPoint in reverse, outermost parent first: 7 from that example gives (7 - 1) /
  // 2 = 3. An axis scaled to zero cannot be recovered and yields 0.
  const Vector3 inParent = _parent != nullptr ? _parent->InverseTransformPoint(world) : world;
  const Vector3 unrotated = Quaternion::Inverse(_localRotation) * (inParent - _localPosition);
  auto safeDivide = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
  return {safeDivide(unrotated.x, _localScale.x), safeDivide(unrotated.y, _localScale.y),
          safeDivide(unrotated.z, _localScale.z)};
}

Vector3 Transform::Position() const {
  // The local position is already in the parent's space, so this transform's own rotation and
  // scale play no part.
  return _parent != nullptr ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& world) {
  _localPosition = _parent != nullptr ? _parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
  return _parent != nullptr ? _parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
  // World rotation is parent * local, so local is inverse(parent) * world; the order of the
  // factors matters.
  _localRotation = _parent != nullptr ? Quaternion::Inverse(_parent->Rotation()) * world : world;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::LossyScale() const {
  // Multiplies axis by axis and ignores rotation, so it is only approximate under a rotated parent
  // with uneven scale.
  return _parent != nullptr ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& up) {
  const Vector3 direction = worldTarget - Position();
  // A target at this very position gives no direction, so the rotation is left alone.
  if (direction.SqrMagnitude() > 0.0f) {
    SetRotation(Quaternion::LookRotation(direction, up));
  }
}

void Transform::SetLocalScale(const Vector3& s) {
  if (s != _localScale) {
    _localScale = s;
    World::Current().NotePlacementEdit();
  }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) {
    return;
  }
  // Tested before anything changes, so a throw leaves the hierarchy as it was. A cycle would make
  // the walks up the parents endless.
  if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
    throw std::invalid_argument("A transform cannot become a child of itself or of its descendants");
  }
  // Read while the old parent is still linked, since all three are computed through it.
  const Vector3 position = Position();
  const Quaternion rotation = Rotation();
  const Vector3 scale = LossyScale();
  if (_parent != nullptr) {
    std::erase(_parent->_children, this);
  }
  _parent = parent;
  if (_parent != nullptr) {
    _parent->_children.push_back(this);
  }
  if (worldPositionStays) {
    SetPosition(position);
    SetRotation(rotation);
    const Vector3 parentScale = _parent != nullptr ? _parent->LossyScale() : Vector3::One();
    // World scale 6 under a parent of scale 2 becomes local 3; under a zero scale the world value
    // is kept as the local one.
    auto safeDivide = [](float v, float s) { return s != 0.0f ? v / s : v; };
    _localScale = {safeDivide(scale.x, parentScale.x), safeDivide(scale.y, parentScale.y),
                   safeDivide(scale.z, parentScale.z)};
  }
  // Comes last because the world reads the new parent and may run enable or disable callbacks.
  World::Current().OnParentChanged(*this);
}

Transform& Transform::GetChild(std::size_t index) const {
  if (index >= _children.size()) {
    throw std::out_of_range("Transform child out of bounds");
  }
  return *_children[index];
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->_parent != nullptr) {
    t = t->_parent;
  }
  return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->_parent) {
    if (t == &ancestor) {
      return true;
    }
  }
  return false;
}

Transform* Transform::Find(const std::string& path) const {
  const auto slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (Transform* child : _children) {
    if (child->Name() == head) {
      if (slash == std::string::npos) {
        return child;
      }
      // If the rest of the path fails under this child, the loop goes on to a sibling of the same
      // name. The last segment contains no slash, so it is searched at any depth below.
      if (Transform* found = child->Find(path.substr(slash + 1))) {
        return found;
      }
    }
  }
  // Direct children were tried first; only then is each subtree searched.
  if (slash == std::string::npos) {
    for (Transform* child : _children) {
      if (Transform* found = child->Find(path)) {
        return found;
      }
    }
  }
  return nullptr;
}

std::size_t Transform::SiblingIndex() const {
  if (_parent == nullptr) {
    return 0;
  }
  const auto& siblings = _parent->_children;
  return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
  if (_parent == nullptr) {
    return;
  }
  auto& siblings = _parent->_children;
  std::erase(siblings, this);
  // The index counts the list without this transform. Among A, B, C, moving A to 1 gives B, A, C,
  // and moving it to 9 is clamped to 2, giving B, C, A.
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
  World::Current().NotePlacementEdit();
}

}  // namespace Engine
