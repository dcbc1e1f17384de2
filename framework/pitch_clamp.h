// The attitude indicators' pitch clamp: the horizon card moves with the
// pitch only so far, so that it stays inside the instrument's window.  Both
// attitude indicators (the avionics module's and the instrument panel's)
// read the pitch through it; each keeps its own pixels per degree.  Their
// rows also share the bank's sense and the miniature aircraft's scale.
#pragma once

#include "framework/abi.h"
#include "framework/records.h"

namespace gauge {

inline constexpr double kAttitudePitchLimit = 39;  // degrees either way

// What else both indicators' rows share: the ring and card turn against
// the bank; the miniature aircraft moves this many pixels per unit of its
// height setting, up being negative y.
inline constexpr double kAttitudeAgainstBank = -1;
inline constexpr double kMiniatureAircraftPixels = -0.14;

// The horizon card's y routine: the pitch held within the limit.
inline double GAUGE_CALL pitch_clamp(GaugeSprite* card) {
  const double pitch = card->source_y.value.f;
  if (pitch > kAttitudePitchLimit) return kAttitudePitchLimit;
  if (pitch < -kAttitudePitchLimit) return -kAttitudePitchLimit;
  return pitch;
}

}  // namespace gauge
