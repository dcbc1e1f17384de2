// Fuzzes the scenario script reader with a bench host that has no modules:
// any text runs, or stops with "file:line: message"; never a crash.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "bench/host.h"
#include "bench/script.h"
#include "bench/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  bench::Host host("/nonexistent/gauges");
  host.set_limits(2000, 600.0);
  std::ostringstream out;
  try {
    bench::ScriptRunner(host, out).run(text, "fuzz.scn", "/nonexistent");
  } catch (const bench::ParseError& e) {
    if (std::string(e.what()).rfind("fuzz.scn:", 0) != 0) std::abort();
  }
  return 0;
}
