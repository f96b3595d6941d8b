/*
 * Runs a particle effect from its start to its one stop report. Play resets the clock and sets the
 * state flags; the module's per-frame Simulate then moves and ages the living particles, drops the
 * dead, emits what is due and last checks whether the effect is over. Bursts, the steady rate and
 * Emit all go through Spawn, which applies the particle limit. Three flags carry the state:
 * _emitting while the duration runs, _playing until the report or a Stop, and _reportPending from
 * Begin until the report is made or the object is hidden.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleModule.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/run/RunModules.h"

namespace Engine {

namespace {
// Ages and times are sums of 32-bit frame deltas: a duration of 1 s ends on the 60th frame of 1/60 s
// whatever the rounding (frames are much more than 0.1 ms apart).
constexpr float TimeTolerance = 1e-4f;
}  // namespace

float MinMaxFloat::Draw(Random& random) const {
  // Equal bounds return without drawing, so a constant setting does not advance the shared
  // generator.
  return Min == Max ? Min : random.Range(Min, Max);
}

Vector3 MinMaxVector3::Draw(Random& random) const {
  const float x = X.Draw(random);
  const float y = Y.Draw(random);
  return {x, y, Z.Draw(random)};
}

// A system stays registered for its whole life, enabled or not, and the module skips the inactive
// ones. The destructor goes through the stored pointer, so the module must outlive the system.
ParticleSystem::ParticleSystem() : _module(&RunModules::Current().Get<ParticleModule>()) {
  _module->Register(*this);
}

ParticleSystem::~ParticleSystem() {
  _module->Unregister(*this);
}

namespace {

// The systems of the object and of its children, shown or not, parents first. What the visits do runs no
// callbacks and changes no hierarchy, so the walk needs no list of them.
template <typename F>
void VisitSystems(const GameObject& object, F& visit) {
  for (const auto& component : object.Components()) {
    if (ParticleSystem* system = component->As<ParticleSystem>()) {
      visit(*system);
    }
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    VisitSystems(object.Child(i), visit);
  }
}

}  // namespace

template <typename F>
void ParticleSystem::ForEachSystem(bool withChildren, F visit) {
  if (withChildren) {
    VisitSystems(GetGameObject(), visit);
  } else {
    visit(*this);
  }
}

// A system whose emission is over but whose particles still fly counts as playing and is left
// alone. After a plain Stop, Begin runs again and the old particles live on beside the new ones.
void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& system) {
    if (!system._playing) {
      system.Begin();
    }
  });
}

void ParticleSystem::Begin() {
  _time = 0.0f;
  _rateCarry = 0.0f;
  _burstsDone.assign(Emission.Bursts.size(), false);
  // Room for every particle a pass can have alive at once, taken here rather than a little at a time
  // over the effect's first frames; a pooled effect that plays again has it already.
  _particles.reserve(PeakParticles());
  _emitting = true;
  _playing = true;
  _reportPending = true;
}

// Only sizes the reservation, so a low result costs a reallocation and nothing else. Looping with
// lifetime 2, duration 1, one burst of 10 and a rate of 5: 3 passes give 30, the rate adds 10,
// plus 1 makes 41.
std::size_t ParticleSystem::PeakParticles() const {
  const float lifetime = std::max({Main.StartLifetime.Min, Main.StartLifetime.Max, 0.0f});
  const float duration = std::max(Main.Duration, 0.0f);
  double bursts = 0.0;
  for (const ParticleBurst& burst : Emission.Bursts) {
    bursts += std::max(burst.Count, 0);
  }
  // A looping effect's bursts of every pass a particle can outlive stay alive together.
  const double passes = Main.Loop && duration > 0.0f ? std::ceil(lifetime / duration) + 1.0 : 1.0;
  const double steady =
      std::max(Emission.RateOverTime, 0.0f) * (Main.Loop ? lifetime : std::min(lifetime, duration));
  const double peak = Emission.Enabled ? bursts * passes + std::ceil(steady) + 1.0 : 0.0;
  return static_cast<std::size_t>(std::clamp(peak, 0.0, static_cast<double>(std::max(Main.MaxParticles, 0))));
}

// Leaves _reportPending as it is: the report comes from the Simulate call that finds no particles
// left, also after a clearing stop.
void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForEachSystem(withChildren, [behavior](ParticleSystem& system) {
    system._emitting = false;
    system._playing = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
      system._particles.clear();
    }
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& system) { system._particles.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (_emitting || !_particles.empty()) {
    return true;
  }
  bool alive = false;
  if (withChildren) {
    // This system was already checked above, so the walk skips it; other systems on the same
    // object still count.
    auto visit = [this, &alive](const ParticleSystem& system) {
      alive = alive || (&system != this && (system._emitting || !system._particles.empty()));
    };
    VisitSystems(GetGameObject(), visit);
  }
  return alive;
}

void ParticleSystem::OnEnable() {
  if (Main.PlayOnAwake) {
    Play(false);
  }
}

// Dropping the pending report is what makes hiding silent. The clock and burst flags can stay
// stale because Begin resets them.
void ParticleSystem::OnDisable() {
  _particles.clear();
  _emitting = false;
  _playing = false;
  _reportPending = false;
}

// Works on a stopped system too and ignores Emission.Enabled. A zero or negative count emits
// nothing.
void ParticleSystem::Emit(int count) {
  Random& random = _module->GetRandom();
  for (int i = 0; i < count; ++i) {
    Spawn(random);
  }
}

void ParticleSystem::Simulate(float seconds) {
  const Vector3 fall = Physics::CurrentGravity() * (Main.GravityModifier * seconds);
  for (Particle& p : _particles) {
    p.Age += seconds;
    // Velocity changes before position, so a step already moves with the gravity gained in it.
    p.Velocity += fall;
    p.Position += p.Velocity * seconds;
    p.Rotation += p.AngularVelocity * seconds;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.Age >= p.Lifetime - TimeTolerance; });
  for (Particle& p : _particles) {
    ApplyLifetime(p);
  }
  if (_emitting) {
    // Emission follows ageing and removal, so new particles keep age 0 until the next step, and
    // even one with lifetime 0 exists for a frame.
    EmitDue(seconds);
  }
  if (!_emitting && _particles.empty() && _reportPending) {
    // Stays the last statement, since the report may run callbacks or disable or destroy the
    // object.
    ReportStopped();
  }
}

void ParticleSystem::EmitDue(float seconds) {
  Random& random = _module->GetRandom();
  const float duration = std::max(Main.Duration, 0.0f);
  float remaining = seconds;
  // Bursts may be set up after the system started (it plays as soon as it is added to a shown object).
  _burstsDone.resize(Emission.Bursts.size(), false);
  // A pass at a time, so that a looping system's bursts fire once per pass even in a long frame.
  for (int pass = 0; pass < 64; ++pass) {
    // Takes only the time that fits in this pass. With duration 1, _time 0.9 and a frame of 0.25,
    // the first step is 0.1 and a looping system spends the other 0.15 in its next pass. Time left
    // after 64 passes is dropped.
    const float step = std::min(remaining, std::max(duration - _time, 0.0f));
    _time += step;
    remaining -= step;
    if (Emission.Enabled) {
      for (std::size_t i = 0; i < Emission.Bursts.size(); ++i) {
        if (!_burstsDone[i] && Emission.Bursts[i].Time <= _time + TimeTolerance) {
          _burstsDone[i] = true;
          for (int k = 0; k < Emission.Bursts[i].Count; ++k) {
            Spawn(random);
          }
        }
      }
      // The fraction carries over between frames and passes. At 6 per second and steps of 0.25 s,
      // the first step adds 1.5 and spawns one, the next reaches 2.0 and spawns two.
      _rateCarry += Emission.RateOverTime * step;
      while (_rateCarry >= 1.0f) {
        _rateCarry -= 1.0f;
        Spawn(random);
      }
    }
    if (_time < duration - TimeTolerance) {
      return;
    }
    if (!Main.Loop) {
      // _playing stays true here until the remaining particles are gone and ReportStopped runs.
      _emitting = false;
      return;
    }
    _time = 0.0f;
    _burstsDone.assign(Emission.Bursts.size(), false);
    // With a zero duration every step is 0 and remaining would not shrink; returning here limits
    // such a loop to one pass per frame.
    if (remaining <= 0.0f || duration <= 0.0f) {
      return;
    }
  }
}

void ParticleSystem::Spawn(Random& random) {
  // At the limit the new particle is dropped silently; no older one makes room for it.
  if (static_cast<int>(_particles.size()) >= Main.MaxParticles) {
    return;
  }
  Vector3 position;
  Vector3 direction = Vector3::Forward();
  if (Shape.Enabled) {
    switch (Shape.Type) {
      case ParticleShapeType::Point:
        direction = random.OnUnitSphere();
        break;
      case ParticleShapeType::Sphere:
        position = random.InsideUnitSphere() * Shape.Radius;
        // A point at the very centre, as with radius 0, has no outward direction, so a random one
        // is used.
        direction = position.SqrMagnitude() > 1e-12f ? position.Normalized() : random.OnUnitSphere();
        break;
      case ParticleShapeType::Box:
        position = {random.Range(-0.5f, 0.5f) * Shape.BoxSize.x, random.Range(-0.5f, 0.5f) * Shape.BoxSize.y,
                    random.Range(-0.5f, 0.5f) * Shape.BoxSize.z};
        break;
      case ParticleShapeType::Mesh:
        if (!MeshPoint(random, position, direction)) {
          direction = random.OnUnitSphere();
        }
        break;
      case ParticleShapeType::Cone:
        ConePoint(random, position, direction);
        break;
    }
  }
  // World particles take the object's pose once, at birth, and do not follow it later; local ones
  // stay in the object's space.
  if (Main.SimulationSpace == ParticleSimulationSpace::World) {
    const Transform& t = GetTransform();
    position = t.TransformPoint(position);
    direction = t.TransformDirection(direction);
  }
  Particle p;
  p.Position = position;
  p.Velocity = direction * Main.StartSpeed.Draw(random);
  p.Lifetime = std::max(Main.StartLifetime.Draw(random), 0.0f);
  p.StartSize = Main.StartSize.Draw(random);
  p.StartTint = Main.StartColor;
  p.Rotation = Main.StartRotation.Draw(random);
  if (RotationOverLifetime.Enabled) {
    p.AngularVelocity = RotationOverLifetime.AngularVelocity.Draw(random);
  }
  // Simulate has already made its pass over the living particles, so a newborn needs its size and
  // colour set here.
  ApplyLifetime(p);
  _particles.push_back(p);
}

// Works from the start values each time, so nothing accumulates between frames. A particle with
// lifetime 0 reads the curves at their end.
void ParticleSystem::ApplyLifetime(Particle& p) const {
  const float age = std::clamp(p.NormalizedAge(), 0.0f, 1.0f);
  p.Size = SizeOverLifetime.Enabled ? p.StartSize * SizeOverLifetime.Curve.Evaluate(age) : p.StartSize;
  p.Tint = p.StartTint;
  if (ColorOverLifetime.Enabled) {
    const Color c = ColorOverLifetime.Gradient.Evaluate(age);
    p.Tint = {p.Tint.r * c.r, p.Tint.g * c.g, p.Tint.b * c.b, p.Tint.a * c.a};
  }
}

void ParticleSystem::ConePoint(Random& random, Vector3& position, Vector3& direction) const {
  // One point of the unit disc places the particle and tilts its flight: the centre flies straight
  // forward, the rim at the full angle, so that a cone of radius 0 still spreads over the angle.
  const Vector2 disc = random.InsideUnitCircle();
  const float out = disc.Magnitude();
  position = Vector3(disc.x, disc.y, 0.0f) * Shape.Radius;
  const float tilt = std::clamp(Shape.Angle, 0.0f, 90.0f) * Mathf::Deg2Rad * out;
  const Vector3 radial = out > 1e-6f ? Vector3(disc.x / out, disc.y / out, 0.0f) : Vector3::Zero();
  // Both parts are perpendicular unit vectors, so the result has length 1 and the start speed is
  // kept. With Angle 30, a point halfway out leans 15 degrees.
  direction = radial * std::sin(tilt) + Vector3::Forward() * std::cos(tilt);
}

bool ParticleSystem::MeshPoint(Random& random, Vector3& position, Vector3& normal) {
  const Engine::Mesh* mesh = Shape.Mesh.get();
  if (mesh == nullptr || mesh->TriangleCount() == 0) {
    return false;
  }
  if (_areasOf != mesh || _areas.size() != mesh->TriangleCount()) {
    _areasOf = mesh;
    _areas.clear();
    float total = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh->Indices.size(); i += 3) {
      const Vector3& a = mesh->Vertices[mesh->Indices[i]];
      // Stores running totals, not single areas. Triangles of area 1 and 3 give 1 and 4; a pick of
      // 2.5 finds the second, which is thus chosen three times in four.
      total +=
          Vector3::Cross(mesh->Vertices[mesh->Indices[i + 1]] - a, mesh->Vertices[mesh->Indices[i + 2]] - a)
              .Magnitude() *
          0.5f;
      _areas.push_back(total);
    }
  }
  const float pick = random.Value() * _areas.back();
  const auto triangle =
      static_cast<std::size_t>(std::lower_bound(_areas.begin(), _areas.end(), pick) - _areas.begin());
  const std::size_t first = std::min(triangle, _areas.size() - 1) * 3;
  const Vector3& a = mesh->Vertices[mesh->Indices[first]];
  const Vector3& b = mesh->Vertices[mesh->Indices[first + 1]];
  const Vector3& c = mesh->Vertices[mesh->Indices[first + 2]];
  // Uniform over the triangle.
  const float r1 = std::sqrt(random.Value());
  const float r2 = random.Value();
  // The three weights add up to 1, so the point lies in the triangle; without the square root
  // points would crowd towards a.
  position = a * (1.0f - r1) + b * (r1 * (1.0f - r2)) + c * (r1 * r2);
  normal = Vector3::Cross(b - a, c - a).Normalized();
  return true;
}

void ParticleSystem::ReportStopped() {
  // Both flags are cleared before the action, so a callback that calls Play starts a fresh run
  // with its own pending report.
  _reportPending = false;
  _playing = false;
  GameObject& object = GetGameObject();
  switch (Main.StopAction) {
    case ParticleStopAction::None:
      break;
    case ParticleStopAction::Callback:
      World::Current().SendParticleSystemStopped(object);
      break;
    case ParticleStopAction::Disable:
      object.SetActive(false);
      break;
    case ParticleStopAction::Destroy:
      Destroy(object);
      break;
  }
}

}  // namespace Engine
