// An attitude indicator's miniature aircraft as it stands in front of the
// horizon card: its wings level with the card's centre, so that in level
// flight (and with the aircraft's height unset) they lie on the horizon,
// and the stand that carries it rising from the bottom of the window.

#include <algorithm>

#include "tools/art/families.h"

namespace art {

namespace {
constexpr Colour kSymbol{1.0, 0.55, 0.12};
constexpr Colour kStand{0.36, 0.36, 0.38};
}  // namespace

void draw_miniature_aircraft(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  const double wx = d.pivot_x, wy = d.pivot_y;
  const double thick = std::clamp(c.height * 0.08, 2.0, 4.0);
  const double span = std::min(wx, c.width - wx) - 1.0;

  // The stand: narrow under the centre, wider at its foot.
  set(cr, kStand);
  cairo_move_to(cr, wx - thick * 0.6, wy);
  cairo_line_to(cr, wx + thick * 0.6, wy);
  cairo_line_to(cr, wx + span * 0.35, c.height);
  cairo_line_to(cr, wx - span * 0.35, c.height);
  cairo_close_path(cr);
  cairo_fill(cr);

  // Wings either side of a gap, and the centre dot.
  set(cr, kSymbol);
  cairo_rectangle(cr, wx - span, wy - thick / 2, span * 0.62, thick);
  cairo_rectangle(cr, wx + span * 0.38, wy - thick / 2, span * 0.62, thick);
  cairo_fill(cr);
  cairo_arc(cr, wx, wy, thick * 0.9, 0, 2 * kPi);
  cairo_fill(cr);
}

}  // namespace art
