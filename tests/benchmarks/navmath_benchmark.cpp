// Cost of the math a gauge may run every panel update: the DME hold's
// great-circle pair, BCD packing and the parameters-string search done at
// install.
#include <benchmark/benchmark.h>

#include "framework/parameters.h"
#include "navmath/encodings.h"
#include "navmath/geometry.h"

namespace {

// Times single calls of the navigation math and of the parameter lookup. The math loops change an
// input a little on each pass, and results go through DoNotOptimize so that the compiler cannot
// drop the calls.
void BM_GreatCircleDistanceRadial(benchmark::State& state) {
  double lat = 47.0, radial = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(navmath::gc_distance_radial(&radial, lat, 8.0, 46.5, 7.5));
    benchmark::DoNotOptimize(radial);
    lat += 1e-9;
  }
}
BENCHMARK(BM_GreatCircleDistanceRadial);

void BM_GreatCircleDestination(benchmark::State& state) {
  double lat = 0, lon = 0, course = 10;
  for (auto _ : state) {
    navmath::gc_destination(47.0, 8.0, course, 25.0, &lat, &lon);
    benchmark::DoNotOptimize(lat);
    benchmark::DoNotOptimize(lon);
    course += 1e-6;
  }
}
BENCHMARK(BM_GreatCircleDestination);

void BM_RebaseDigitsPackFrequency(benchmark::State& state) {
  std::uint32_t f = 1850;
  for (auto _ : state) {
    benchmark::DoNotOptimize(navmath::rebase_digits(f, 10, 16));
    // Starts at 1850 and, after 3697, wraps to 800, so every value stays a four-digit or
    // three-digit number.
    f = f == 3697 ? 800 : f + 1;
  }
}
BENCHMARK(BM_RebaseDigitsPackFrequency);

void BM_ParameterValue(benchmark::State& state) {
  char text[] = "SenseGps elev 0.52 elev_trim 0.1 ail 1.5 ail_integral 0.02";
  gauge::GaugeHeader g{};
  g.parameters = text;
  for (auto _ : state) {
    double v = 0;
    // The key sought is the last in the string and begins with another key, ail, so a match on the
    // prefix alone would be wrong.
    gauge::parameter_value(&g, "ail_integral", &v);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_ParameterValue);

}  // namespace
