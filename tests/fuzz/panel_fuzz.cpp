// Fuzzes the panel configuration parser: any text either parses or gives a
// ParseError naming the file and a line.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bench/front/panel.h"
#include "bench/base/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const bench::PanelConfig config = bench::parse_panel(text, "fuzz.cfg");
    for (const auto& w : config.windows) {
      for (const auto& g : w.gauges) {
        if (g.module_and_gauge.find('!') == std::string::npos) std::abort();
      }
    }
  } catch (const bench::ParseError& e) {
    if (std::string(e.what()).rfind("fuzz.cfg:", 0) != 0) std::abort();
  }
  return 0;
}
