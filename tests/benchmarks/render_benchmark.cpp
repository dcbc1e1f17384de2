// Pictures per second: the example panel's radio stack (six gauges) and
// main panel (eleven navigation indicators, three flight instruments) drawn whole after a panel
// update, with the decoded bitmaps kept between frames as a Renderer keeps
// them; and the radio stack drawn on a fresh Renderer each time (bitmaps
// decoded again), for comparison.
#include <benchmark/benchmark.h>

#include <sstream>

#include "bench/host/host.h"
#include "bench/output/renderer.h"
#include "bench/front/script.h"

namespace {

constexpr int kRadioStack = 50;
constexpr int kMainPanel = 0;

void load_example(bench::Host& host) {
  std::ostringstream out;
  bench::ScriptRunner runner(host, out);
  runner.set_picture_dir(std::nullopt);
  runner.run("panel panel.cfg\nworld default.world\nset PanelLights 1\nclick 34 45 97\nclick 35 45 97\nupdate 18\n", "bench.scn",
             GAUGE_EXAMPLES_DIR);
}

void WindowFrame(benchmark::State& state, int window) {
  bench::Host host(GAUGE_MODULE_DIR);
  load_example(host);
  bench::Renderer renderer(host);
  for (auto _ : state) {
    host.update();
    bench::Image frame = renderer.window(window);
    benchmark::DoNotOptimize(frame.surface());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
void RadioStackFrame(benchmark::State& state) { WindowFrame(state, kRadioStack); }
BENCHMARK(RadioStackFrame)->Unit(benchmark::kMillisecond);
void MainPanelFrame(benchmark::State& state) { WindowFrame(state, kMainPanel); }
BENCHMARK(MainPanelFrame)->Unit(benchmark::kMillisecond);

void RadioStackFrameDecodingBitmaps(benchmark::State& state) {
  bench::Host host(GAUGE_MODULE_DIR);
  load_example(host);
  for (auto _ : state) {
    host.update();
    bench::Renderer renderer(host);
    bench::Image frame = renderer.window(kRadioStack);
    benchmark::DoNotOptimize(frame.surface());
  }
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(RadioStackFrameDecodingBitmaps)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
