/*
 * Turns the frame's enums into text and ties each module slot to the phase it runs in. The three
 * functions are pure switches without shared state, and the names are views of string literals, so
 * they stay valid for the whole process. No switch has a default, which lets a compiler warn when
 * a new enumerator lacks its case.
 */
#include "engine/run/FramePhase.h"

namespace Engine {

std::string_view PhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::Input:
      return "Input";
    case FramePhase::Start:
      return "Start";
    case FramePhase::FixedStep:
      return "FixedStep";
    case FramePhase::Update:
      return "Update";
    case FramePhase::Routines:
      return "Routines";
    case FramePhase::LateUpdate:
      return "LateUpdate";
    case FramePhase::Tweens:
      return "Tweens";
    case FramePhase::Animation:
      return "Animation";
    case FramePhase::Particles:
      return "Particles";
    case FramePhase::Network:
      return "Network";
    case FramePhase::Render:
      return "Render";
    case FramePhase::EndOfFrame:
      return "EndOfFrame";
  }
  // Reached only by a value outside the enumerators, such as 12 cast to FramePhase, whose last
  // value is 11.
  return "?";
}

std::string_view SlotName(ModuleSlot slot) {
  switch (slot) {
    case ModuleSlot::None:
      return "None";
    case ModuleSlot::Input:
      return "Input";
    case ModuleSlot::AdvertisingId:
      return "AdvertisingId";
    case ModuleSlot::PhysicsFrame:
      return "PhysicsFrame";
    case ModuleSlot::Audio:
      return "Audio";
    case ModuleSlot::Physics:
      return "Physics";
    case ModuleSlot::Tweens:
      return "Tweens";
    case ModuleSlot::Animation:
      return "Animation";
    case ModuleSlot::Particles:
      return "Particles";
    case ModuleSlot::Trails:
      return "Trails";
    case ModuleSlot::Network:
      return "Network";
    case ModuleSlot::WindowRenderer:
      return "WindowRenderer";
  }
  return "?";
}

// Phases never go backwards as slot values rise, so a list in slot order is in phase order too.
FramePhase PhaseOf(ModuleSlot slot) {
  switch (slot) {
    // None shares Input's answer, so a caller has to test for None itself before trusting the
    // phase.
    case ModuleSlot::None:
    case ModuleSlot::Input:
    case ModuleSlot::AdvertisingId:
    case ModuleSlot::PhysicsFrame:
    case ModuleSlot::Audio:
      return FramePhase::Input;
    case ModuleSlot::Physics:
      return FramePhase::FixedStep;
    case ModuleSlot::Tweens:
      return FramePhase::Tweens;
    case ModuleSlot::Animation:
      return FramePhase::Animation;
    // Both share a phase; Trails has the higher slot value and so runs after Particles.
    case ModuleSlot::Particles:
    case ModuleSlot::Trails:
      return FramePhase::Particles;
    case ModuleSlot::Network:
      return FramePhase::Network;
    case ModuleSlot::WindowRenderer:
      return FramePhase::Render;
  }
  return FramePhase::Input;
}

}  // namespace Engine
