// Whether something still exists, shared by that thing and by whatever must not outlive it: handles
// (Ref<T>), event subscriptions and routines read it before they touch the thing.
#pragma once

#include <concepts>
#include <memory>

namespace Engine {

struct ObjectLife {
  bool Alive = true;
};

// Owned by a thing (as a member): its life reads as ended once the thing is destroyed. Engine objects
// hold one; anything else that routines or subscriptions reach holds one too and offers it as Life().
// Declared as the owner's last member, it ends before the others. Neither copied nor moved, since it
// stands for one address.
class LifeToken {
 public:
  LifeToken() : _life(std::make_shared<ObjectLife>()) {}
  ~LifeToken() { _life->Alive = false; }
  LifeToken(const LifeToken&) = delete;
  LifeToken& operator=(const LifeToken&) = delete;

  const std::shared_ptr<ObjectLife>& Life() const { return _life; }

 private:
  std::shared_ptr<ObjectLife> _life;
};

// Engine objects, and any class that offers its LifeToken as Life().
template <typename T>
concept HasLife = requires(const T& thing) {
  { thing.Life() } -> std::convertible_to<std::shared_ptr<ObjectLife>>;
};

}  // namespace Engine
