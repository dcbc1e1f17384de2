// Cost of one panel update of the example panel on the bench, beside the
// cost of the same number of bare lookup_var calls through the service
// table, and the heap allocations made inside module code per update
// (reported as a counter; it must stay 0).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <sstream>

#include "bench/host.h"
#include "bench/script.h"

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
  // As many reads as one update of the example panel makes.
  const std::uint64_t before = host->lookup_count();
  host->update(1);
  const std::uint64_t per_update = host->lookup_count() - before;
  using Lookup = void(GAUGE_CALL*)(gauge::VariableRecord*);
  auto lookup = reinterpret_cast<Lookup>(host->service_table()->slot[gauge::kSlotLookupVar]);
  gauge::VariableRecord record{};
  record.token = 100;
  for (auto _ : state) {
    for (std::uint64_t i = 0; i < per_update; ++i) lookup(&record);
    benchmark::DoNotOptimize(record.value.f);
  }
  state.counters["lookups"] = static_cast<double>(per_update);
}
BENCHMARK(BM_BareLookupVar);

}  // namespace
