#include "bench/output/gauge_sheets.h"

#include <cairo.h>

#include <cctype>
#include <filesystem>

#include "bench/base/run_error.h"
#include "bench/host/host.h"
#include "bench/output/renderer.h"
#include "framework/sim_names.h"

namespace bench {

namespace {

constexpr int kScale = 2;
constexpr int kGap = 12;

struct Lighting {
  double time_of_day;
  double panel_lights;
};
constexpr Lighting kLightings[] = {{12 * 3600.0, 0}, {21 * 3600.0, 0}, {21 * 3600.0, 1}};

std::string file_name(std::size_t index, const std::string& gauge) {
  std::string name = (index < 10 ? "0" : "") + std::to_string(index) + "-";
  for (const char c : gauge) name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
  return name + ".png";
}

// One gauge, placed alone at twice its size, in each lighting.
void write_sheet(Host& host, const std::string& module, const std::string& gauge, const std::string& path) {
  const std::string name = module + "!" + gauge;
  int p = host.place(name, std::nullopt);
  const auto [w, h] = host.placement(p).background;
  host.remove(p);
  if (w <= 0 || h <= 0) throw RunError(name + ": no background to draw");
  p = host.place(name, std::nullopt, -1, 0, 0, kScale * w, kScale * h);
  Renderer renderer(host);
  const int width = 3 * kScale * w + 4 * kGap, height = kScale * h + 2 * kGap;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.55, 0.55, 0.58);  // between the day and the night pictures
  cairo_paint(cr);
  int x = kGap;
  for (const Lighting& l : kLightings) {
    host.simulation().set_time_of_day(l.time_of_day);
    host.variables().pin(simvar::kPanelLights, l.panel_lights);
    host.update(2);
    const Image picture = renderer.placement(p);
    cairo_set_source_surface(cr, picture.surface(), x, kGap);
    cairo_paint(cr);
    x += kScale * w + kGap;
  }
  cairo_destroy(cr);
  const cairo_status_t written = cairo_surface_write_to_png(sheet, path.c_str());
  cairo_surface_destroy(sheet);
  host.variables().unpin(simvar::kPanelLights);
  host.remove(p);
  if (written != CAIRO_STATUS_SUCCESS) throw RunError(path + ": cannot write (" + cairo_status_to_string(written) + ")");
}

}  // namespace

std::vector<std::string> write_gauge_sheets(const std::string& gauges_dir, const std::vector<std::string>& modules,
                                            const std::string& out_dir) {
  std::vector<std::string> written;
  for (const std::string& module : modules) {
    Host host(gauges_dir);
    const std::filesystem::path dir = std::filesystem::path(out_dir) / module;
    std::filesystem::create_directories(dir);
    const auto& gauges = host.module(module).gauges();
    for (std::size_t i = 0; i < gauges.size(); ++i) {
      const std::string gauge = gauges[i]->name;
      const std::string path = (dir / file_name(i, gauge)).string();
      try {
        write_sheet(host, module, gauge, path);
      } catch (const RunError& e) {
        throw RunError(module + "!" + gauge + " cannot be drawn: " + e.what());
      }
      written.push_back(path);
    }
  }
  return written;
}

}  // namespace bench
