// Fuzzes the scenario script reader with a bench host that has no modules:
// any text runs, or stops with "file:line: message"; never a crash.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "bench/audio.cpp"
#include "bench/clock.cpp"
#include "bench/element_values.cpp"
#include "bench/host.cpp"
#include "bench/module.cpp"
#include "bench/module_code.cpp"
#include "bench/modules.cpp"
#include "bench/mouse.cpp"
#include "bench/panel.cpp"
#include "bench/placement.cpp"
#include "bench/placements.cpp"
#include "bench/platform_stand_in.cpp"
#include "bench/script.cpp"
#include "bench/service_table.cpp"
#include "bench/simulation.cpp"
#include "bench/variables.cpp"
#include "bench/windows.cpp"
#include "platform/elf_file.cpp"
#include "platform/host_platform.cpp"
#include "platform/resource_pack.cpp"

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
