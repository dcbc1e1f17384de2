// The digit drums of the ADF receiver and the transponder: a strip of the
// digits 0 to 9 and a repeated 0 scrolls behind a one-digit window, driven
// by a moving image whose y range is 0 to M (10, 100, 1000, 10000 for the
// units, tens, hundreds and thousands).
#pragma once

#include <cmath>

#include "framework/records.h"

namespace avionics {

// Drum position for a displayed number f on a drum of range m: f mod m
// rounded down to the drum's digit, rolling smoothly over the last unit of
// a fractional value.
inline double drum_position(double f, double m) {
  const double step = m / 10;
  const double r = std::fmod(f, m);
  const double low = std::floor(r / step) * step;
  const double high = std::ceil(r / step) * step;
  return high - r < 1 ? high + (low - high) * (high - r) : low;
}

// Sets or clears the lit flag on a display's four drums: `units` and the
// three reached by following the first entry of each drum's next-element
// list (units, tens, hundreds, thousands).
inline void light_drums(gauge::ElementHeader* units, bool lit) {
  gauge::ElementHeader* drum = units;
  for (int i = 0; i < 4 && drum != nullptr; ++i) {
    drum->image_flags = lit ? drum->image_flags | gauge::kLit : drum->image_flags & ~gauge::kLit;
    drum = drum->next ? drum->next[0] : nullptr;
  }
}

}  // namespace avionics
