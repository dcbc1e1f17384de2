// The turn coordinator: its face, drawn from the scale the aircraft
// symbol's table comes from, the symbol itself, and the inclinometer's
// glass tube and ball.
//
// The symbol is a needle: the host turns it from pointing right to where the
// table puts it, so the bitmap has the symbol's fin toward its right edge
// and its wings along its height.  Upright (value 0) the fin points up and
// the wing tips lie level either side of the pivot; at any value the wing
// tips lie a quarter turn either side of where the table points the fin.
// The face's marks are put there: level marks for 0, and the standard-rate
// marks L and R for the scale's ends, where the lowered wing tip comes to
// rest.

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/needle_angle.h"
#include "tools/art/families.h"

namespace art {

namespace {

constexpr double kRadiansPerDegree = kPi / 180.0;
constexpr Colour kFluid{0.86, 0.87, 0.80};
constexpr Colour kBall{0.10, 0.10, 0.11};

// The scale's points as the symbol's table.
std::vector<gauge::Nonlinearity> table_of(const gauge::DialScale& s) {
  std::vector<gauge::Nonlinearity> table;
  for (const gauge::ScalePoint& p : s.points) table.push_back(gauge::Nonlinearity{p.x, p.y, p.value, 0, 0});
  return table;
}

// The direction of a wing tip, in degrees clockwise from pointing right:
// `side` -1 the left wing, +1 the right.
double wing_tip(const std::vector<gauge::Nonlinearity>& table, const gauge::DialScale& s, double value, int side) {
  const double fin = gauge::needle_turn(table.data(), static_cast<std::uint32_t>(table.size()), value, s.pivot_x,
                                        s.pivot_y);
  return fin + side * 90.0;
}

// The tube's middle line: where the ball's centre runs, and on past its
// ends to the tube's ends.
double tube_middle(const Inclinometer& t, double dx) {
  if (t.travel <= 0) return t.rest_y;
  const double q = dx / t.travel;
  return t.rest_y - t.rise * q * q;
}

double tube_reach(const Inclinometer& t) { return t.travel + t.ball / 2.0 + 2.0; }
double tube_half_height(const Inclinometer& t) { return t.ball / 2.0 + 1.5; }

// The tube's outline: along its top from left to right, round its right end,
// back along its bottom and round its left end.
void tube_path(cairo_t* cr, const Inclinometer& t) {
  const double reach = tube_reach(t), half = tube_half_height(t);
  constexpr int kSteps = 32;
  cairo_new_path(cr);
  for (int i = 0; i <= kSteps; ++i) {
    const double dx = -reach + 2 * reach * i / kSteps;
    cairo_line_to(cr, t.rest_x + dx, tube_middle(t, dx) - half);
  }
  cairo_arc(cr, t.rest_x + reach, tube_middle(t, reach), half, -kPi / 2, kPi / 2);
  for (int i = kSteps; i >= 0; --i) {
    const double dx = -reach + 2 * reach * i / kSteps;
    cairo_line_to(cr, t.rest_x + dx, tube_middle(t, dx) + half);
  }
  cairo_arc(cr, t.rest_x - reach, tube_middle(t, -reach), half, kPi / 2, 3 * kPi / 2);
  cairo_close_path(cr);
}

}  // namespace

void draw_turn_face(const Canvas& c, const Drawing& d) {
  const gauge::DialScale& s = *d.scale;
  const std::vector<gauge::Nonlinearity> table = table_of(s);
  const double cx = s.pivot_x, cy = s.pivot_y;
  const double face = std::max(2.0, std::min({cx, cy, c.width - cx, c.height - cy}) - 1.0);
  cairo_t* cr = c.cr;

  round_dial_face(c, cx, cy, face, kDay);  // this face has no lit variant

  // Wing-tip marks: the left wing's for values up to 0, the right wing's
  // from 0 up.
  set(cr, kInk);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_width(cr, std::max(2.0, face * 0.045));
  const auto radial = [&](double degrees, double from, double to) {
    const double a = degrees * kRadiansPerDegree;
    cairo_move_to(cr, cx + from * std::cos(a), cy + from * std::sin(a));
    cairo_line_to(cr, cx + to * std::cos(a), cy + to * std::sin(a));
    cairo_stroke(cr);
  };
  if (s.major_step > 0) {
    const int count = static_cast<int>(std::floor((s.last - s.first) / s.major_step + 1e-6));
    for (int i = 0; i <= std::min(count, 100); ++i) {
      const double v = s.first + i * s.major_step;
      if (v <= 1e-9) radial(wing_tip(table, s, v, -1), face * 0.78, face * 0.95);
      if (v >= -1e-9) radial(wing_tip(table, s, v, +1), face * 0.78, face * 0.95);
    }
  }
  // L and R between the level marks and the standard-rate marks.
  const double letter = std::max(5.0, face * 0.16);
  const auto letter_at = [&](const char* text, double degrees) {
    const double a = degrees * kRadiansPerDegree;
    centred_text(cr, text, cx + face * 0.84 * std::cos(a), cy + face * 0.84 * std::sin(a), letter, face * 0.2);
  };
  letter_at("L", (wing_tip(table, s, 0, -1) + wing_tip(table, s, s.first, -1)) / 2);
  letter_at("R", (wing_tip(table, s, 0, +1) + wing_tip(table, s, s.last, +1)) / 2);

  // The inclinometer's fluid, behind the ball and its glass.
  const Inclinometer& t = d.inclinometer;
  if (t.ball > 0) {
    set(cr, kFluid);
    tube_path(cr, t);
    cairo_fill(cr);
  }

  // Texts: the instrument's name above the symbol, the rate and the supply
  // below the tube.
  set(cr, kInk);
  const double below = t.ball > 0 ? t.rest_y + tube_half_height(t) : cy + face * 0.4;
  centred_text(cr, "TURN COORDINATOR", cx, cy - face * 0.62, std::max(5.0, face * 0.09), face * 0.9);
  centred_text(cr, "2 MIN", cx, below + face * 0.12, std::max(5.0, face * 0.11), face * 0.5);
  centred_text(cr, s.label, cx, below + face * 0.27, std::max(5.0, face * 0.09), face * 0.7);
}

// Wings along the bitmap's height through the pivot, a round body on it and
// the fin toward the right edge; the rest on the colour key.
void draw_turn_symbol(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  const double px = d.pivot_x, py = d.pivot_y;
  const double span = std::max(1.0, std::min(py, c.height - py) - 1.0);
  const double thick = std::clamp(c.width * 0.16, 2.0, 5.0);
  set(cr, kNeedleWhite);
  // Wings, tapering toward the tips.
  cairo_new_path(cr);
  cairo_move_to(cr, px - thick / 2, py - span);
  cairo_line_to(cr, px + thick / 2, py - span);
  cairo_line_to(cr, px + thick * 0.8, py);
  cairo_line_to(cr, px + thick / 2, py + span);
  cairo_line_to(cr, px - thick / 2, py + span);
  cairo_line_to(cr, px - thick * 0.8, py);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The fin, to the right edge.
  const double fin = std::max(1.0, c.width - px - 1.0);
  cairo_rectangle(cr, px, py - thick * 0.4, fin, thick * 0.8);
  cairo_fill(cr);
  // The body, and a dark centre on it.
  const double body = std::clamp(std::min(px, c.width - px) - 1.0, 1.5, span * 0.2);
  cairo_arc(cr, px, py, body, 0, 2 * kPi);
  cairo_fill(cr);
  disc(cr, px, py, std::max(1.0, body * 0.35), kMetalDark);
}

// The glass's outline and the two wires the ball centres between, over the
// ball; everything else on the colour key.
void draw_inclinometer_tube(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  const Inclinometer& t = d.inclinometer;
  if (t.ball <= 0) return;
  set(cr, kMetal);
  cairo_set_line_width(cr, 1.5);
  tube_path(cr, t);
  cairo_stroke(cr);
  set(cr, kMetalDark);
  cairo_set_line_width(cr, 1.5);
  const double half = tube_half_height(t);
  for (const int side : {-1, 1}) {
    const double x = t.rest_x + side * (t.ball / 2.0 + 1.0);
    cairo_move_to(cr, x, t.rest_y - half);
    cairo_line_to(cr, x, t.rest_y + half);
    cairo_stroke(cr);
  }
}

// A dark ball in the middle of its bitmap with a glint at its upper left.
void draw_inclinometer_ball(const Canvas& c, const Drawing&) {
  cairo_t* cr = c.cr;
  const double cx = c.width / 2, cy = c.height / 2, r = std::max(1.0, std::min(cx, cy) - 0.5);
  disc(cr, cx, cy, r, kBall);
  disc(cr, cx - r * 0.35, cy - r * 0.35, std::max(1.0, r * 0.22), kMetal);
}

}  // namespace art
