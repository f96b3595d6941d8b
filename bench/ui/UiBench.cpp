// One headless frame of a canvas with 200 elements (20 rows of a layout group with 9 images each), with the
// canvas standing still and with every row's anchored position tweened; with rects:1 each frame is followed
// by the pass a renderer makes over every element's screen rectangle. "allocs" counts the heap allocations
// of a frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/app/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "tests/support/Allocations.h"

namespace {

using namespace Engine;

constexpr int Rows = 20;
constexpr int PerRow = 9;

RectTransform& Element(Transform& parent, Vector2 position, Vector2 size) {
  GameObject& object = GameObject::Create("Element");
  object.GetTransform().SetParent(&parent, false);
  RectTransform& rect = RectTransform::Of(object);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  object.AddComponent<Image>();
  return rect;
}

// The canvas's 200 elements, rows first.
std::vector<RectTransform*> BuildCanvas(bool animated) {
  std::vector<RectTransform*> elements;
  Canvas& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();
  for (int r = 0; r < Rows; ++r) {
    RectTransform& row =
        Element(canvas.GetTransform(), {0.0f, 900.0f - 90.0f * static_cast<float>(r)}, {1000.0f, 80.0f});
    row.GetGameObject().AddComponent<HorizontalLayoutGroup>().SetSpacing(10.0f);
    elements.push_back(&row);
    for (int i = 0; i < PerRow; ++i) {
      elements.push_back(&Element(row.GetTransform(), {0.0f, 0.0f}, {100.0f, 60.0f}));
    }
    if (animated) {
      Tweens::AnchorPos(row, {40.0f, 900.0f - 90.0f * static_cast<float>(r) + 20.0f}, 0.75f)
          .SetLoops(-1, LoopType::Yoyo);
    }
  }
  return elements;
}

void RunFrames(benchmark::State& state, bool animated) {
  Runtime runtime;
  const std::vector<RectTransform*> elements = BuildCanvas(animated);
  runtime.Run(30);
  float sum = 0.0f;
  const std::size_t before = FrameAllocations::Count();
  const bool readRects = state.range(0) != 0;
  for (auto _ : state) {
    runtime.Tick();
    if (readRects) {
      for (const RectTransform* rect : elements) {
        sum += rect->ScreenRect().x;
      }
    }
  }
  const std::size_t made = FrameAllocations::Count() - before;
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
  benchmark::DoNotOptimize(sum);
}

void BM_StillCanvas(benchmark::State& state) {
  RunFrames(state, false);
}
BENCHMARK(BM_StillCanvas)->ArgName("rects")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_AnimatedCanvas(benchmark::State& state) {
  RunFrames(state, true);
}
BENCHMARK(BM_AnimatedCanvas)->ArgName("rects")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
