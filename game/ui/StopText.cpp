/*
 * Init fixes the world position and text, then starts the Grow routine, which scales the object
 * over several frames. Update runs beside it, holding the position, turning the text to the camera
 * and counting the lifetime down. The two share only the transform: Grow writes its scale, Update
 * its position and rotation.
 */
#include "game/ui/StopText.h"

#include <algorithm>

#include "engine/app/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace Template::Game::Scripts::UI {

void StopText::Init(const Engine::Vector3& pos) {
  _position = pos + Offset;
  if (!TextList.empty()) {
    const int pick = Engine::GlobalRandom().Range(0, static_cast<int>(TextList.size()));
    if (Engine::TextMesh* text = TextMesh.Get()) {
      text->SetText(TextList[static_cast<std::size_t>(pick)]);
    }
  }
  GetTransform().SetLocalScale(Engine::Vector3::Zero());
  StartRoutine(Grow());
}

Engine::Routine StopText::Grow() {
  float t = 0.0f;
  while (t < 1.0f) {
    // A SpawnTime of 0 or less gives a full step, avoiding the division and reaching full size in
    // one pass.
    const float step = SpawnTime > 0.0f ? Engine::Time::DeltaTime() / SpawnTime : 1.0f;
    t = std::clamp(t + step, 0.0f, 1.0f);
    // Cubing makes the growth start slowly: at half of SpawnTime the scale is 0.125.
    GetTransform().SetLocalScale(Engine::Vector3::One() * (t * t * t));
    if (t < 1.0f) {
      co_await Engine::NextFrame();
    }
  }
}

void StopText::Update() {
  GetTransform().SetPosition(_position);
  ShowTime -= Engine::Time::DeltaTime();
  Engine::Camera* camera = FacingCamera ? FacingCamera.Get() : Engine::Camera::Main();
  if (camera != nullptr) {
    GetTransform().SetRotation(camera->GetTransform().Rotation());
  }
  if (ShowTime <= 0.0f) {
    Engine::Destroy(GetGameObject());
  }
}

}  // namespace Template::Game::Scripts::UI
