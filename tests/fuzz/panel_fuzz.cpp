// Fuzzes the panel configuration parser: any text either parses or gives a
// ParseError naming the file and a line.  And the panel file as a document
// to edit: it comes back byte for byte, and each gauge the reader found,
// placed again where it is and given its own parameters, reads the same,
// every other gauge untouched; each window's keys can be listed, and a
// gauge added to it reads as added and, taken out again, leaves the gauges
// as they were.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "bench/base/run_error.h"
#include "bench/base/text.h"
#include "bench/front/panel.h"
#include "bench/front/panel_document.h"

namespace {

using Gauge = std::tuple<int, std::string, int, int, std::optional<int>, std::optional<int>, std::optional<std::string>>;

std::vector<Gauge> gauges_of(const bench::PanelConfig& config) {
  std::vector<Gauge> all;
  for (const auto* list : {&config.windows, &config.vcockpits})
    for (const auto& w : *list)
      for (const auto& g : w.gauges) all.emplace_back(g.line, g.module_and_gauge, g.x, g.y, g.width, g.height, g.parameters);
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  bench::PanelDocument document(text);
  if (document.text() != text) std::abort();
  try {
    const bench::PanelConfig config = bench::parse_panel(text, "fuzz.cfg");
    for (const auto& w : config.windows) {
      for (const auto& g : w.gauges) {
        if (g.module_and_gauge.find('!') == std::string::npos) std::abort();
      }
    }
    const std::vector<Gauge> before = gauges_of(config);
    for (const auto* list : {&config.windows, &config.vcockpits}) {
      for (const auto& w : *list) {
        for (const auto& g : w.gauges) {
          try {
            document.place_gauge(g.line, {g.x, g.y, g.width, g.height});
            document.set_parameters(g.line, g.parameters);
          } catch (const bench::RunError&) {
            std::abort();  // a gauge the reader reads can always be placed again
          }
        }
      }
    }
    if (gauges_of(bench::parse_panel(document.text(), "fuzz.cfg")) != before) std::abort();
    for (const auto* list : {&config.windows, &config.vcockpits}) {
      for (const auto& w : *list) {
        try {
          document.section_keys(w.line);
        } catch (const bench::RunError&) {
          std::abort();  // a section the reader found has keys to list
        }
        int added = 0;
        try {
          added = document.add_gauge(w.line, "Fuzz!Added", {1, 2, std::nullopt, std::nullopt}, std::nullopt);
        } catch (const bench::RunError&) {
          continue;  // refused (no free gauge number): nothing changed
        }
        bool found = false;
        for (const Gauge& g : gauges_of(bench::parse_panel(document.text(), "fuzz.cfg")))
          found = found || (std::get<0>(g) == added && std::get<1>(g) == "Fuzz!Added" && std::get<2>(g) == 1 &&
                            std::get<3>(g) == 2 && !std::get<4>(g));
        if (!found) std::abort();
        document.remove_gauge(added);
        if (gauges_of(bench::parse_panel(document.text(), "fuzz.cfg")) != before) std::abort();
      }
    }
  } catch (const bench::ParseError& e) {
    if (std::string(e.what()).rfind("fuzz.cfg:", 0) != 0) std::abort();
  }
  return 0;
}
