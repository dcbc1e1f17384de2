/*
 * Builds host windows and gauge placements out of a panel file's text. load_panel parses the text,
 * has a Loader turn each section into a PanelWindow, adds the whole set of windows to the host,
 * then places the gauges and connects last. Warnings from parsing and loading gather in one list
 * in the LoadedPanel, which is sorted by line and handed to the host at the end. The lookups that
 * follow read the host's window list, where a non-empty vcockpit name marks a virtual cockpit.
 */
#include "bench/front/panel_load.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "bench/base/bitmap_file.h"
#include "bench/base/file_names.h"

namespace bench {

namespace {

// Virtual cockpits are host windows of idents no panel window has.
constexpr int kVcockpitIdentBase = 0x7FFF0000;

// The background file a window draws: see panel_load.h.
const PanelBackgroundFile* chosen_file(const PanelWindowConfig& w) {
  if (w.files.empty()) return nullptr;
  const PanelBackgroundFile* plain = nullptr;
  const PanelBackgroundFile* best = nullptr;
  const PanelBackgroundFile* smallest = nullptr;
  for (const PanelBackgroundFile& f : w.files) {
    if (f.resolution == 0) {
      if (!plain) plain = &f;
      continue;
    }
    // With width_mm 800 and variants 640, 1024 and 1600, only 640 fits and becomes best; a window
    // without a width fits none.
    if (w.width_mm > 0 && f.resolution <= w.width_mm && (!best || f.resolution > best->resolution)) best = &f;
    if (!smallest || f.resolution < smallest->resolution) smallest = &f;
  }
  // When no variant fits, the first file without a resolution is used. Failing that, a window
  // narrower than each variant takes the smallest, and one without a width takes the first listed.
  if (best) return best;
  if (plain) return plain;
  return w.width_mm > 0 ? smallest : &w.files.front();
}

struct Loader {
  Host& host;
  const std::string& path;
  LoadedPanel& out;
  std::filesystem::path folder;

  // line_of reads the number back out of this "path:line: " prefix, so the two must change
  // together.
  void warn(int line, const std::string& message) {
    out.warnings.push_back(path + ":" + std::to_string(line) + ": " + message);
  }

  std::shared_ptr<const PixelImage> background(const PanelWindowConfig& w) {
    const PanelBackgroundFile* f = chosen_file(w);
    if (!f) return nullptr;
    const auto file = find_in_folder(folder, f->name);
    if (!file) {
      warn(f->line, "background bitmap " + quote_word(f->name) +
                        (leads_outside(f->name) ? " lies outside the panel's folder: not read" : " is not in the panel's folder") +
                        "; the window has no background");
      return nullptr;
    }
    auto image = std::make_shared<PixelImage>();
    std::string error;
    if (!read_bitmap_file(file->string(), *image, error)) {
      warn(f->line, "background bitmap " + error + "; the window has no background");
      return nullptr;
    }
    return image;
  }

  PanelWindow window(const PanelWindowConfig& c, int ident) {
    PanelWindow w{ident, c.visible, c.title};
    w.background = background(c);
    w.background_color = c.background_color;
    // A virtual cockpit's pixel size replaces size_mm on each axis by itself, so one may come from
    // either.
    int width = c.vcockpit && c.pixel_width > 0 ? c.pixel_width : c.width_mm;
    int height = c.vcockpit && c.pixel_height > 0 ? c.pixel_height : c.height_mm;
    if (w.background) {
      const double bw = w.background->width, bh = w.background->height;
      if (width <= 0 && height <= 0) {
        width = w.background->width;
        height = w.background->height;
      } else if (height <= 0) {
        // An 800 x 600 bitmap in a window 400 wide gives a height of 300; the max keeps a very
        // flat bitmap from rounding to no height.
        height = std::max(1, static_cast<int>(std::lround(width * bh / bw)));
      } else if (width <= 0) {
        width = std::max(1, static_cast<int>(std::lround(height * bw / bh)));
      }
    }
    w.width = width;
    w.height = height;
    if (c.vcockpit) {
      w.vcockpit = c.section;
      w.texture = c.texture;
    }
    if (width <= 0 && height <= 0 && c.gauges.empty())
      warn(c.line, "[" + c.section + "] has no size_mm, no background bitmap and no gauges: there is nothing to draw");
    return w;
  }

