// The game's sounds: the kick, the glove's save, the net, the woodwork, the bomb, the countdown's beeps and
// go, the final whistle, taps on the UI, and a crowd bed that swells on saves and near misses. It follows
// the game's event channels and plays nothing when the run has no sound (the audio module is off).
#pragma once

#include <cstddef>

#include "engine/audio/AudioModule.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/math/Vector3.h"
#include "game/essentials/GameEvents.h"

namespace Template::Game::Scripts::Gameplay {
class Level;
}

namespace Template::Game::Scripts::Feels {

class GameAudio final : public Engine::Behaviour {
 public:
  enum class Cue : std::size_t { Kick, Save, Goal, Post, Bomb, Beep, Go, Whistle, Click, Crowd, Count };

  // The crowd's level at rest and at the top of a swell, and how fast a swell dies away (seconds).
  float CrowdGain = 0.35f;
  float CrowdSwellGain = 1.0f;
  float SwellSeconds = 1.6f;
  // A conceded ball that passed this close to a part of the goalkeeper is a near miss.
  float NearMissDistance = 1.2f;
  // The goal's woodwork in the goal's own space (posts at z = ±PostHalfWidth, the bar at CrossbarHeight);
  // a conceded ball within WoodworkReach of it rings the post.
  float PostHalfWidth = 3.6f;
  float CrossbarHeight = 2.5f;
  float WoodworkReach = 0.55f;

  // The crowd's swell now, 0..1.
  float Swell() const { return _swell; }
  // Whether a point in the goal's own space is within WoodworkReach of a post or the bar.
  bool NearWoodwork(const Engine::Vector3& goalLocal) const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnLevel(const Essentials::OnLoad<Gameplay::Level>& e);
  void OnKick(const Essentials::OnBallShoot& e);
  void OnBallEnd(const Essentials::OnBallStop& e);
  void OnBlast(const Essentials::OnBombBlast& e);
  void OnCount(const Essentials::OnCountdown& e);
  void OnEnd(const Essentials::OnEndLevel& e);
  void OnClick();
  void Play(Cue cue, float gain, float pitch = 1.0f);
  void Cheer(float amount);
  bool NearMiss(const Engine::Vector3& position) const;

  // The run's audio module when it plays (looked up, never kept: it belongs to the run).
  static Engine::Audio::AudioModule* Audio();

  Engine::Audio::Sound _sounds[static_cast<std::size_t>(Cue::Count)];
  Engine::Audio::Voice _crowd;
  Engine::Ref<Gameplay::Level> _level;
  Engine::ScopedConnection _clicks;
  float _swell = 0.0f;
  float _crowdGain = 0.0f;
};

}  // namespace Template::Game::Scripts::Feels
