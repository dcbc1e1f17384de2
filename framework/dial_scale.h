// A dial's scale, written once for the needle and for the face behind it.
//
// The points are the needle's nonlinearity table (a position on the face
// and the value the needle shows there); the rest says what the face prints
// along them: graduations, numbers and coloured arcs, all in the table's
// values.  The module builds its table from the points with
// nonlinearity_table(); the art generator draws the face from the whole
// description, placing each mark where the host would point the needle for
// that value, so a needle at a value points at its number.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "framework/records.h"

namespace gauge {

struct ScalePoint {
  std::int32_t x, y;  // on the face, in background pixels
  double value;
};

enum class ArcColour : std::uint8_t { kWhite, kGreen, kYellow, kRed };

struct ScaleArc {
  double from, to;
  ArcColour colour;
};

// Where a value puts the needle: through its table's points, or, for a
// needle without a table, by a rotation its routine returns
// (rotation_at_zero + value * degrees_per_unit, clockwise from the needle as
// drawn, which points at drawn_at degrees clockwise from pointing right).
struct DialScale {
  std::int32_t pivot_x, pivot_y;        // the needle's pivot on the face
  std::span<const ScalePoint> points;   // the needle's table, in order; empty for a turned needle
  double first, last;                   // graduations run from first to last
  double minor_step, major_step;        // graduation spacing; 0 for none
  double number_step;                   // a number every this much; 0 for none
  double number_divisor = 1.0;          // the number printed is (value - offset) / divisor
  double number_offset = 0.0;           // 460 for degrees Rankine marked in Fahrenheit
  std::span<const ScaleArc> arcs = {};  // coloured bands under the graduations
  const char* label = "";               // printed below the pivot: "KNOTS"
  double rotation_at_zero = 0.0, degrees_per_unit = 0.0, drawn_at = -90.0;
  bool unsigned_numbers = false;        // print 5 for -5 (a vertical speed's descent side)
};

// The number printed at a value of the scale.
constexpr double printed_number(const DialScale& scale, double value) {
  const double shown = (value - scale.number_offset) / scale.number_divisor;
  return scale.unsigned_numbers && shown < 0 ? -shown : shown;
}

// A turned needle's rotation for a value: what its routine returns.
constexpr double needle_rotation(const DialScale& scale, double value) {
  return scale.rotation_at_zero + value * scale.degrees_per_unit;
}

// A numbered drum or ring turned as a sprite: the sprite's angle for a
// value is (value - centre_value) x degrees_per_unit, which brings that
// value's number to the window lying window_angle degrees clockwise from
// pointing right of the drum's centre, window_distance pixels out.  The
// gauge's routine and angle scale and the drum's drawing both come from it.
struct DrumScale {
  double centre_value;      // at the window with the drum unturned
  double degrees_per_unit;  // the sprite's angle scale
  double window_angle;      // degrees clockwise from pointing right
  double window_distance;   // pixels from the drum's centre
  double first, last;       // the numbers printed round the drum
  double label_step, tick_step;
  int decimals = 0;
};

// The needle's nonlinearity table: one entry per scale point, in order.
template <std::size_t N>
constexpr std::array<Nonlinearity, N> nonlinearity_table(std::span<const ScalePoint, N> points) {
  std::array<Nonlinearity, N> table{};
  for (std::size_t i = 0; i < N; ++i) {
    table[i].x = points[i].x;
    table[i].y = points[i].y;
    table[i].value = points[i].value;
  }
  return table;
}
template <std::size_t N>
constexpr std::array<Nonlinearity, N> nonlinearity_table(const ScalePoint (&points)[N]) {
  return nonlinearity_table(std::span<const ScalePoint, N>(points));
}

}  // namespace gauge
