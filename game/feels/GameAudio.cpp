/*
 * Turns the game's events into one-shot sounds and keeps a crowd bed playing whose gain follows a
 * decaying swell. Awake connects the event handlers, Start loads the samples and starts the bed,
 * and the handlers play cues, some of them raising the swell through Cheer. Update lets the swell
 * die away and glides the bed's gain after it. The audio module is fetched through Audio() at each
 * use, so without a module that is on the handlers still run but stay silent.
 */
#include "game/feels/GameAudio.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Assets.h"
#include "engine/run/RunModules.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/gameplay/Goal.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Player.h"

namespace Template::Game::Scripts::Feels {

namespace {

using Essentials::GameEvent;

// The files under the asset root's sounds/, in the order of GameAudio::Cue.
constexpr const char* CueFiles[] = {"kick", "save", "goal",    "post",  "bomb",
                                    "beep", "go",   "whistle", "click", "crowd"};
// A cue's value is its index into CueFiles, so a cue added without a file stops the build here.
// Only the counts are compared: the order of the two lists has to be kept by hand.
static_assert(std::size(CueFiles) == static_cast<std::size_t>(GameAudio::Cue::Count));

}  // namespace

Engine::Audio::AudioModule* GameAudio::Audio() {
  Engine::RunModules* modules = Engine::RunModules::CurrentOrNull();
  Engine::Audio::AudioModule* audio = modules != nullptr ? modules->Find<Engine::Audio::AudioModule>() : nullptr;
  return audio != nullptr && audio->On() ? audio : nullptr;
}

void GameAudio::Awake() {
  GameEvent<Essentials::OnLoad<Gameplay::Level>>::AddListener(this, &GameAudio::OnLevel);
  GameEvent<Essentials::OnBallShoot>::AddListener(this, &GameAudio::OnKick);
  GameEvent<Essentials::OnBallStop>::AddListener(this, &GameAudio::OnBallEnd);
  GameEvent<Essentials::OnBombBlast>::AddListener(this, &GameAudio::OnBlast);
  GameEvent<Essentials::OnCountdown>::AddListener(this, &GameAudio::OnCount);
  GameEvent<Essentials::OnEndLevel>::AddListener(this, &GameAudio::OnEnd);
}

// Mirrors Awake pair for pair; a channel added there needs its removal here.
void GameAudio::OnDestroy() {
  GameEvent<Essentials::OnLoad<Gameplay::Level>>::RemoveListener(this, &GameAudio::OnLevel);
  GameEvent<Essentials::OnBallShoot>::RemoveListener(this, &GameAudio::OnKick);
  GameEvent<Essentials::OnBallStop>::RemoveListener(this, &GameAudio::OnBallEnd);
  GameEvent<Essentials::OnBombBlast>::RemoveListener(this, &GameAudio::OnBlast);
  GameEvent<Essentials::OnCountdown>::RemoveListener(this, &GameAudio::OnCount);
  GameEvent<Essentials::OnEndLevel>::RemoveListener(this, &GameAudio::OnEnd);
}

void GameAudio::Start() {
  Engine::Audio::AudioModule* audio = Audio();
  if (audio == nullptr) {
    return;
  }
  // The one load: small files, read once in the first frame that has this component.
  const auto folder = Engine::Assets::Root() / "sounds";
  for (std::size_t i = 0; i < std::size(CueFiles); ++i) {
    _sounds[i] = audio->Load(folder / (std::string(CueFiles[i]) + ".wav"));
  }
  _crowdGain = CrowdGain;
  // The voice is kept because Update changes its gain while it plays.
  _crowd = audio->Play(_sounds[static_cast<std::size_t>(Cue::Crowd)], _crowdGain, 1.0f, true);
}

void GameAudio::Update() {
  Engine::Audio::AudioModule* audio = Audio();
  if (audio == nullptr) {
    return;
  }
  // There may be no event system yet, so this is tried each frame until the connection holds. With
  // audio off the return above skips it.
  if (!_clicks) {
    if (Engine::EventSystem* events = Engine::EventSystem::Current()) {
      _clicks = events->OnClick().Subscribe(this, &GameAudio::OnClick);
    }
  }
  // Real time: the crowd does not slow down with the game.
  const float dt = Engine::Time::UnscaledDeltaTime();
  // The decay does not depend on the frame rate: after SwellSeconds a swell of 1 is down to about
  // 0.37. The floor keeps a SwellSeconds of 0 from dividing by zero.
  _swell *= std::exp(-dt / std::max(SwellSeconds, 1e-3f));
  // With the default gains a swell of 0.5 aims at 0.35 + 0.65 * 0.5 = 0.675. The cap of 1 in the
  // glide below keeps a frame longer than 0.12 s from overshooting this target.
  const float target = CrowdGain + (CrowdSwellGain - CrowdGain) * _swell;
  // A short glide, so that a swell rises rather than jumps.
  _crowdGain += (target - _crowdGain) * std::min(1.0f, dt / 0.12f);
  audio->SetGain(_crowd, _crowdGain);
}

void GameAudio::Play(Cue cue, float gain, float pitch) {
  if (Engine::Audio::AudioModule* audio = Audio()) {
    audio->Play(_sounds[static_cast<std::size_t>(cue)], gain, pitch);
  }
}

// Takes the larger value instead of adding, so a cheer of 0.8 during a swell of 0.9 changes
// nothing and the swell stays within 0..1.
void GameAudio::Cheer(float amount) {
  _swell = std::max(_swell, std::clamp(amount, 0.0f, 1.0f));
}

void GameAudio::OnLevel(const Essentials::OnLoad<Gameplay::Level>& e) {
  _level = Engine::Ref<Gameplay::Level>(*e.Obj);
}

void GameAudio::OnKick(const Essentials::OnBallShoot& e) {
  (void)e;
  // A little variety between kicks, drawn without touching the game's random sequence.
  static constexpr float Pitches[] = {1.0f, 0.94f, 1.05f, 0.97f, 1.03f};
  // Frame 12, for example, gives index 12 % 5 = 2 and so a pitch of 1.05.
  Play(Cue::Kick, 0.9f, Pitches[Engine::Time::FrameCount() % std::size(Pitches)]);
}

// Measures to the lines of the posts and the bar, then uses inFrame to cut off their extensions
// past the corners; x is ignored. With the defaults, z = -3.3, y = 1 is 0.3 from a post and
// counts. The point z = 5, y = 2.5 lies on the bar's line but beyond 3.6 + 0.55, so it does not.
bool GameAudio::NearWoodwork(const Engine::Vector3& p) const {
  const float reach = WoodworkReach;
  const bool inFrame = std::abs(p.z) <= PostHalfWidth + reach && p.y <= CrossbarHeight + reach;
  const float post = std::abs(std::abs(p.z) - PostHalfWidth);
  const float bar = std::abs(p.y - CrossbarHeight);
  return inFrame && std::min(post, bar) <= reach;
}

// Distances run to the position of each body's transform, not to its surface. Without a loaded
// level or its player there is no near miss.
bool GameAudio::NearMiss(const Engine::Vector3& position) const {
  const Gameplay::Level* level = _level.Get();
  const Gameplay::Player* player = level != nullptr ? level->Player.Get() : nullptr;
  if (player == nullptr) {
    return false;
  }
  for (const auto& body : player->Bodies()) {
    if (const Engine::RigidBody* part = body.Get()) {
      if (Engine::Vector3::Distance(part->GetTransform().Position(), position) <= NearMissDistance) {
        return true;
      }
    }
  }
  return false;
}

void GameAudio::OnBallEnd(const Essentials::OnBallStop& e) {
  if (e.Stop) {
    Play(Cue::Save, 1.0f);
    Cheer(1.0f);
    return;
  }
  Play(Cue::Goal, 0.9f);
  const Gameplay::Level* level = _level.Get();
  const Gameplay::Goal* goal = level != nullptr ? level->Cage.Get() : nullptr;
  // The event carries a world position, while the woodwork's sizes are in the goal's space, hence
  // the conversion.
  const bool woodwork = goal != nullptr && NearWoodwork(goal->GetTransform().InverseTransformPoint(e.Position));
  if (woodwork) {
    Play(Cue::Post, 0.8f);
  }
  // Either reason gives the same single cheer, kept below the full one of a save.
  if (woodwork || NearMiss(e.Position)) {
    Cheer(0.8f);
  }
}

void GameAudio::OnBlast(const Essentials::OnBombBlast& e) {
  (void)e;
  Play(Cue::Bomb, 1.0f);
}

void GameAudio::OnCount(const Essentials::OnCountdown& e) {
  if (e.Number > 0) {
    Play(Cue::Beep, 0.5f);
  } else {
    Play(Cue::Go, 0.55f);
  }
}

void GameAudio::OnEnd(const Essentials::OnEndLevel& e) {
  Play(Cue::Whistle, 0.6f);
  if (e.Win) {
    Cheer(1.0f);
  }
}

void GameAudio::OnClick() {
  Play(Cue::Click, 0.6f);
}

}  // namespace Template::Game::Scripts::Feels
