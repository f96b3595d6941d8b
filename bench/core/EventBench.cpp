// Raising an event with eight listeners: members of subscribers with a life (checked on every call),
// members of plain objects, and token lambdas; and raising after half the subscribers ended.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/LifeToken.h"

namespace {

struct Plain {
  int Sum = 0;
  void OnValue(int v) { Sum += v; }
};

struct Living {
  int Sum = 0;
  Engine::LifeToken Token;
  const std::shared_ptr<Engine::ObjectLife>& Life() const { return Token.Life(); }
  void OnValue(int v) { Sum += v; }
};

constexpr int Listeners = 8;

template <typename T>
void BM_RaiseMembers(benchmark::State& state) {
  std::vector<std::unique_ptr<T>> subscribers;
  Engine::Event<int> e;
  for (int i = 0; i < Listeners; ++i) {
    subscribers.push_back(std::make_unique<T>());
    e.Subscribe(subscribers.back().get(), &T::OnValue);
  }
  for (auto _ : state) {
    e.Raise(1);
  }
  benchmark::DoNotOptimize(subscribers.front()->Sum);
}
BENCHMARK(BM_RaiseMembers<Plain>);
BENCHMARK(BM_RaiseMembers<Living>);

void BM_RaiseTokens(benchmark::State& state) {
  int sum = 0;
  Engine::Event<int> e;
  for (int i = 0; i < Listeners; ++i) {
    e.Subscribe(&sum, [&sum](int v) { sum += v; });
  }
  for (auto _ : state) {
    e.Raise(1);
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RaiseTokens);

// The first raise after the ends drops them; the ones after run on the shorter list.
void BM_RaiseAfterHalfEnded(benchmark::State& state) {
  std::vector<std::unique_ptr<Living>> subscribers;
  Engine::Event<int> e;
  for (int i = 0; i < Listeners; ++i) {
    subscribers.push_back(std::make_unique<Living>());
    e.Subscribe(subscribers.back().get(), &Living::OnValue);
  }
  for (int i = 0; i < Listeners; i += 2) {
    subscribers[static_cast<std::size_t>(i)].reset();
  }
  for (auto _ : state) {
    e.Raise(1);
  }
  benchmark::DoNotOptimize(subscribers[1]->Sum);
}
BENCHMARK(BM_RaiseAfterHalfEnded);

}  // namespace
