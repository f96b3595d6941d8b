#include "game/app/PlayTrace.h"

#include <ostream>

#include "engine/time/Time.h"

namespace Template::Game::Scripts::App {

using Essentials::GameEvent;

void PlayTrace::Awake() {
  GameEvent<Essentials::OnBallShoot>::AddListener(this, &PlayTrace::OnKick);
  GameEvent<Essentials::OnBallStop>::AddListener(this, &PlayTrace::OnBallEnd);
  GameEvent<Essentials::OnBombBlast>::AddListener(this, &PlayTrace::OnBlast);
  GameEvent<Essentials::OnEndLevel>::AddListener(this, &PlayTrace::OnEnd);
}

void PlayTrace::OnDestroy() {
  GameEvent<Essentials::OnBallShoot>::RemoveListener(this, &PlayTrace::OnKick);
  GameEvent<Essentials::OnBallStop>::RemoveListener(this, &PlayTrace::OnBallEnd);
  GameEvent<Essentials::OnBombBlast>::RemoveListener(this, &PlayTrace::OnBlast);
  GameEvent<Essentials::OnEndLevel>::RemoveListener(this, &PlayTrace::OnEnd);
}

void PlayTrace::Line(const char* what) {
  // Frames count from 1; during frame n the run's clock stands at n frame steps, where the sounds started
  // in it begin in an --audio-wav file.
  *_out << "play: frame " << Engine::Time::FrameCount() << ' ' << what << '\n';
}

void PlayTrace::OnKick(const Essentials::OnBallShoot& e) {
  (void)e;
  Line("kick");
}

void PlayTrace::OnBallEnd(const Essentials::OnBallStop& e) {
  Line(e.Stop ? "save" : "goal");
}

void PlayTrace::OnBlast(const Essentials::OnBombBlast& e) {
  (void)e;
  Line("bomb");
}

void PlayTrace::OnEnd(const Essentials::OnEndLevel& e) {
  Line(e.Win ? "won" : "lost");
}

}  // namespace Template::Game::Scripts::App
