// Cost of one panel update of the example panel on the bench, beside the
// cost of the variable reads that update makes, done bare through the
// service table; the heap allocations made inside module code per update
// (a counter that must stay 0); and how fast the bench runs a scenario
// against the clock.
//
// The pair is measured fairly: the bare loop reads the very token sequence
// one update reads (recorded once), both run 15 times in random
// interleaving, and the figure printed at the end is the ratio of their
// fastest runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "bench/host/host.h"
#include "bench/front/script.h"

// Every allocation of the process passes here (exported, so the modules
// loaded later bind to these too); those made while module code runs are
// counted.
#define EXPORTED __attribute__((visibility("default")))
namespace {
std::uint64_t module_allocations = 0;
}  // namespace

extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);

extern "C" EXPORTED void* malloc(std::size_t size) {
  if (bench::in_module_code()) ++module_allocations;
  return __libc_malloc(size);
}
extern "C" EXPORTED void* calloc(std::size_t n, std::size_t size) {
  if (bench::in_module_code()) ++module_allocations;
  return __libc_calloc(n, size);
}
extern "C" EXPORTED void* realloc(void* p, std::size_t size) {
  if (bench::in_module_code()) ++module_allocations;
  return __libc_realloc(p, size);
}
EXPORTED void* operator new(std::size_t size) {
  if (void* p = malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
EXPORTED void operator delete(void* p) noexcept { std::free(p); }
EXPORTED void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

std::unique_ptr<bench::Host> example_host() {
  auto host = std::make_unique<bench::Host>(GAUGE_MODULE_DIR);
  std::ostringstream quiet;
  bench::ScriptRunner runner(*host, quiet);
  runner.load_panel(GAUGE_EXAMPLES_DIR "/panel.cfg");
  runner.load_world(GAUGE_EXAMPLES_DIR "/default.world");
  host->request_window(gauge::kSlotPanelWindowOpenIdent, 50);  // every gauge live
  host->update(36);  // warm up: buffers and logs at their working size
  return host;
}

void BM_PanelUpdate(benchmark::State& state) {
  auto host = example_host();
  const std::uint64_t allocations_before = module_allocations;
  const std::uint64_t lookups_before = host->lookup_count();
  std::uint64_t updates = 0;
  for (auto _ : state) {
    host->update(1);
    ++updates;
  }
  state.counters["lookups_per_update"] =
      static_cast<double>(host->lookup_count() - lookups_before) / static_cast<double>(updates);
  state.counters["module_allocations_per_update"] =
      static_cast<double>(module_allocations - allocations_before) / static_cast<double>(updates);
}
BENCHMARK(BM_PanelUpdate);

void BM_BareLookupVar(benchmark::State& state) {
  auto host = example_host();
  // The tokens one update reads, in its order.
  std::vector<std::uint32_t> tokens;
  host->trace_lookups(&tokens);
  host->update(1);
  host->trace_lookups(nullptr);
  std::vector<gauge::VariableRecord> records(tokens.size());
  for (std::size_t i = 0; i < tokens.size(); ++i) records[i].token = tokens[i];
  using Lookup = void(GAUGE_CALL*)(gauge::VariableRecord*);
  auto lookup = reinterpret_cast<Lookup>(host->service_table()->slot[gauge::kSlotLookupVar]);
  for (auto _ : state) {
    for (gauge::VariableRecord& r : records) lookup(&r);
    benchmark::ClobberMemory();
  }
  state.counters["lookups"] = static_cast<double>(records.size());
}
BENCHMARK(BM_BareLookupVar);

// The simulation's share of an update: its channels stepping once.
void BM_SimulationStep(benchmark::State& state) {
  auto host = example_host();
  for (auto _ : state) host->simulation().step(bench::Host::kDefaultStep);
}
BENCHMARK(BM_SimulationStep);

// Bench seconds per wall-clock second: the example panel flying for a
// simulated minute, no rendering.
void BM_ScenarioSpeed(benchmark::State& state) {
  auto host = example_host();
  constexpr int kUpdates = 18 * 60;
  for (auto _ : state) host->update(kUpdates);
  state.counters["simulated_seconds_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kUpdates * bench::Host::kDefaultStep,
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScenarioSpeed)->Unit(benchmark::kMillisecond);

// Keeps every run's time and prints the update / bare-lookups ratio of the
// fastest runs after the console's report.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
      double& best = fastest_[r.run_name.function_name];
      const double t = r.GetAdjustedRealTime();
      if (best == 0 || t < best) best = t;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double update = fastest_["BM_PanelUpdate"], bare = fastest_["BM_BareLookupVar"];
    if (update > 0 && bare > 0)
      std::printf("fastest update %.3f us, fastest bare reads %.3f us: update / bare reads = %.2f\n", update / 1e3,
                  bare / 1e3, update / bare);
  }

 private:
  std::map<std::string, double> fastest_;
};

}  // namespace

int main(int argc, char** argv) {
  // Defaults that make the pair steady; the command line may override them.
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=15";
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, {repetitions.data(), interleave.data()});
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
