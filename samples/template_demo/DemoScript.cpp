/*
 * Plays the demo through the virtual mouse, one step per Update: a press on one call, its release
 * on the next, then a search for the next target. The button of an opened end window comes before
 * the taps, and no cube is tapped while an end window shows. The list position moves on only after
 * a press, so a cube that isn't ready is tried again next frame.
 */
#include "samples/template_demo/DemoScript.h"

#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "samples/template_demo/DemoCube.h"
#include "samples/template_demo/DemoGameManager.h"
#include "samples/template_demo/DemoGraph.h"
#include "samples/template_demo/DemoUIManager.h"

namespace ZNV::PrototypeTemplate::Demo {

void DemoScript::Update() {
  if (_releasePending) {
    Engine::VirtualMouse::Release(_pointer);
    _releasePending = false;
    return;
  }
  DemoUIManager& ui = DemoGraph::DemoUIManager();
  if (Engine::RectTransform* button = _pressNext ? ui.OpenedEndWindowButton() : nullptr) {
    _pointer = button->ScreenRect().Center();
    Engine::VirtualMouse::Press(_pointer);
    _releasePending = true;
    Engine::Log::Info("[Demo] press the end window's button");
    return;
  }
  if (_next >= _taps.size() || ui.EndWindowShown()) {
    return;
  }
  const Engine::Camera* camera = Engine::Camera::Main();
  if (camera == nullptr) {
    return;
  }
  const float x = DemoGameManager::CubeX[_taps[_next]];
  for (const DemoCube* cube : DemoGraph::DemoGameManager().Cubes()) {
    const Engine::Vector3 position = cube->GetTransform().Position();
    // The cube is found by its x within 0.01, whatever its order in the list.
    if (std::abs(position.x - x) > 0.01f || !cube->IsInitDone()) {
      continue;
    }
    const Engine::Vector3 screen = camera->WorldToScreenPoint(position);
    _pointer = {screen.x, screen.y};
    Engine::VirtualMouse::Press(_pointer);
    _releasePending = true;
    Engine::Log::Info("[Demo] tap cube " + std::to_string(_taps[_next]));
    ++_next;
    return;
  }
}

}  // namespace ZNV::PrototypeTemplate::Demo
