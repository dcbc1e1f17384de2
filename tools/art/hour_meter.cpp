// The hour meter's running indicator: a strip cut into cells like a digit
// wheel's, every cell carrying the same slanted bar, so that it looks the
// same at each cell and is seen to creep while the engine runs.

#include <algorithm>
#include <cmath>

#include "tools/art/families.h"

namespace art {

void draw_running_strip(const Canvas& c, const Drawing& d) {
  const double pitch = d.pitch > 0 ? d.pitch : c.height / 11.0;
  cairo_t* cr = c.cr;
  fill(c, Colour{0.05, 0.05, 0.05});
  set(cr, ink(d.light));
  const int cells = static_cast<int>(std::ceil(c.height / pitch));
  for (int i = 0; i < std::min(cells, 1000); ++i) {
    const double top = i * pitch;
    cairo_move_to(cr, 0, top + pitch * 0.55);
    cairo_line_to(cr, c.width, top + pitch * 0.15);
    cairo_line_to(cr, c.width, top + pitch * 0.45);
    cairo_line_to(cr, 0, top + pitch * 0.85);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

}  // namespace art