  void place(const PanelWindowConfig& c, const PanelWindow& w) {
    // Virtual cockpits: from size_mm units to texture pixels.
    const auto [sx, sy] = pixels_per_unit(c);
    const auto scaled = [](int v, double s) { return static_cast<int>(std::lround(v * s)); };
    for (const PanelGaugeLine& g : c.gauges) {
      const int x = scaled(g.x, sx), y = scaled(g.y, sy);
      // 0 here means that the line gives no width, while a width given as 0 is a gauge that is
      // installed but not drawn.
      const int width = g.width ? scaled(*g.width, sx) : 0;
      const int height = g.height ? scaled(*g.height, sy) : 0;
      const bool drawn = !(g.width && *g.width == 0);
      int placement = -1;
      try {
        PanelSpot spot{w.ident, x, y, width, height, drawn};
        spot.default_size = !g.width;
        spot.scale = sx;
        placement = host.place(g.module_and_gauge, g.parameters, spot);
      } catch (const PlaceError& e) {
        warn(g.line, std::string(e.what()) + ": a placeholder stands in its place");
        Placeholder p;
        p.window = w.ident;
        p.x = x;
        p.y = y;
        p.width = g.width ? width : kPlaceholderSide;
        p.height = g.height ? height : g.width ? width : kPlaceholderSide;
        p.gauge = g.module_and_gauge;
        p.reason = e.what();
        p.line = g.line;
        host.add_placeholder(std::move(p));
      } catch (const RunError& e) {
        // Unlike a PlaceError, any other RunError ends the load, with the gauge's line put in
        // front of its message.
        throw ParseError(path + ":" + std::to_string(g.line) + ": " + e.what());
      }
      // The entry points at the gauge line inside out.config, so the config's gauge lists must not
      // change after this, and a copied LoadedPanel still points into the one it was copied from.
      out.gauges.push_back({&g, w.ident, placement});
    }
  }
};

// The line number of a warning "file:line: message".
int line_of(const std::string& warning, std::size_t file_length) {
  // The search starts past the path, so a colon inside it (a drive letter) does no harm. For the
  // path "a.cfg" and "a.cfg:12: x" it cuts two characters from offset 6, "12". A number that
  // cannot be read counts as 0 and sorts first.
  return static_cast<int>(parse_integer(std::string_view(warning).substr(file_length + 1,
                                                                         warning.find(':', file_length + 1) - file_length - 1))
                              .value_or(0));
}

}  // namespace

std::pair<double, double> pixels_per_unit(const PanelWindowConfig& c) {
  double sx = 1, sy = 1;
  // With pixel_width 1024 over width_mm 512, sx is 2 and a gauge at x 10 lands on pixel 20. An
  // axis lacking either size keeps the factor 1.
  if (c.vcockpit && c.pixel_width > 0 && c.width_mm > 0) sx = double(c.pixel_width) / c.width_mm;
  if (c.vcockpit && c.pixel_height > 0 && c.height_mm > 0) sy = double(c.pixel_height) / c.height_mm;
  return {sx, sy};
}

LoadedPanel load_panel(Host& host, const std::string& path) { return load_panel(host, path, read_text_file(path)); }

LoadedPanel load_panel(Host& host, const std::string& path, std::string_view text, const std::map<int, bool>& open) {
  LoadedPanel out;
  out.config = parse_panel(text, path);
  out.warnings = out.config.warnings;
  Loader loader{host, path, out, std::filesystem::path(path).parent_path()};
  // A bare file name has an empty parent path; "." makes the background lookup use the current
  // folder.
  if (loader.folder.empty()) loader.folder = ".";

  std::vector<std::pair<const PanelWindowConfig*, PanelWindow>> windows;
  std::set<int> idents;
  // The windows' own idents go in first, so that the idents made up for virtual cockpits below
  // cannot collide with them.
  for (const PanelWindowConfig& c : out.config.windows) idents.insert(c.ident);
  for (const PanelWindowConfig& c : out.config.windows) {
    windows.emplace_back(&c, loader.window(c, c.ident));
    if (const auto kept = open.find(c.ident); kept != open.end()) windows.back().second.visible = kept->second;
  }
  for (const PanelWindowConfig& c : out.config.vcockpits) {
    // An ident already in use moves up to the next free one: two sections numbered 1 get base + 1
    // and base + 2. An int leaves room for 65535 above the base.
    int ident = kVcockpitIdentBase + c.number;
    while (!idents.insert(ident).second) ++ident;
    windows.emplace_back(&c, loader.window(c, ident));
  }
  for (const auto& [c, w] : windows) host.add_window(w);
  for (const auto& [c, w] : windows) loader.place(*c, w);
  host.connect();

  // A stable sort keeps warnings on the same line in the order they arose, the parser's before the
  // loader's.
  std::stable_sort(out.warnings.begin(), out.warnings.end(), [&](const std::string& a, const std::string& b) {
    return line_of(a, path.size()) < line_of(b, path.size());
  });
  host.add_panel_warnings(out.warnings);
  return out;
}

}  // namespace bench

namespace bench {

namespace {

std::string vcockpit_names(const Host& host) {
  std::string names;
  for (const PanelWindow& w : host.windows()) {
    if (w.vcockpit.empty()) continue;
    names += (names.empty() ? "" : ", ") + w.vcockpit + (w.texture.empty() ? "" : " (" + w.texture + ")");
  }
  return names;
}

}  // namespace

int vcockpit_ident(const Host& host, const std::string& name) {
  // Dropping one leading "$" from both sides lets "VC01" match the texture "$VC01"; section names
  // are compared as they stand.
  const auto bare = [](std::string_view t) { return t.starts_with('$') ? t.substr(1) : t; };
  for (const PanelWindow& w : host.windows()) {
    if (w.vcockpit.empty()) continue;
    if (same_name(name, w.vcockpit) || (!w.texture.empty() && same_name(bare(name), bare(w.texture)))) return w.ident;
  }
  const std::string names = vcockpit_names(host);
  throw RunError("no virtual-cockpit panel " + quote_word(name) +
                 (names.empty() ? std::string(": the panel has none") : ": the panel has " + names));
}

int first_window(const Host& host, const std::string& panel) {
  for (const PanelWindow& w : host.windows()) {
    if (w.vcockpit.empty()) return w.ident;
  }
  const std::string names = vcockpit_names(host);
  // The loop returns at any ordinary window, so no virtual-cockpit names here means that the host
  // has no windows at all.
  if (names.empty()) throw RunError(panel + ": the panel declares no window");
  throw RunError(panel + ": the panel has no window, only virtual-cockpit panels (" + names +
                 "): draw one with --vcockpit NAME");
}

}  // namespace bench
