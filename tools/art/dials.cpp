// Dial faces, drawn from the scale their needle's table comes from, and the
// needles themselves.
//
// Every mark is put where the host points the needle for that value
// (gauge::needle_turn over the scale's points about its pivot, or the
// rotation a needle without a table is turned by), so the graduations,
// numbers and arcs sit under a needle showing them.  The points give only
// the direction: the marks run on a ring sized to the face.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "framework/needle_angle.h"
#include "tools/art/families.h"
#include "tools/art/scale_ring.h"

namespace art {

namespace {

// A round dial's ring: arcs outside the graduations, numbers inside.
constexpr RingStyle kDialRing{.arc_radius = 0.90, .arc_width = 0.06, .white_arc_radius = 0.83,
                              .major_inner = 0.80, .minor_inner = 0.88,
                              .number_radius = 0.62, .number_size = 0.18, .number_room = 0.5,
                              .skip_crowded_numbers = false};

}  // namespace

void draw_dial(const Canvas& c, const Drawing& d) {
  const gauge::DialScale& s = *d.scale;
  const double cx = s.pivot_x, cy = s.pivot_y;
  const double face = std::max(2.0, std::min({cx, cy, c.width - cx, c.height - cy}) - 1.0);
  const ScaleRing ring(s, face * 0.94);
  cairo_t* cr = c.cr;

  round_dial_face(c, cx, cy, face, d.light);

  draw_arcs(cr, ring, kDialRing);
  draw_graduations(cr, ring, d.light, kDialRing);
  draw_numbers(cr, ring, d.light, kDialRing);
  set(cr, ink(d.light));
  centred_text(cr, s.label, cx, cy + ring.radius * 0.38, std::max(5.0, ring.radius * 0.13), ring.radius * 0.9);
}

// A pointer from the pivot to the bitmap's farthest edge, with a short tail
// and a hub; pure black around it lets the dial show through.  The pivot is
// the point the host turns the bitmap about, so the pointer's axis runs
// through it exactly.
void draw_needle(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  const double px = d.pivot_x, py = d.pivot_y;
  if (d.on) {  // a course pointer's cover (art_vocabulary.h), the pointer drawn up
    set(cr, kDialBlack);
    const double from = (62 - 90) * kPi / 180, to = (130 - 90) * kPi / 180;
    cairo_new_path(cr);
    cairo_arc(cr, px, py, 45, from, to);
    cairo_arc_negative(cr, px, py, 14, to, from);
    cairo_close_path(cr);
    // Hard edges: a soft one would blend with the colour key into a seam
    // darker than the face.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_fill(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  }
  struct Way {
    double reach, behind, dx, dy, side;  // side: room across the pointer
  };
  const double across_x = std::min(py, c.height - py), across_y = std::min(px, c.width - px);
  // Where two edges are as far, up wins, then right.
  const Way ways[] = {{py, c.height - py, 0, -1, across_y},
                      {c.width - px, px, 1, 0, across_x},
                      {px, c.width - px, -1, 0, across_x},
                      {c.height - py, py, 0, 1, across_y}};
  const Way way = *std::max_element(std::begin(ways), std::end(ways),
                                    [](const Way& a, const Way& b) { return a.reach < b.reach; });
  const double length = std::max(1.0, way.reach - 0.5);
  const double half = std::clamp(std::min(way.side - 0.5, length / 14), 0.75, 6.0);
  const double tail = std::clamp(way.behind - 0.5, 0.0, length * 0.18);
  // Along (dx, dy), across (-dy, dx).
  const auto at = [&](double along, double side) {
    cairo_line_to(cr, px + along * way.dx - side * way.dy, py + along * way.dy + side * way.dx);
  };
  set(cr, d.light == Light::kLit ? kInkLit : kNeedleWhite);
  cairo_new_path(cr);
  at(-tail, half * 0.8);
  at(length * 0.85, half * 0.6);
  at(length, 0);
  at(length * 0.85, -half * 0.6);
  at(-tail, -half * 0.8);
  cairo_close_path(cr);
  cairo_fill(cr);
  disc(cr, px, py, std::max(1.0, half * 1.3), kMetalDark);
}

// A bar the whole size of its bitmap, for deviation needles that slide; or
// (`on`) a course deviation bar standing in the middle of a card-sized
// bitmap, the rest keyed out.
void draw_bar(const Canvas& c, const Drawing& d) {
  if (!d.on) {
    fill(c, d.light == Light::kLit ? kInkLit : kNeedleWhite);
    return;
  }
  set(c.cr, d.light == Light::kLit ? kInkLit : kNeedleWhite);
  const double width = std::max(2.0, c.width / 40), length = c.height * 0.6;
  cairo_rectangle(c.cr, (c.width - width) / 2, (c.height - length) / 2, width, length);
  cairo_fill(c.cr);
}

// The face behind a card or pointers: a dark dial in a grey panel, a lubber
// triangle at the top and the instrument's label below the middle.
void draw_instrument(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  const double cx = c.width / 2, cy = c.height / 2, r = std::min(cx, cy) - 1;
  fill(c, d.light == Light::kLit ? kPanelGreyLit : kPanelGrey);
  disc(cr, cx, cy, r * 0.97, d.light == Light::kLit ? kDialBlackLit : kDialBlack);
  set(cr, Colour{1.0, 0.55, 0.12});
  cairo_move_to(cr, cx, cy - r * 0.97);
  cairo_line_to(cr, cx - r * 0.05, cy - r * 0.85);
  cairo_line_to(cr, cx + r * 0.05, cy - r * 0.85);
  cairo_close_path(cr);
  cairo_fill(cr);
  set(cr, ink(d.light));
  // The legend low in the middle, clear of a course card's ring.
  centred_text(cr, d.text, cx, cy + r * 0.42, std::max(5.0, r * 0.1), r * 0.62);
}

// A metal ring with four screws; inside it (at 0.95 of its radius, or the
// radius the drawing gives), the colour key lets the instrument show.  A
// course bezel's index stands on the ring at the top, its tip on the
// opening.
void draw_bezel(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  const double cx = c.width / 2, cy = c.height / 2, r = std::min(cx, cy);
  const double opening = d.pitch > 0 ? std::min(double(d.pitch), r * 0.95) : r * 0.95;
  fill(c, kMetalDark);
  disc(cr, cx, cy, r * 0.99, kBezel);
  disc(cr, cx, cy, opening, kKey);
  if (d.on) {
    set(cr, Colour{1.0, 0.55, 0.12});
    cairo_move_to(cr, cx, cy - opening + 1);
    cairo_line_to(cr, cx - r * 0.05, cy - r * 0.97);
    cairo_line_to(cr, cx + r * 0.05, cy - r * 0.97);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  set(cr, kMetal);
  for (const double sx : {-1.0, 1.0})
    for (const double sy : {-1.0, 1.0}) {
      cairo_arc(cr, cx + sx * r * 0.85, cy + sy * r * 0.85, std::max(1.5, r * 0.04), 0, 2 * kPi);
      cairo_fill(cr);
    }
}

}  // namespace art
