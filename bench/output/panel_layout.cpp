/*
 * Relates panel window pixels to gauge pixels. placed_size gives the box that both the window's
 * extent and the pointer's hit test use, so pictures and clicks agree; gauge_point finds the
 * topmost box under a point and leaves the scaling to gauge_point_on.
 */
#include "bench/output/panel_layout.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "bench/host/host.h"

namespace bench {

namespace {
constexpr int kLargestSide = 8192;
}  // namespace

std::pair<int, int> placed_size(const Placement& p) {
  const auto [bg_w, bg_h] = p.background;
  if (p.width <= 0 || bg_w <= 0) return {bg_w, bg_h};
  // A 200 x 100 background placed 50 wide gets the height 50 * 100 / 200 = 25; a very flat one
  // could round to 0, hence the floor of 1 below.
  const int h = p.height > 0 ? p.height : static_cast<int>(std::lround(double(p.width) * bg_h / bg_w));
  return {p.width, std::max(h, 1)};
}

std::pair<int, int> window_size(Host& host, int ident) {
  int width = 0, height = 0;
  if (const PanelWindow* w = host.window(ident)) std::tie(width, height) = std::pair(w->width, w->height);
  // A side the panel does not give: the extent of the gauges and
  // placeholders on the window.
  int extent_w = 0, extent_h = 0;
  if (width <= 0 || height <= 0) {
    for (std::size_t i = 0; i < host.placement_count(); ++i) {
      const Placement& p = host.placement(static_cast<int>(i));
      if (p.removed || p.window != ident || !p.drawn) continue;
      const auto [w, h] = placed_size(p);
      extent_w = std::max(extent_w, p.x + w);
      extent_h = std::max(extent_h, p.y + h);
    }
    for (const Placeholder& p : host.placeholders()) {
      if (p.window != ident) continue;
      extent_w = std::max(extent_w, p.x + p.width);
      extent_h = std::max(extent_h, p.y + p.height);
    }
  }
  if (width <= 0) width = extent_w;
  if (height <= 0) height = extent_h;
  return {std::clamp(width, 1, kLargestSide), std::clamp(height, 1, kLargestSide)};
}

GaugePoint gauge_point_on(Host& host, int placement, int x, int y) {
  const Placement& p = host.placement(placement);
  const auto [w, h] = placed_size(p);
  const auto [bg_w, bg_h] = p.background;
  // The window pixel's centre, scaled back into the background's pixels.
  const auto to_gauge = [](int at, int origin, int placed, int background) {
    if (placed <= 0 || background <= 0) return at - origin;
    // A 100 pixel background placed 50 wide at 10: window pixel 12 gives 2.5 * 100 / 50 = 5. floor
    // matters left of the origin, where a drag may end: -0.25 must become -1, while a bare cast
    // would give 0, a pixel on the gauge.
    return static_cast<int>(std::floor((at - origin + 0.5) * background / placed));
  };
  return {placement, to_gauge(x, p.x, w, bg_w), to_gauge(y, p.y, h, bg_h)};
}

std::optional<GaugePoint> gauge_point(Host& host, int window, int x, int y) {
  if (!host.window_visible(window)) return std::nullopt;
  // Backwards, because later placements are drawn over earlier ones. The unsigned index is tested
  // before it is lowered, so the loop ends after 0.
  for (std::size_t i = host.placement_count(); i-- > 0;) {
    const Placement& p = host.placement(static_cast<int>(i));
    if (p.removed || p.window != window || p.header == nullptr || !p.drawn) continue;
    const auto [w, h] = placed_size(p);
    if (x >= p.x && y >= p.y && x < p.x + w && y < p.y + h) return gauge_point_on(host, static_cast<int>(i), x, y);
  }
  return std::nullopt;
}

}  // namespace bench
