// Plates composed of drawings in boxes (clock faces, placards, quadrants,
// flap and trim scales), with what they carry: labels, recesses, markers,
// lever knobs and trim wheels.

#include <algorithm>
#include <cmath>

#include "tools/art/families.h"

namespace art {

namespace {

constexpr Colour kRecessBlack{0.05, 0.05, 0.06};  // dark, but not the colour key
constexpr Colour kOutline{0.10, 0.10, 0.11};
constexpr Colour kRidge{0.08, 0.08, 0.09};

struct Knob {
  Colour body, shine;
};

Knob knob_colours(LeverKnob knob) {
  switch (knob) {
    case LeverKnob::kPropeller: return {{0.10, 0.22, 0.70}, {0.45, 0.60, 1.00}};
    case LeverKnob::kMixture: return {{0.72, 0.08, 0.06}, {1.00, 0.45, 0.40}};
    case LeverKnob::kThrottle: break;
  }
  return {{0.09, 0.09, 0.10}, {0.45, 0.45, 0.48}};  // black, lifted off the colour key
}

void rounded_rectangle(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

}  // namespace

// The drawing alone, on a canvas the size of its box at the box's place;
// nothing outside the box is touched.
void draw_in_box(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  Drawing inner = d;
  inner.box = {};
  cairo_save(cr);
  cairo_translate(cr, d.box.x, d.box.y);
  cairo_rectangle(cr, 0, 0, d.box.width, d.box.height);
  cairo_clip(cr);
  draw(Canvas{cr, static_cast<double>(d.box.width), static_cast<double>(d.box.height)}, inner);
  cairo_restore(cr);
}

// A panel's plate and border, then each part in its box, in order.
void draw_plate(const Canvas& c, const Drawing& d) {
  draw_panel(c, panel("", d.light));
  for (int i = 0; i < d.part_count; ++i) draw(c, d.parts[i]);
}

// Text as large as its box allows.
void draw_label(const Canvas& c, const Drawing& d) {
  set(c.cr, ink(d.light));
  centred_text(c.cr, d.text, c.width / 2, c.height / 2, c.height * 0.9, c.width);
}

// Near-black glass or slot with a thin grey rim.
void draw_recess(const Canvas& c, const Drawing&) {
  cairo_t* cr = c.cr;
  fill(c, kRecessBlack);
  set(cr, kMetalDark);
  cairo_set_line_width(cr, 1.0);
  cairo_rectangle(cr, 0.5, 0.5, c.width - 1, c.height - 1);
  cairo_stroke(cr);
}

// A white triangle filling the bitmap, its tip in the middle of the side it
// points to, outlined so it shows on light and dark alike.
void draw_marker(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  const double w = c.width, h = c.height;
  switch (static_cast<Pointing>(d.position)) {
    case Pointing::kLeft:
      cairo_move_to(cr, 0, h / 2);
      cairo_line_to(cr, w, 0);
      cairo_line_to(cr, w, h);
      break;
    case Pointing::kRight:
      cairo_move_to(cr, w, h / 2);
      cairo_line_to(cr, 0, 0);
      cairo_line_to(cr, 0, h);
      break;
    case Pointing::kUp:
      cairo_move_to(cr, w / 2, 0);
      cairo_line_to(cr, w, h);
      cairo_line_to(cr, 0, h);
      break;
    case Pointing::kDown:
      cairo_move_to(cr, w / 2, h);
      cairo_line_to(cr, w, 0);
      cairo_line_to(cr, 0, 0);
      break;
  }
  cairo_close_path(cr);
  set(cr, kNeedleWhite);
  cairo_fill_preserve(cr);
  set(cr, kOutline);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

// The lever's knob across the top of the bitmap and its shaft down the
// middle to the bottom edge; the slider lifts the whole lever.  Throttle
// black and plain, propeller blue and fluted, mixture red and ridged.
void draw_lever(const Canvas& c, const Drawing& d) {
  cairo_t* cr = c.cr;
  const LeverKnob which = static_cast<LeverKnob>(d.position);
  const Knob k = knob_colours(which);
  const double cx = c.width / 2, shaft = std::max(4.0, c.width / 9);
  const double head_w = c.width * 0.82, head_h = std::min(18.0, c.height * 0.32);
  const double head_x = cx - head_w / 2, head_y = 1.0;

  set(cr, kMetalDark);
  cairo_rectangle(cr, cx - shaft / 2, head_y + head_h - 2, shaft, c.height);
  cairo_fill(cr);
  set(cr, kMetal);
  cairo_rectangle(cr, cx - shaft / 2 + 1, head_y + head_h - 2, shaft / 2 - 1, c.height);
  cairo_fill(cr);

  rounded_rectangle(cr, head_x, head_y, head_w, head_h, which == LeverKnob::kThrottle ? 3 : head_h / 2);
  cairo_pattern_t* body = cairo_pattern_create_linear(0, head_y, 0, head_y + head_h);
  cairo_pattern_add_color_stop_rgb(body, 0.0, k.shine.r, k.shine.g, k.shine.b);
  cairo_pattern_add_color_stop_rgb(body, 0.45, k.body.r, k.body.g, k.body.b);
  cairo_pattern_add_color_stop_rgb(body, 1.0, k.body.r * 0.7, k.body.g * 0.7, k.body.b * 0.7);
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  set(cr, which == LeverKnob::kThrottle ? kMetal : kOutline);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);

  set(cr, Colour{k.body.r * 0.5, k.body.g * 0.5, k.body.b * 0.5});
  cairo_set_line_width(cr, 1.0);
  if (which == LeverKnob::kPropeller) {  // flutes across the knob
    for (double x = head_x + 5; x < head_x + head_w - 4; x += 4) {
      cairo_move_to(cr, x + 0.5, head_y + 3);
      cairo_line_to(cr, x + 0.5, head_y + head_h - 3);
    }
    cairo_stroke(cr);
  } else if (which == LeverKnob::kMixture) {  // ridges along it
    for (double y = head_y + 4; y < head_y + head_h - 3; y += 3) {
      cairo_move_to(cr, head_x + 4, y + 0.5);
      cairo_line_to(cr, head_x + head_w - 4, y + 0.5);
    }
    cairo_stroke(cr);
  }
}

// A wheel seen edge on: it turns along the box's longer side, lit in the
// middle and dark toward the ends, its ridges across it one ridge apart.
// Each step moves them a fifth of a ridge toward the far end; the fifth
// step is the first again.
void draw_trim_wheel(const Canvas& c, const Drawing& d) {
  constexpr double kRidgePitch = 10.0;
  constexpr int kSteps = 5;
  cairo_t* cr = c.cr;
  const bool along_x = c.width > c.height;
  const double length = along_x ? c.width : c.height, across = along_x ? c.height : c.width;
  wheel_drum(c, along_x, Colour{0.14, 0.14, 0.15}, Colour{0.60, 0.60, 0.62});

  set(cr, kRidge);
  cairo_set_line_width(cr, 2.0);
  const int step = ((d.position % kSteps) + kSteps) % kSteps;
  for (double at = 1 + step * kRidgePitch / kSteps; at < length; at += kRidgePitch) {
    if (along_x) {
      cairo_move_to(cr, at, 1);
      cairo_line_to(cr, at, across - 1);
    } else {
      cairo_move_to(cr, 1, at);
      cairo_line_to(cr, across - 1, at);
    }
  }
  cairo_stroke(cr);
}

}  // namespace art
