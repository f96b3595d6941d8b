// A cube of the demo's row: it lands with a bounce and a jump, is green or red, and takes a tap (a press
// on it, not over the UI, once it has landed, or the debug console's "Cube Clic"). A tapped green cube
// explodes, earns a coin and vibrates; a tapped red one only vibrates. Either goes back to its pool and
// raises OnCubeClic.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/DebugConsole.h"

namespace ZNV::PrototypeTemplate::Demo {

class DemoCube;
// OnCubeClic(demoCube)
using DemoCubeEvents = Engine::Event<DemoCube&>;

class DemoCube final : public Engine::Behaviour {
 public:
  static constexpr float DropHeight = 5.0f;
  static constexpr float FallSeconds = 0.5f;
  static constexpr float FallScale = 0.25f;
  static constexpr float RestSeconds = 0.5f;
  static constexpr float JumpSeconds = 0.25f;
  static constexpr float JumpHeight = 0.5f;
  static constexpr float JumpOvershoot = 3.0f;
  // The whole landing, from Init to the first frame the cube takes taps.
  static constexpr float LandingSeconds = FallSeconds + RestSeconds + JumpSeconds;

  DemoCube();

  // Scene wiring: the two materials and the renderer that shows one of them.
  void Wire(std::shared_ptr<Engine::Material> greenMat, std::shared_ptr<Engine::Material> redMat,
            Engine::MeshRenderer& rend);

  DemoCubeEvents& OnCubeClic() { return _onCubeClic; }
  bool IsWrongCube() const { return _isWrongCube; }
  // Landed: taps reach it.
  bool IsInitDone() const { return _initDone; }

  // Lands the cube at `position` as the red cube or a green one, and offers its tap in the debug console.
  void Init(const Engine::Vector3& position, bool isWrongCube);
  // What a tap does (also the debug console's action).
  void Tap();
  // Leaves the debug console and goes back to the cube pool.
  void ReturnCubeToPool();

 protected:
  // A press this frame that hits the cube.
  void Update() override;

 private:
  void Explode();
  bool PressedOnThisFrame() const;

  DemoCubeEvents _onCubeClic;
  std::shared_ptr<Engine::Material> _greenMat;
  std::shared_ptr<Engine::Material> _redMat;
  Engine::Ref<Engine::MeshRenderer> _rend;
  bool _isWrongCube = false;
  bool _initDone = false;
  std::shared_ptr<Engine::DebugOptionContainer> _container;
};

}  // namespace ZNV::PrototypeTemplate::Demo
