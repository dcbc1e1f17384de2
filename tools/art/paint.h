// What the drawing families share: the colours of the panel, a canvas the
// size of the bitmap, and text placed and shrunk to fit.
#pragma once

#include <cairo.h>

#include <string>

#include "framework/art_vocabulary.h"

namespace art {

inline constexpr double kPi = 3.14159265358979323846;

struct Colour {
  double r, g, b;
};

// Pure black is the colour key: the host shows what lies behind it.
inline constexpr Colour kKey{0.0, 0.0, 0.0};
inline constexpr Colour kPanelGrey{0.16, 0.16, 0.17};
inline constexpr Colour kPanelGreyLit{0.30, 0.24, 0.16};
inline constexpr Colour kBezel{0.40, 0.40, 0.42};
inline constexpr Colour kDialBlack{0.06, 0.06, 0.07};
inline constexpr Colour kDialBlackLit{0.12, 0.09, 0.06};
inline constexpr Colour kInk{0.92, 0.92, 0.90};
inline constexpr Colour kInkLit{1.0, 0.80, 0.45};
inline constexpr Colour kMetal{0.62, 0.62, 0.64};
inline constexpr Colour kMetalDark{0.30, 0.30, 0.32};
inline constexpr Colour kDisplayAmber{1.0, 0.55, 0.12};
// The yellow of the radios' and the DME's digits (text colour 0x00C8C8).
inline constexpr Colour kDisplayDigits{0.784, 0.784, 0.0};
inline constexpr Colour kNeedleWhite{1.0, 1.0, 1.0};

// The panel's ink: white by day, warm under the panel lights.
constexpr Colour ink(Light light) { return light == Light::kLit ? kInkLit : kInk; }

struct Canvas {
  cairo_t* cr;
  double width, height;
};

void set(cairo_t* cr, Colour c);

enum class Font { kLabel, kDigits };

// Text centred at (cx, cy), shrunk from `size` until it fits max_width.
void centred_text(cairo_t* cr, const std::string& text, double cx, double cy, double size, double max_width,
                  Font font = Font::kLabel);

// Canvas size filled with one colour.
void fill(const Canvas& c, Colour colour);

// A filled circle of one colour about (cx, cy).
void disc(cairo_t* cr, double cx, double cy, double r, Colour colour);

// A wheel seen edge on, over the whole canvas: dark at both ends and lit in
// the middle, along x or along y.
void wheel_drum(const Canvas& c, bool along_x, Colour ends, Colour middle);

// A round dial's ground: the canvas in panel grey, a bezel ring of radius
// `face` about (cx, cy) and the black face inside it (at 0.97 of the
// radius), in their lit colours for a lit face.
void round_dial_face(const Canvas& c, double cx, double cy, double face, Light light);

}  // namespace art
