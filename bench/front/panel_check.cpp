/*
 * Loads a panel file on a host of its own, updates that once and collects findings as text. The
 * load's warnings come first, then each placed gauge is held against its window, its reference
 * notes and the gauges after it. Click areas are scaled to window pixels before they are compared.
 * At the end the findings are sorted by the line number read back from their text.
 */
#include "bench/front/panel_check.h"

#include <algorithm>

#include "bench/front/panel_load.h"
#include "bench/host/host.h"
#include "bench/host/mouse.h"
#include "bench/output/panel_layout.h"
#include "bench/output/reference_notes.h"

namespace bench {

namespace {

struct Box {
  long long x, y, w, h;
  // Edges that only touch do not overlap: a box at x 10 with width 20 ends where one at x 30
  // begins, and 30 < 30 fails.
  bool overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

// The placement's clickable areas in window pixels.
std::vector<Box> clickable_areas(const Placement& p) {
  std::vector<Box> out;
  const auto [w, h] = placed_size(p);
  const auto [bg_w, bg_h] = p.background;
  // The scaling below divides by the background's size, so a gauge without one has no areas.
  if (bg_w <= 0 || bg_h <= 0) return out;
  for (const Mouse::Box& b : Mouse::child_boxes(p)) {
    if (b.rect == nullptr) continue;
    // Scales from background to placed size: with a 400 pixel background drawn 200 wide, an area
    // at x 50 moves to 25. One of width 1 would shrink to 0 and is raised to 1, so it still covers
    // a pixel.
    out.push_back({p.x + b.x * w / bg_w, p.y + b.y * h / bg_h, std::max<long long>(1, b.w * w / bg_w),
                   std::max<long long>(1, b.h * h / bg_h)});
  }
  return out;
}

}  // namespace

std::optional<std::string> parameters_advice(const std::string& module, const std::string& gauge,
                                             const std::string& parameters) {
  try {
    // Drops a leading folder from the module name. Without a slash find_last_of gives npos, and
    // npos + 1 wraps to 0, which keeps the whole name.
    const GaugeNote* note = module_notes(module.substr(module.find_last_of('/') + 1)).gauge(gauge);
    if (note != nullptr && note->parameters.empty()) return "takes no parameters: \"" + parameters + "\" does nothing";
  } catch (const RunError&) {
    // A module of someone else's: its parameters are its own business.
  }
  return std::nullopt;
}

std::vector<std::string> check_panel(const std::string& gauges_dir, const std::string& path) {
  Host host(gauges_dir);
  const LoadedPanel loaded = load_panel(host, path);
  std::vector<std::pair<int, std::string>> findings;
  for (const std::string& w : loaded.warnings) findings.emplace_back(0, w);
  const auto find = [&](int line, const std::string& message) {
    findings.emplace_back(line, path + ":" + std::to_string(line) + ": " + message);
  };
  host.update();

  for (std::size_t i = 0; i < loaded.gauges.size(); ++i) {
    const LoadedPanel::Gauge& g = loaded.gauges[i];
    if (g.placement < 0) continue;
    const Placement& p = host.placement(g.placement);
    const std::string name = "\"" + g.line->module_and_gauge + "\"";
    // Outside its window.
    const PanelWindow* w = host.window(g.window);
    const auto [pw, ph] = placed_size(p);
    // Reaching the edge exactly is allowed: in a window 640 wide, a gauge 150 wide fits at x 490
    // but not at 491. Windows without a known size are passed over.
    if (p.drawn && w != nullptr && w->width > 0 && w->height > 0 &&
        (p.x < 0 || p.y < 0 || p.x + pw > w->width || p.y + ph > w->height)) {
      find(g.line->line, name + " at " + std::to_string(p.x) + "," + std::to_string(p.y) + " (" + std::to_string(pw) +
                             " x " + std::to_string(ph) + ") reaches outside its window of " + std::to_string(w->width) +
                             " x " + std::to_string(w->height));
    }
    // Parameters the reference says nothing of.
    if (p.parameters) {
      if (const auto advice = parameters_advice(p.module_name, p.gauge_name, *p.parameters))
        find(g.line->line, name + " " + *advice);
    }
    // Clickable areas under another gauge's.
    if (!p.drawn) continue;
    const std::vector<Box> mine = clickable_areas(p);
    // Starting at i + 1 takes each pair once, with the later gauge as the one reported.
    for (std::size_t j = i + 1; j < loaded.gauges.size(); ++j) {
      const LoadedPanel::Gauge& o = loaded.gauges[j];
      // Areas are in pixels of their own window, so only gauges of the same window can be
      // compared.
      if (o.placement < 0 || o.window != g.window || !host.placement(o.placement).drawn) continue;
      const std::vector<Box> theirs = clickable_areas(host.placement(o.placement));
      // Stops at the first overlap, giving one finding for a pair however many areas cross.
      const bool overlap = std::any_of(mine.begin(), mine.end(), [&](const Box& a) {
        return std::any_of(theirs.begin(), theirs.end(), [&](const Box& b) { return a.overlaps(b); });
      });
      if (overlap)
        find(o.line->line, "clickable areas of \"" + o.line->module_and_gauge + "\" overlap those of " + name + " (line " +
                               std::to_string(g.line->line) + "): a click there goes to \"" +
                               o.line->module_and_gauge + "\"");
    }
  }
  std::stable_sort(findings.begin(), findings.end(), [&](const auto& a, const auto& b) {
    const auto line = [&](const std::string& s) {
      const std::size_t at = path.size() + 1;
      return parse_integer(std::string_view(s).substr(at, s.find(':', at) - at)).value_or(0);
    };
    return line(a.second) < line(b.second);
  });
  std::vector<std::string> out;
  for (auto& f : findings) out.push_back(std::move(f.second));
  return out;
}

}  // namespace bench
