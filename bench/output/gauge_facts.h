// What the gauge reference says of a gauge that the module itself tells:
// read from its records and from running it alone on a bench of its own.
//
//   name, module, default width (the published millimetres) and height
//     (in the background's proportions), background pixels
//   clickable areas: each child rectangle's box, cursor, the help id at its
//     middle, whether it repeats while held or drags, the key event the
//     host sends for it or, for a mouse routine, the key events the gauge
//     sent when it was clicked (the areas clicked in list order, two panel
//     updates after each)
//   variables read: every token the gauge read while placed, updated,
//     clicked and updated again, in token order
//   pictures: alone at its background's size after 18 updates by day; at
//     night under the panel lights; after a click on its first clickable
//     area (where it has one)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/output/renderer.h"

namespace bench {

struct GaugeArea {
  std::int64_t x, y, w, h;
  std::int32_t cursor;
  std::uint32_t help;
  bool repeats, drags;
  std::uint32_t key_event;            // sent by the host; 0 for a mouse routine
  std::vector<std::uint32_t> events;  // a routine's, as seen when clicked
};

struct GaugePicture {
  std::string caption;
  Image image;
};

struct GaugeFacts {
  std::string module, name;
  int width_mm = 0, height_mm = 0;
  int width = 0, height = 0;  // background pixels
  std::vector<GaugeArea> areas;
  std::vector<std::uint32_t> variables;
  std::vector<GaugePicture> pictures;  // empty where `pictures` was false
};

// RunError naming the gauge when it cannot be placed.
GaugeFacts gauge_facts(const std::string& gauges_dir, const std::string& module, const std::string& gauge,
                       bool pictures);

// The names of the gauges `module` publishes, in its Linkage order, read on
// a bench of its own.
std::vector<std::string> published_gauges(const std::string& gauges_dir, const std::string& module);

// A cursor's name ("increase", "push", ...).
std::string cursor_name(std::int32_t cursor);

}  // namespace bench
