/*
 * Learns about a gauge by running it alone on a Host that lives only for the call, so nothing
 * carries over between gauges. Lookups are traced from before the gauge is placed until after the
 * last click. Pictures as placed and at night come before the clicks, which may change the gauge's
 * state, and the event record is emptied before each click so that events are credited to the
 * right area.
 */
#include "bench/output/gauge_facts.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "bench/base/run_error.h"
#include "bench/host/host.h"
#include "bench/host/module.h"
#include "bench/host/mouse.h"
#include "framework/sim_names.h"

namespace bench {

namespace {

// Seconds since midnight: noon is 43200 and nine in the evening 75600.
constexpr double kDay = 12 * 3600.0, kNight = 21 * 3600.0;

// The key events the gauge itself sent since the last call.
std::vector<std::uint32_t> gauge_events(Host& host) {
  std::vector<std::uint32_t> sent;
  // Each event is kept once, in the order first sent: 5, 7, 5 gives 5, 7.
  for (const KeyEventRecord& e : host.take_events())
    if (!e.by_host && std::find(sent.begin(), sent.end(), e.event) == sent.end()) sent.push_back(e.event);
  return sent;
}

}  // namespace

std::vector<std::string> published_gauges(const std::string& gauges_dir, const std::string& module) {
  Host host(gauges_dir);
  std::vector<std::string> names;
  // The names are copied into strings because the host and its module go when the function
  // returns.
  for (const auto* g : host.module(module).gauges()) names.emplace_back(g->name);
  return names;
}

std::string cursor_name(std::int32_t cursor) {
  switch (cursor) {
    case gauge::kCursorNone: return "none";
    case gauge::kCursorInactive: return "normal";
    case gauge::kCursorIncrease: return "increase";
    case gauge::kCursorDecrease: return "decrease";
    case gauge::kCursorPush: return "push";
    default: return "cursor " + std::to_string(cursor);
  }
}

GaugeFacts gauge_facts(const std::string& gauges_dir, const std::string& module, const std::string& gauge,
                       bool pictures) {
  GaugeFacts f;
  f.module = module;
  f.name = gauge;
  Host host(gauges_dir);
  std::vector<std::uint32_t> read;
  // Set before placing, so that what the gauge reads while being placed is counted too.
  host.trace_lookups(&read);
  host.simulation().set_time_of_day(kDay);
  const int p = host.place(module + "!" + gauge, std::nullopt);
  const Placement& placement = host.placement(p);
  f.width = placement.background.first;
  f.height = placement.background.second;
  // Also guards the division by the width just below.
  if (f.width <= 0 || f.height <= 0) throw RunError(module + "!" + gauge + ": no background");
  f.width_mm = static_cast<int>(placement.header->default_width_mm);
  // The height follows the background's proportions: 80 mm wide at 200 by 100 pixels gives 40 mm.
  f.height_mm = static_cast<int>(std::lround(f.width_mm * double(f.height) / f.width));
  std::optional<Renderer> renderer;
  if (pictures) renderer.emplace(host);

  host.update(18);
  if (renderer) f.pictures.push_back({"as placed, by day", renderer->placement(p)});
  if (renderer) {
    host.simulation().set_time_of_day(kNight);
    host.variables().pin(simvar::kPanelLights, 1);
    host.update(2);
    f.pictures.push_back({"at night under the panel lights", renderer->placement(p)});
    // The lights and the clock are put back and the gauge updated, so that the clicks happen by
    // day.
    host.variables().unpin(simvar::kPanelLights);
    host.simulation().set_time_of_day(kDay);
    host.update(2);
  }
  // Drops whatever was sent so far, or the first area would be credited with it.
  host.take_events();

  const auto boxes = Mouse::child_boxes(host.placement(p));
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Mouse::Box& b = boxes[i];
    const int x = static_cast<int>(b.x + b.w / 2), y = static_cast<int>(b.y + b.h / 2);
    GaugeArea a{b.x, b.y, b.w, b.h, b.rect->cursor, host.pointer_at(p, x, y).help,
                (b.rect->mouse_flags & gauge::kMouseRepeat) != 0, (b.rect->mouse_flags & gauge::kMouseDrag) != 0,
                b.rect->mouse_routine == nullptr ? b.rect->key_event : 0, {}};
    host.click(p, x, y);
    host.update(2);
    // For a key the host sends, the record is left to the next line, which empties it either way.
    if (a.key_event == 0) a.events = gauge_events(host);
    host.take_events();
    if (renderer && i == 0)
      f.pictures.push_back({"after a click at " + std::to_string(x) + "," + std::to_string(y), renderer->placement(p)});
    f.areas.push_back(std::move(a));
  }
  // The trace must end before the list is sorted and moved away, since the host holds a pointer to
  // it.
  host.trace_lookups(nullptr);
  // Sorting comes first because unique removes only neighbouring repeats.
  std::sort(read.begin(), read.end());
  read.erase(std::unique(read.begin(), read.end()), read.end());
  f.variables = std::move(read);
  return f;
}

}  // namespace bench
