// The magnetic compass: its card as a strip that scrolls behind a window,
// the housing behind the strip, and the window, open where the housing's
// edge and lubber line are to show over the strip.
//
// The strip moves through its travel (its width less the window's) from
// heading 360 at one end to 0 at the other, so the heading under the
// window's middle is the one at (window width / 2 + (360 - heading) x
// travel / 360) along the strip.  The card beyond both ends carries on
// round the compass, so the window is full at any heading.  As on the real
// card, seen from behind its north side, the headings fall to the right.

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/art/families.h"

namespace art {

namespace {

constexpr Colour kLubber{1.0, 0.55, 0.12};

// A heading's number on the card: the cardinal letters, else tens of
// degrees.
std::string card_number(int degrees) {
  const int h = ((degrees % 360) + 360) % 360;
  switch (h) {
    case 0: return "N";
    case 90: return "E";
    case 180: return "S";
    case 270: return "W";
  }
  return std::to_string(h / 10);
}

int lubber_x(double width) { return static_cast<int>(width / 2); }

// The housing's inside, 3 pixels in from its edge, in one colour and the
// lubber line down its middle in another.
void inside_and_lubber(const Canvas& c, Colour inside, Colour lubber) {
  cairo_t* cr = c.cr;
  set(cr, inside);
  cairo_rectangle(cr, 3, 3, c.width - 6, c.height - 6);
  cairo_fill(cr);
  set(cr, lubber);
  cairo_rectangle(cr, lubber_x(c.width) - 1, 0, 3, c.height);
  cairo_fill(cr);
}

}  // namespace

void draw_heading_strip(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  const double window = std::clamp<double>(d.pitch, 1.0, c.width);
  const double travel = std::max(1.0, c.width - window);
  const double per_degree = travel / 360.0;
  const auto x_of = [&](int heading) { return window / 2 + (360 - heading) * per_degree; };
  fill(c, kDialBlack);
  set(cr, ink(d.light));
  // Every heading whose place lies on the strip, multiples of 5.
  const int highest = 360 + static_cast<int>(std::ceil(window / 2 / per_degree / 5)) * 5;
  const int lowest = -static_cast<int>(std::ceil((c.width - window / 2 - travel) / per_degree / 5)) * 5;
  for (int h = highest; h >= lowest; h -= 5) {
    const double x = x_of(h);
    if (x < -1 || x > c.width + 1) continue;
    const bool thirty = h % 30 == 0, ten = h % 10 == 0;
    const double length = c.height * (thirty ? 0.34 : ten ? 0.24 : 0.15);
    cairo_set_line_width(cr, ten ? 1.5 : 1.0);
    cairo_move_to(cr, x, c.height);
    cairo_line_to(cr, x, c.height - length);
    cairo_stroke(cr);
  }
  const double size = c.height * 0.36;
  for (int h = highest - highest % 30; h >= lowest; h -= 30) {
    const double x = x_of(h);
    if (x < -size || x > c.width + size) continue;
    set(cr, card_number(h) == "N" ? kLubber : ink(d.light));
    centred_text(cr, card_number(h), x, c.height * 0.36, size, 30 * per_degree * 0.8);
  }
}

// A grey housing with a lighter edge and an orange lubber line down its
// middle.
void draw_compass_frame(const Canvas& c, const Drawing&) {
  fill(c, kBezel);
  inside_and_lubber(c, kPanelGrey, kLubber);
}

// Open (the colour key) at the housing's edge and its lubber line, opaque
// where the strip shows.
void draw_compass_window(const Canvas& c, const Drawing&) { inside_and_lubber(c, kNeedleWhite, kKey); }

}  // namespace art
