// Fuzzes the switch buttons' command language: install-time style and the
// click commands, with the host services counting what they are asked.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/declare.h"
#include "framework/linkage.h"
#include "framework/parameters.h"
#include "framework/services.h"
#include "switches/button_commands.h"

namespace gauge {
// Defined here because the linked code refers to it; null, as this program has no gauges.
GaugeHeader* const module_first_gauge = nullptr;
}

namespace {

int requests = 0;
std::int32_t GAUGE_CALL window_request(std::uint32_t) { return ++requests; }
std::int32_t GAUGE_CALL key_event(std::uint32_t event, std::uint32_t) {
  // Any event but these three is a failure, so no input may make the commands send another key.
  if (event != 66524 && event != 66525 && event != 66530) std::abort();
  return ++requests;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static gauge::ServiceTable table = [] {
    gauge::ServiceTable t{};
    t.slot[gauge::kSlotPanelWindowToggle] = reinterpret_cast<gauge::AnyService>(&window_request);
    t.slot[gauge::kSlotPanelWindowOpenIdent] = reinterpret_cast<gauge::AnyService>(&window_request);
    t.slot[gauge::kSlotPanelWindowCloseIdent] = reinterpret_cast<gauge::AnyService>(&window_request);
    t.slot[gauge::kSlotTriggerKeyEvent] = reinterpret_cast<gauge::AnyService>(&key_event);
    return t;
  }();
  // The commands reach the host through this table, so it must be in place before either call
  // below. The table is static and built only once.
  ImportTable.entries[0].table = &table;

  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.c_str();  // as the host hands it over: up to the first NUL

  gauge::GaugeStatic face{};
  face.header.bitmap = 10;
  gauge::ElementHeader* root = &face.header;
  gauge::MouseRect rects[] = {gauge::whole_gauge(0), gauge::parent_end(), gauge::list_end()};
  gauge::GaugeHeader header{};
  header.root = &root;
  header.mouse_rects = rects;
  // Points into text, which must therefore stay alive and unchanged while the style is applied.
  header.parameters = text.data();
  switches::apply_button_style(&header);
  const std::int32_t bitmap = face.header.bitmap;
  // Whatever the style text says, the bitmap must end as a multiple of 10 from 10 to 310; it
  // starts at 10.
  if (bitmap % 10 != 0 || bitmap < 10 || bitmap > 310) std::abort();
  const std::uint32_t help = rects[0].help_id;
  // The help id is either left at 0 or at least 40960.
  if (help != 0 && help < 40960) std::abort();

  // Reset so that only the click commands count towards the limit below.
  requests = 0;
  switches::run_button_commands(text.c_str());
  // Bounds the work by the input: at most three requests per character plus kMaxPanelSteps, so a
  // short text cannot flood the host.
  if (requests > 3 * static_cast<int>(text.size()) + switches::kMaxPanelSteps) std::abort();
  return 0;
}
