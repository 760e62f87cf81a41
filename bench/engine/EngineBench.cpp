// Frame-loop overhead: the engine's frame against the bare virtual calls it makes, and a whole
// empty mission's worth of frames.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Runtime.h"

namespace {

using namespace hs;

class Stepper : public Component {
public:
  static constexpr std::string_view kTypeName = "Stepper";
  int64_t ticks = 0;
  void update() override { benchmark::DoNotOptimize(++ticks); }
};

class Idle : public Component {
public:
  static constexpr std::string_view kTypeName = "Idle";
};

RuntimeOptions quiet() {
  RuntimeOptions o;
  o.echoLog = false;
  return o;
}

// 10,000 live components, of which 1,000 have a frame step.
void BM_EngineFrame(benchmark::State& state) {
  Runtime rt(quiet());
  for (int i = 0; i < 1000; ++i) {
    GameObject* o = rt.engine->createObject("O");
    o->addComponent<Stepper>();
    for (int k = 0; k < 9; ++k) o->addComponent<Idle>();
  }
  rt.engine->frame(1.0f / 60.0f);
  for (auto _ : state) rt.engine->frame(1.0f / 60.0f);
  state.counters["components"] = 10000;
}
BENCHMARK(BM_EngineFrame);

// What a frame costs with nothing in it.
void BM_EmptyFrame(benchmark::State& state) {
  Runtime rt(quiet());
  for (auto _ : state) rt.engine->frame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame);

// The floor: a plain loop of virtual calls over the same 1,000 components.
void BM_PlainVirtualLoop(benchmark::State& state) {
  Runtime rt(quiet());
  std::vector<Component*> list;
  for (int i = 0; i < 1000; ++i) {
    GameObject* o = rt.engine->createObject("O");
    list.push_back(o->addComponent<Stepper>());
    for (int k = 0; k < 9; ++k) o->addComponent<Idle>();
  }
  for (auto _ : state) {
    for (Component* c : list) c->update();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainVirtualLoop);

// 90 game seconds of an empty scene at 60 frames per second: 5,400 frames.
void BM_EmptyScene90Seconds(benchmark::State& state) {
  for (auto _ : state) {
    Runtime rt(quiet());
    for (int i = 0; i < 5400; ++i) rt.engine->frame(1.0f / 60.0f);
    benchmark::DoNotOptimize(rt.engine->time().time());
  }
  // Game seconds simulated per second of wall time: how many times faster than real time.
  state.counters["x_real_time"] = benchmark::Counter(90.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_EmptyScene90Seconds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
