#include "bench/output/gauge_sheets.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>

#include "bench/base/run_error.h"
#include "bench/host/host.h"
#include "bench/host/mouse.h"
#include "bench/output/gauge_facts.h"
#include "bench/output/renderer.h"
#include "framework/sim_names.h"

namespace bench {

namespace {

constexpr int kScale = 2;
constexpr int kGap = 12;
constexpr int kCaption = 16;     // a caption's line under each picture
constexpr int kPerRow = 3;
constexpr std::size_t kMostClicks = 12;

struct Lighting {
  const char* caption;
  double time_of_day;
  double panel_lights;
};
constexpr Lighting kLightings[] = {
    {"day", 12 * 3600.0, 0}, {"night", 21 * 3600.0, 0}, {"night, panel lights", 21 * 3600.0, 1}};
// What every variable the gauge reads is pinned to: its parts at rest, at
// their low and at their high ends.
struct Extreme {
  const char* caption;
  double value;
};
constexpr Extreme kExtremes[] = {{"variables at 0", 0}, {"variables at -1e6", -1e6}, {"variables at +1e6", 1e6}};

std::string file_name(std::size_t index, const std::string& gauge) {
  std::string name = (index < 10 ? "0" : "") + std::to_string(index) + "-";
  for (const char c : gauge) name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
  return name + ".png";
}

struct Shot {
  std::string caption;
  Image picture;
};

// Pictures with every variable in `read` pinned to each extreme in turn;
// the variables given back to the simulation after.
void pin_extremes(Host& host, Renderer& renderer, int p, const std::vector<std::uint32_t>& read, const std::string& prefix,
                  std::vector<Shot>& shots) {
  for (const Extreme& e : kExtremes) {
    for (const std::uint32_t token : read) host.variables().pin(token, e.value);
    host.update(2);
    shots.push_back({prefix + e.caption, renderer.placement(p)});
  }
  for (const std::uint32_t token : read) host.variables().unpin(token);
  host.update(2);
}

// Pictures of one placement: in each lighting; by day with every variable
// it read pinned to rest and to both ends; after each of its clickable
// rectangles is clicked in turn (at most kMostClicks); and at the ends
// again in the state the clicks left.
std::vector<Shot> shots_of(Host& host, Renderer& renderer, int p) {
  std::vector<Shot> shots;
  for (const Lighting& l : kLightings) {
    host.simulation().set_time_of_day(l.time_of_day);
    host.variables().pin(simvar::kPanelLights, l.panel_lights);
    host.update(2);
    shots.push_back({l.caption, renderer.placement(p)});
  }
  host.simulation().set_time_of_day(12 * 3600.0);
  host.variables().unpin(simvar::kPanelLights);
  std::vector<std::uint32_t> read;
  host.trace_lookups(&read);
  host.update();
  host.trace_lookups(nullptr);
  std::sort(read.begin(), read.end());
  read.erase(std::unique(read.begin(), read.end()), read.end());
  pin_extremes(host, renderer, p, read, "", shots);
  const auto boxes = Mouse::child_boxes(host.placement(p));
  for (std::size_t i = 0; i < boxes.size() && i < kMostClicks; ++i) {
    const int x = static_cast<int>(boxes[i].x + boxes[i].w / 2), y = static_cast<int>(boxes[i].y + boxes[i].h / 2);
    host.click(p, x, y);
    host.update(2);
    shots.push_back({"click " + std::to_string(i + 1) + " at " + std::to_string(x) + "," + std::to_string(y),
                     renderer.placement(p)});
  }
  if (!boxes.empty()) pin_extremes(host, renderer, p, read, "after the clicks, ", shots);
  return shots;
}

// One gauge, placed alone at twice its size, its pictures three a row with
// their captions.
void write_sheet(Host& host, const std::string& module, const std::string& gauge, const std::string& path) {
  const std::string name = module + "!" + gauge;
  int p = host.place(name, std::nullopt);
  const auto [w, h] = host.placement(p).background;
  host.remove(p);
  if (w <= 0 || h <= 0) throw RunError(name + ": no background to draw");
  p = host.place(name, std::nullopt, -1, 0, 0, kScale * w, kScale * h);
  Renderer renderer(host);
  const std::vector<Shot> shots = shots_of(host, renderer, p);
  host.remove(p);
  const int rows = static_cast<int>((shots.size() + kPerRow - 1) / kPerRow);
  const int cell_w = kScale * w + kGap, cell_h = kScale * h + kCaption + kGap;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPerRow * cell_w + kGap, rows * cell_h + kGap);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.55, 0.55, 0.58);  // between the day and the night pictures
  cairo_paint(cr);
  cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12);
  for (std::size_t i = 0; i < shots.size(); ++i) {
    const int x = kGap + static_cast<int>(i % kPerRow) * cell_w, y = kGap + static_cast<int>(i / kPerRow) * cell_h;
    cairo_set_source_surface(cr, shots[i].picture.surface(), x, y);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
    cairo_move_to(cr, x, y + kScale * h + kCaption - 4);
    cairo_show_text(cr, shots[i].caption.c_str());
  }
  cairo_destroy(cr);
  const cairo_status_t written = cairo_surface_write_to_png(sheet, path.c_str());
  cairo_surface_destroy(sheet);
  if (written != CAIRO_STATUS_SUCCESS) throw RunError(path + ": cannot write (" + cairo_status_to_string(written) + ")");
}

}  // namespace

std::vector<std::string> write_gauge_sheets(const std::string& gauges_dir, const std::vector<std::string>& modules,
                                            const std::string& out_dir) {
  std::vector<std::string> written;
  for (const std::string& module : modules) {
    const std::vector<std::string> names = published_gauges(gauges_dir, module);
    const std::filesystem::path dir = std::filesystem::path(out_dir) / module;
    std::filesystem::create_directories(dir);
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string path = (dir / file_name(i, names[i])).string();
      // A host of its own: what one gauge's clicks leave in the module's
      // shared state (a lamp test, a radio switched off) is not the next
      // gauge's to show.
      Host host(gauges_dir);
      try {
        write_sheet(host, module, names[i], path);
      } catch (const RunError& e) {
        throw RunError(module + "!" + names[i] + " cannot be drawn: " + e.what());
      }
      written.push_back(path);
    }
  }
  return written;
}

}  // namespace bench
