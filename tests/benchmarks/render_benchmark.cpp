// Pictures per second: the example panel's radio stack (six gauges) and
// main panel (33 gauges) drawn whole after a panel update, with what a
// Renderer keeps between frames (decoded bitmaps, each placement's last
// picture and static layers); the main panel with every layer drawn anew;
// the main panel drawn and encoded as the live page's PNG; and the radio
// stack drawn on a fresh Renderer each time (bitmaps decoded again).
#include <benchmark/benchmark.h>

#include <sstream>

#include "bench/host/host.h"
#include "bench/output/renderer.h"
#include "bench/front/script.h"
#include "framework/sim_names.h"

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

// The main panel drawn whole each frame, nothing kept but the decoded
// bitmaps: the panel lights turned on and off between frames change every
// placement's light, so every layer is drawn anew.
void MainPanelFrameAllRedrawn(benchmark::State& state) {
  bench::Host host(GAUGE_MODULE_DIR);
  load_example(host);
  bench::Renderer renderer(host);
  bool lights = false;
  for (auto _ : state) {
    host.update();
    host.variables().pin(simvar::kPanelLights, lights ? 1 : 0);
    lights = !lights;
    bench::Image frame = renderer.window(kMainPanel);
    benchmark::DoNotOptimize(frame.surface());
  }
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(MainPanelFrameAllRedrawn)->Unit(benchmark::kMillisecond);

// The live page's picture of the main window: drawn and encoded as PNG
// after each panel update, as the panel server answers a picture request.
void MainPanelPicture(benchmark::State& state) {
  bench::Host host(GAUGE_MODULE_DIR);
  load_example(host);
  bench::Renderer renderer(host);
  std::size_t bytes = 0;
  for (auto _ : state) {
    host.update();
    const std::string png = renderer.window(kMainPanel).png();
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(MainPanelPicture)->Unit(benchmark::kMillisecond);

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
