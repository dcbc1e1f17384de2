// Where gauges lie on their panel window, in one place for the pictures and
// for the pointer: a placement covers its placed width and height (or its
// background's size) from its panel position, and draws its background's
// pixels scaled into that box.  A window is drawn at its declared size, or,
// declared without one, at the extent of its gauges.
#pragma once

#include <optional>
#include <utility>

namespace bench {

class Host;
struct Placement;

// The placement's size on the panel: its placed width and height (the
// height from the background's proportions when the panel gives none), or
// the background's size when it is placed without a width.
std::pair<int, int> placed_size(const Placement& p);

// The size of panel window `ident`'s picture, each side from 1 to 8192
// pixels.  The window must be one the panel declares.
std::pair<int, int> window_size(Host& host, int ident);

// A point of a panel window's picture on a gauge: the placement drawn on
// top there (the last one placed) and the gauge pixel under the window
// pixel's centre.  nullopt where no live placement covers the point.
struct GaugePoint {
  int placement = -1;
  int x = 0, y = 0;
};
std::optional<GaugePoint> gauge_point(Host& host, int window, int x, int y);

// The same mapping for a second point of one gesture (a drag's end):
// relative to the placement the gesture started on, wherever it lies.
GaugePoint gauge_point_on(Host& host, int placement, int x, int y);

}  // namespace bench
