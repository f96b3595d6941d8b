// A particle effect: it starts when its object is shown (PlayOnAwake), emits bursts and a steady rate
// while its main duration runs (again and again when it loops), and ages its particles out. When it has
// stopped - its duration over (or Stop called) and every particle gone - it reports once, by default
// with OnParticleSystemStopped on the behaviours of its object.
//
// Headless runs simulate it fully but cheaply: counts, ages, positions, velocities, rotations and the
// colour and size each particle has at its age; the windowed renderer draws the particles (as billboards,
// or as its ParticleSystemRenderer says). Hiding the object ends the effect silently (no report); showing
// it again starts it afresh.
#pragma once

#include <memory>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Gradient.h"

namespace Engine {

class Mesh;
class ParticleModule;
class Random;

// A value drawn uniformly between Min and Max for each particle (a constant when they are equal).
struct MinMaxFloat {
  float Min = 0.0f;
  float Max = 0.0f;
  constexpr MinMaxFloat() = default;
  constexpr MinMaxFloat(float value) : Min(value), Max(value) {}
  constexpr MinMaxFloat(float min, float max) : Min(min), Max(max) {}
  float Draw(Random& random) const;
};

// Three such values, one per axis, drawn independently.
struct MinMaxVector3 {
  MinMaxFloat X;
  MinMaxFloat Y;
  MinMaxFloat Z;
  constexpr MinMaxVector3() = default;
  constexpr MinMaxVector3(MinMaxFloat all) : X(all), Y(all), Z(all) {}
  constexpr MinMaxVector3(MinMaxFloat x, MinMaxFloat y, MinMaxFloat z) : X(x), Y(y), Z(z) {}
  Vector3 Draw(Random& random) const;
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy, Callback };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleShapeType { Point, Sphere, Box, Mesh, Cone };

struct Particle {
  Vector3 Position;
  Vector3 Velocity;
  float Age = 0.0f;
  float Lifetime = 1.0f;
  // Size and colour at the particle's age: its start values scaled by the over-lifetime modules.
  float Size = 1.0f;
  Color Tint = Color::White();
  float StartSize = 1.0f;
  Color StartTint = Color::White();
  // Euler angles in degrees (as Quaternion::Euler takes them) and their change per second. Mesh particles
  // turn by all three; billboards spin by z in the screen's plane.
  Vector3 Rotation;
  Vector3 AngularVelocity;

  // Age over lifetime, 0 at birth and 1 at death.
  float NormalizedAge() const { return Lifetime > 0.0f ? Age / Lifetime : 1.0f; }
};

struct ParticleBurst {
  float Time = 0.0f;
  int Count = 1;
};

class ParticleSystem final : public Behaviour {
 public:
  struct MainModule {
    float Duration = 1.0f;
    bool Loop = false;
    bool PlayOnAwake = true;
    MinMaxFloat StartLifetime = 1.0f;
    MinMaxFloat StartSpeed = 1.0f;
    MinMaxFloat StartSize = 1.0f;
    Color StartColor = Color::White();
    // Degrees about x, y and z.
    MinMaxVector3 StartRotation;
    // Scales the physics world's gravity on the particles.
    float GravityModifier = 0.0f;
    int MaxParticles = 1000;
    ParticleSimulationSpace SimulationSpace = ParticleSimulationSpace::Local;
    bool UseUnscaledTime = false;
    ParticleStopAction StopAction = ParticleStopAction::Callback;
  };
  struct EmissionModule {
    bool Enabled = true;
    // Particles per second while the duration runs.
    float RateOverTime = 0.0f;
    std::vector<ParticleBurst> Bursts;
  };
  struct ShapeModule {
    bool Enabled = true;
    ParticleShapeType Type = ParticleShapeType::Sphere;
    float Radius = 1.0f;
    Vector3 BoxSize = Vector3::One();
    // For the Mesh shape: particles start on its surface and fly along its normals.
    std::shared_ptr<const Engine::Mesh> Mesh;
    // For the Cone shape: particles start on a disc of Radius across the effect's forward axis (+z) and
    // fly forward, leaning out with their distance from the centre up to Angle degrees at the rim.
    float Angle = 25.0f;
  };
  // Over normalised age (0 at birth, 1 at death): the gradient multiplies the start colour.
  struct ColorOverLifetimeModule {
    bool Enabled = false;
    Engine::Gradient Gradient;
  };
  // Over normalised age: the curve multiplies the start size.
  struct SizeOverLifetimeModule {
    bool Enabled = false;
    AnimationCurve Curve = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
  };
  // Degrees per second about x, y and z, drawn for each particle at its birth.
  struct RotationOverLifetimeModule {
    bool Enabled = false;
    MinMaxVector3 AngularVelocity;
  };

  ParticleSystem();
  ~ParticleSystem() override;

  // Starts the effect (with the systems of its children) unless it is already playing.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Emits `count` particles at once.
  void Emit(int count);

  // From Play until it has stopped: emitting, or a finished duration's particles still alive.
  // False at once after Stop.
  bool IsPlaying() const { return _playing; }
  bool IsEmitting() const { return _emitting; }
  bool IsStopped() const { return !_emitting && _particles.empty(); }
  // Emitting or with live particles (with those of the children's systems).
  bool IsAlive(bool withChildren = true) const;
  // Seconds into the current pass of the duration.
  float Time() const { return _time; }
  int ParticleCount() const { return static_cast<int>(_particles.size()); }
  const std::vector<Particle>& Particles() const { return _particles; }

  // One simulation step (the module calls it every frame).
  void Simulate(float seconds);

  MainModule Main;
  EmissionModule Emission;
  ShapeModule Shape;
  ColorOverLifetimeModule ColorOverLifetime;
  SizeOverLifetimeModule SizeOverLifetime;
  RotationOverLifetimeModule RotationOverLifetime;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Calls `visit` with this system alone or with those of the object's tree.
  template <typename F>
  void ForEachSystem(bool withChildren, F visit);
  void Begin();
  // At most how many particles the effect has alive at once as set up (Emit aside).
  std::size_t PeakParticles() const;
  void EmitDue(float seconds);
  void Spawn(Random& random);
  void ReportStopped();
  bool MeshPoint(Random& random, Vector3& position, Vector3& normal);
  void ConePoint(Random& random, Vector3& position, Vector3& direction) const;
  void ApplyLifetime(Particle& p) const;

  ParticleModule* _module;
  std::vector<Particle> _particles;
  std::vector<bool> _burstsDone;
  float _time = 0.0f;
  float _rateCarry = 0.0f;
  bool _emitting = false;
  bool _playing = false;
  bool _reportPending = false;
  const Engine::Mesh* _areasOf = nullptr;
  std::vector<float> _areas;
};

}  // namespace Engine
