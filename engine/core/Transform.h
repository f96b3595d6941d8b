// Position, rotation and scale of a game object, local to its parent, and its place in the hierarchy.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

// Holds the pose relative to the parent and both directions of the hierarchy link. World values
// are not cached, so moving a parent needs no update of its children, but reading them costs a
// walk up to the root.
class Transform final : public Component {
 public:
  Transform() = default;

  const Vector3& LocalPosition() const { return _localPosition; }
  void SetLocalPosition(const Vector3& p) { _localPosition = p; }
  const Quaternion& LocalRotation() const { return _localRotation; }
  void SetLocalRotation(const Quaternion& q) { _localRotation = q; }
  const Vector3& LocalScale() const { return _localScale; }
  void SetLocalScale(const Vector3& s);
  // Derived from the quaternion, so the angles may differ from those passed in while describing
  // the same rotation.
  Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
  void SetLocalEulerAngles(const Vector3& degrees) { _localRotation = Quaternion::Euler(degrees); }

  Vector3 Position() const;
  void SetPosition(const Vector3& world);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  Vector3 LossyScale() const;

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  // Directions take rotation only; position and scale do not affect them.
  Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const {
    return Quaternion::Inverse(Rotation()) * world;
  }

  // Moves along the world axes, whatever the rotation.
  void Translate(const Vector3& delta) { SetPosition(Position() + delta); }
  // Multiplying on the right turns about the transform's own axes.
  void Rotate(const Vector3& eulerDegrees) {
    _localRotation = _localRotation * Quaternion::Euler(eulerDegrees);
  }
  void LookAt(const Vector3& worldTarget, const Vector3& up = Vector3::Up());

  Transform* Parent() const { return _parent; }
  // Keeps the world pose by default; with worldPositionStays false the local values are kept instead.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  // SetParent and SetSiblingIndex edit this vector in place, so a loop that moves children must
  // run over a copy.
  const std::vector<Transform*>& Children() const { return _children; }
  std::size_t ChildCount() const { return _children.size(); }
  Transform& GetChild(std::size_t index) const;
  Transform& Root();
  // Also true when the ancestor is this transform itself.
  bool IsChildOf(const Transform& ancestor) const;
  // The first descendant (depth first) with that name, or nullptr; "a/b" walks a path of children.
  Transform* Find(const std::string& path) const;
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);

 private:
  // World::DestroyTree cuts the links directly, which avoids the callbacks that SetParent would
  // set off.
  friend class World;
  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale = Vector3::One();
  Transform* _parent = nullptr;
  // Not owning: the World owns the game objects. Each transform with a parent is listed here in
  // that parent, so both sides must change together.
  std::vector<Transform*> _children;
};

}  // namespace Engine
