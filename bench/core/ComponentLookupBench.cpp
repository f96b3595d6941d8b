// Component look-ups on objects shaped like the game's: a transform and seven behaviours of two
// levels of inheritance on each, looked up by exact type, by base type and by a type none carries.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/app/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using namespace Engine;

class Part : public Behaviour {};
template <int N>
class Piece final : public Part {};
class Absent final : public Behaviour {};

GameObject& MakeObject() {
  GameObject& o = GameObject::Create("Object");
  o.AddComponent<Piece<1>>();
  o.AddComponent<Piece<2>>();
  o.AddComponent<Piece<3>>();
  o.AddComponent<Piece<4>>();
  o.AddComponent<Piece<5>>();
  o.AddComponent<Piece<6>>();
  o.AddComponent<Piece<7>>();
  return o;
}

void BM_GetComponentLast(benchmark::State& state) {
  Runtime runtime;
  const GameObject& o = MakeObject();
  for (auto _ : state) {
    benchmark::DoNotOptimize(o.GetComponent<Piece<7>>());
  }
}
BENCHMARK(BM_GetComponentLast);

void BM_GetComponentOfBase(benchmark::State& state) {
  Runtime runtime;
  const GameObject& o = MakeObject();
  for (auto _ : state) {
    benchmark::DoNotOptimize(o.GetComponent<Part>());
  }
}
BENCHMARK(BM_GetComponentOfBase);

void BM_GetComponentMissing(benchmark::State& state) {
  Runtime runtime;
  const GameObject& o = MakeObject();
  for (auto _ : state) {
    benchmark::DoNotOptimize(o.GetComponent<Absent>());
  }
}
BENCHMARK(BM_GetComponentMissing);

void BM_GetComponentsOfBase(benchmark::State& state) {
  Runtime runtime;
  const GameObject& o = MakeObject();
  for (auto _ : state) {
    benchmark::DoNotOptimize(o.GetComponents<Part>());
  }
}
BENCHMARK(BM_GetComponentsOfBase);

// A hundred such objects, the size of a busy level.
void BM_FindObjectsOfType(benchmark::State& state) {
  Runtime runtime;
  for (int i = 0; i < 100; ++i) {
    MakeObject();
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindObjectsOfType<Piece<4>>());
  }
}
BENCHMARK(BM_FindObjectsOfType)->Unit(benchmark::kMicrosecond);

}  // namespace

