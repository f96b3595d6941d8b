// The fixed order of a frame: its phases, and the module slots that order the modules inside a phase.
#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

// The phases of one frame, in the order they run. Fixed steps repeat as often as scaled time asks; Render
// runs only where something draws (the window).
enum class FramePhase : std::uint8_t {
  Input,       // modules read this frame's input
  Start,       // Start of the behaviours made since the last frame
  FixedStep,   // per fixed step: FixedUpdate, then the modules (physics step and its contact callbacks)
  Update,      // Update of the behaviours
  Routines,    // routines resume
  LateUpdate,  // LateUpdate of the behaviours
  Tweens,
  Animation,
  Particles,  // particle systems, then the trails that follow what they moved
  Network,    // HTTP transfers pumped
  Render,
  EndOfFrame,  // objects destroyed during the frame go
};

inline constexpr FramePhase AllFramePhases[] = {
    FramePhase::Input,     FramePhase::Start,      FramePhase::FixedStep, FramePhase::Update,
    FramePhase::Routines,  FramePhase::LateUpdate, FramePhase::Tweens,    FramePhase::Animation,
    FramePhase::Particles, FramePhase::Network,    FramePhase::Render,    FramePhase::EndOfFrame,
};

std::string_view PhaseName(FramePhase phase);

// A module's place in the frame. Inside a phase, modules run in the order of these values, whatever order
// they were made in; every module type that runs in the frame has a value of its own, and a module in
// slot None runs in no phase. A new module that runs in the frame adds its slot here, where it belongs.
enum class ModuleSlot : std::uint8_t {
  None,
  Input,           // Input: the input system builds the frame's input state
  AdvertisingId,   // Input: platform answers asked for last frame
  PhysicsFrame,    // Input: the simulation notes what the last frame moved
  Audio,           // Input: the sound mix rendered up to the frame's start, when it goes to a file
  Physics,         // FixedStep: the physics step and its contact callbacks
  Tweens,          // Tweens
  Animation,       // Animation: animators
  Particles,       // Particles: particle systems
  Trails,          // Particles: the render model records trail points
  Network,         // Network: HTTP transfers
  WindowRenderer,  // Render: the window draws the scene and the UI
};

std::string_view SlotName(ModuleSlot slot);
// The phase a slot runs in.
FramePhase PhaseOf(ModuleSlot slot);

}  // namespace Engine
