// A world-space text that grows in where it is placed, faces the camera, and destroys itself after a
// while (a "stop!" cheer over the goal).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"

namespace Template::Game::Scripts::UI {

class StopText final : public Engine::Behaviour {
 public:
  // The text drawn in the world.
  Engine::Ref<Engine::TextMesh> TextMesh;
  // Seconds the text takes to grow from nothing to full size.
  float SpawnTime = 0.5f;
  // Seconds left before the object destroys itself; counts down every frame.
  float ShowTime = 0.5f;
  // Added to the point given to Init.
  Engine::Vector3 Offset;
  // The texts drawn from, uniformly with the run's random generator (the text stays when empty).
  std::vector<std::string> TextList;
  // The camera the text turns to; none means the scene's main camera.
  Engine::Ref<Engine::Camera> FacingCamera;

  // Places the text at pos + Offset, picks its text and starts growing it (its scale goes from 0 to 1
  // along t³ over SpawnTime).
  void Init(const Engine::Vector3& pos);

 protected:
  void Update() override;

 private:
  Engine::Routine Grow();

  Engine::Vector3 _position;
};

}  // namespace Template::Game::Scripts::UI
