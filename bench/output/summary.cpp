/*
 * Prints a plain-text report of what a Host holds at the moment of the call: clock, windows,
 * placements, aircraft, nav receivers, flight log and running totals. It makes no call to update
 * or advance the host, so the figures are those the run left behind. The output goes to the
 * caller's stream, which stays open.
 */
#include "bench/output/summary.h"

#include "bench/base/text.h"
#include "bench/host/host.h"
#include "bench/output/flight_log.h"

namespace bench {

void print_summary(Host& host, std::FILE* out) {
  std::fprintf(out, "\n== Bench summary after %.2f s, %llu panel updates ==\n", host.now(),
              static_cast<unsigned long long>(host.update_count()));
  std::fprintf(out, "Panel windows:\n");
  for (const PanelWindow& w : host.windows())
    std::fprintf(out, "  %-6d %-7s %s\n", w.ident, w.visible ? "open" : "closed", w.title.c_str());
  std::fprintf(out, "Placements:\n");
  for (std::size_t i = 0; i < host.placement_count(); ++i) {
    Placement& p = host.placement(static_cast<int>(i));
    // The leading number is the index that script commands take as P. Removed placements are
    // listed too, with a mark, so the numbering shows no gaps.
    std::fprintf(out, "  %zu  %s!%s  window %d at %d,%d  %s%s\n", i, p.module_name.c_str(), p.gauge_name.c_str(), p.window,
                p.x, p.y, p.removed ? "(removed)" : "", p.copy ? "(own copy of the records)" : "");
    std::string texts;
    // The element list is a depth-first walk, each parent before its children, and the texts
    // follow that order. An empty string element still adds a pair of quotes.
    for (const ElementState& s : p.elements) {
      if (s.element->kind == gauge::kString)
        texts += " \"" + windows_latin1_to_utf8(s.text.empty() ? "" : s.text.data()) + "\"";
    }
    if (!texts.empty()) std::fprintf(out, "       texts, in drawing order:%s\n", texts.c_str());
  }
  const AircraftState& a = host.simulation().aircraft();
  std::fprintf(out, "Aircraft: %.4f %.4f, %.0f ft, heading %.0f, %.0f kt over the ground on %.0f\n", a.latitude, a.longitude,
              a.altitude, a.heading, a.ground_speed, a.track);
  const ReceiverOutputs& r = host.simulation().receivers();
  for (int i = 0; i < 2; ++i) {
    const NavReceiver& n = r.nav[i];
    if (n.station == nullptr) {
      std::fprintf(out, "Nav %d: no signal\n", i + 1);
      continue;
    }
    // Only 1 and 2 carry a direction here; any other to_from value prints as abeam.
    std::fprintf(out, "Nav %d: %s, deviation %.0f, %s", i + 1, n.station->ident.c_str(), n.deviation,
                n.to_from == 1 ? "TO" : n.to_from == 2 ? "FROM" : "abeam");
    // A negative distance means no DME reading, so that part of the line is left out.
    if (n.dme_distance >= 0) std::fprintf(out, ", DME %.1f nm", n.dme_distance);
    std::fprintf(out, "\n");
  }
  std::fprintf(out, "%s", flight_log_text(host.simulation().flight_record()).c_str());
  std::fprintf(out, "Key events (%llu):", static_cast<unsigned long long>(host.event_total()));
  for (const auto& [event, n] : host.event_counts()) std::fprintf(out, " %u x%llu", event, static_cast<unsigned long long>(n));
  std::fprintf(out, "\nSounds played: %llu; service calls: %llu variable reads, %llu key events from gauges\n",
              static_cast<unsigned long long>(host.sound_total()), static_cast<unsigned long long>(host.lookup_count()),
              static_cast<unsigned long long>(host.service_calls(gauge::kSlotTriggerKeyEvent)));
}

}  // namespace bench
