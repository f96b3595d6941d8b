// A component with engine callbacks and routines.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"

namespace Engine {

class Collision;

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Runs the routine at once up to its first wait; it then resumes once per frame after Update.
  // An inactive host starts nothing (an error line says so) and gets an empty handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 protected:
  Behaviour() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
  virtual void OnParticleSystemStopped() {}
  virtual void OnApplicationQuit() {}
  // The application went to the background (`paused`: a hidden page, a phone's home screen) or came back.
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnDestroy() {}

 private:
  friend class World;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enableSent = false;
  std::size_t _slot = 0;
};

}  // namespace Engine
