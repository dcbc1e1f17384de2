/*
 * Works out afresh at each step what the radios show from the aircraft's position and the tuned
 * frequencies. Receivers::step reads the settings through Variables, so a pinned frequency or
 * course counts as the tuned one. For the nav radios and the ADF the nearest station in range is
 * found first, and its distance and bearing then feed the rest. Bearings are worked out in true
 * degrees: variation is taken off where a radial becomes magnetic, and added where a localizer's
 * course is compared with them.
 */
#include "bench/sim/receivers.h"

#include <algorithm>
#include <cmath>

#include "framework/sim_units.h"
#include "navmath/encodings.h"
#include "navmath/geometry.h"

namespace bench {

namespace {

constexpr double kFeetPerNm = 6076.12;
constexpr double kNmPerDegree = navmath::NM_PER_RADIAN / navmath::DEG_PER_RADIAN;
constexpr double kFullDeviation = 127;
constexpr double kFullGlideslope = 120;
constexpr double kSlowestDmeSpeed = 1;  // knots: slower, no time

// A station seen from the aircraft: how far, and the course to it.
struct Sight {
  const Station* station = nullptr;
  double distance = 0;  // nm
  double bearing = 0;   // degrees true from the aircraft
};

// The point goes first and the aircraft second, which gives the bearing from the aircraft;
// magnetic_radial swaps the two to look from the station. The point is passed apart from the
// station so that glideslope can sight its own.
Sight sight(const Station& s, double lat, double lon, const AircraftState& a) {
  Sight v{&s};
  v.distance = navmath::gc_distance_radial(&v.bearing, lat, lon, a.latitude, a.longitude);
  return v;
}

// The nearest station of the kind on the frequency, within its range.
Sight received(const World& world, StationKind kind, double frequency, const AircraftState& a) {
  Sight best;
  for (const Station& s : world.stations()) {
    // The tolerance is in the frequency's own unit, MHz for nav and kHz for the ADF, and allows
    // for rounding in the decoded number.
    if (s.kind != kind || std::fabs(s.frequency - frequency) > 0.001) continue;
    const Sight v = sight(s, s.latitude, s.longitude, a);
    // At equal distance the station that comes first in the world's list stays.
    if (v.distance > s.range || (best.station && v.distance >= best.distance)) continue;
    best = v;
  }
  return best;
}

// Beyond full scale the needle stays at its stop: with 10 degrees for 127, an angle of 5 gives
// 63.5 and one of 15 gives 127.
double scaled(double degrees, double full_scale_degrees, double full_scale) {
  return std::clamp(degrees / full_scale_degrees * full_scale, -full_scale, full_scale);
}

// The magnetic radial of the station the aircraft is on.
double magnetic_radial(const Station& s, const AircraftState& a) {
  double true_radial;
  navmath::gc_distance_radial(&true_radial, a.latitude, a.longitude, s.latitude, s.longitude);
  return navmath::reduce_course(true_radial - s.variation);
}

// TO/FROM and deviation of a VOR radial against the selected course.
void vor_sensing(NavReceiver& r, double course) {
  // On radial 95 with course 90, off is 5: FROM, deviation -63.5. With course 270 the same place
  // gives off -175: TO, and folding off - 180 gives 5, so the deviation is +63.5.
  const double off = navmath::fold_angle(r.radial - course);  // the radial against the course
  if (std::fabs(off) < 90) {
    r.to_from = 2;
    r.deviation = scaled(-off, Receivers::kVorFullScale, kFullDeviation);
  } else {
    r.to_from = std::fabs(off) > 90 ? 1 : 0;
    r.deviation = scaled(navmath::fold_angle(off - 180), Receivers::kVorFullScale, kFullDeviation);
  }
}

void vor(NavReceiver& r, const Station& s, double course, const AircraftState& a) {
  r.radial = magnetic_radial(s, a);
  vor_sensing(r, course);
}

void localizer(NavReceiver& r, const Sight& v, const AircraftState& a) {
  const Station& s = *v.station;
  // Adding the variation makes the station's course a true one, comparable with the bearing in v.
  const double course = navmath::reduce_course(s.course + s.variation);
  const double off = navmath::fold_angle(v.bearing - course);
  // Folded about the antenna: the same side of the centreline in space
  // gives the same sign on both sides of it.
  const double angle = std::asin(std::sin(off / navmath::DEG_PER_RADIAN)) * navmath::DEG_PER_RADIAN;
  // An off of 2 degrees gives 101.6, and so does 178, which the folding turns into 2.
  r.deviation = scaled(angle, Receivers::kLocalizerFullScale, kFullDeviation);
  r.to_from = std::fabs(off) < 90 ? 1 : 2;
  r.radial = magnetic_radial(s, a);
}

void glideslope(NavReceiver& r, const Station& s, const AircraftState& a) {
  const double course = navmath::reduce_course(s.course + s.variation);
  const Sight g = sight(s, s.glideslope_latitude, s.glideslope_longitude, a);
  // Leaving here keeps the defaults, no glideslope and deviation 0.
  if (g.distance > Receivers::kGlideslopeRange ||
      std::fabs(navmath::fold_angle(g.bearing - course)) > Receivers::kGlideslopeAzimuth)
    return;
  const double height = a.altitude - s.threshold_elevation;
  const double elevation = std::atan2(height, g.distance * kFeetPerNm) * navmath::DEG_PER_RADIAN;
  r.glideslope = true;
  // On a 3 degree path an elevation of 3.35 gives 0.35 / 0.7 x 120 = 60.
  r.glideslope_deviation = scaled(elevation - s.glideslope, Receivers::kGlideslopeFullScale, kFullGlideslope);
}

void dme(NavReceiver& r, const Sight& v, const AircraftState& a) {
  const Station& s = *v.station;
  // Returning leaves dme_distance at -1, the mark for no DME. The station has already passed its
  // own range test, so a longer dme_range extends nothing.
  if (!s.has_dme || v.distance > s.dme_range) return;
  const double height_nm = (a.altitude - s.elevation) / kFeetPerNm;
  r.dme_distance = std::hypot(v.distance, height_nm);
  // The rate the slant range changes at.
  const double closing = a.ground_speed * std::cos((a.track - v.bearing) / navmath::DEG_PER_RADIAN);
  // At 3 nm across and 4 nm up the slant range is 5 nm; closing at 100 knots over the ground
  // changes it at 60 knots, so the time is 5 minutes. Directly at the station the range is 0 and
  // must not divide.
  r.dme_speed = r.dme_distance > 0 ? std::fabs(closing * v.distance / r.dme_distance) : 0.0;
  r.dme_time = r.dme_speed > kSlowestDmeSpeed ? r.dme_distance / r.dme_speed * 60.0 : 0.0;
}

NavReceiver nav_receiver(std::uint32_t bcd, double course, bool with_glideslope, const AircraftState& a,
                         const World& world) {
  NavReceiver r;
  r.localizer_tuned = is_localizer_frequency(bcd);
  const double mhz = nav_frequency_mhz(bcd);
  // The frequency alone decides the kind searched for, so a VOR on a localizer frequency is not
  // found.
  const Sight v = received(world, r.localizer_tuned ? StationKind::kIls : StationKind::kVor, mhz, a);
  if (v.station == nullptr) return r;
  r.station = v.station;
  r.signal = true;
  r.station_bearing = navmath::reduce_course(v.bearing - a.heading);
  if (v.station->kind == StationKind::kIls) {
    localizer(r, v, a);
    if (with_glideslope) glideslope(r, *v.station, a);
  } else {
    vor(r, *v.station, course, a);
  }
  dme(r, v, a);
  return r;
}

int marker_state(const World& world, const AircraftState& a) {
  int state = 0;
  // The cone's radius on the ground grows with height: 1000 ft above the marker it is about 839
  // ft.
  const double cone = std::tan(Receivers::kMarkerCone / navmath::DEG_PER_RADIAN);
  for (const Station& s : world.stations()) {
    if (s.kind != StationKind::kMarker) continue;
    // Far from the cone along the meridian: no need for the sphere.
    const double height = a.altitude - s.elevation;
    // The latitude difference alone is never longer than the great-circle distance, so this skips
    // no marker whose cone holds the aircraft.
    if (height <= 0 || std::fabs(a.latitude - s.latitude) * kNmPerDegree * kFeetPerNm > height * cone) continue;
    double radial;
    const double d = navmath::gc_distance_radial(&radial, a.latitude, a.longitude, s.latitude, s.longitude);
    if (height > 0 && d * kFeetPerNm <= height * cone) state = std::max(state, static_cast<int>(s.marker));
  }
  return state;
}

}  // namespace

double nav_frequency_mhz(std::uint32_t bcd) { return simunit::radio_frequency_mhz(bcd & 0xFFFF); }

bool is_localizer_frequency(std::uint32_t bcd) { return navmath::is_localizer_frequency(bcd & 0xFFFF); }

double adf_frequency_khz(std::uint32_t low_bcd, std::uint32_t extension_bcd) {
  return simunit::adf_frequency_khz(simunit::adf_frequency_from_bcd({low_bcd & 0xFFF, extension_bcd & 0xFFF}));
}

void Receivers::step(const Variables& in, const AircraftState& a, const World& world) {
  const std::uint32_t bcd[2] = {static_cast<std::uint32_t>(in.get_int(simvar::kNav1Frequency)),
                                static_cast<std::uint32_t>(in.get_int(simvar::kNav2Frequency))};
  const double course[2] = {in.get(simvar::kNav1Course), in.get(simvar::kNav2Course)};
  out_.nav[0] = nav_receiver(bcd[0], course[0], true, a, world);
  // Compared under the same 16-bit mask as the decoding, so stray high bits do not make two equal
  // frequencies differ.
  if ((bcd[1] & 0xFFFF) == (bcd[0] & 0xFFFF)) {
    // Both on one frequency: the same station, sensed against nav 2's course.
    out_.nav[1] = out_.nav[0];
    out_.nav[1].glideslope = false;
    out_.nav[1].glideslope_deviation = 0;
    // Only a VOR depends on the selected course; a localizer's copied deviation holds for nav 2 as
    // it is.
    if (out_.nav[1].station != nullptr && out_.nav[1].station->kind == StationKind::kVor) vor_sensing(out_.nav[1], course[1]);
  } else {
    out_.nav[1] = nav_receiver(bcd[1], course[1], false, a, world);
  }

  out_.adf_bearing = 0;
  const double khz = adf_frequency_khz(static_cast<std::uint32_t>(in.get_int(simvar::kAdfFrequency)),
                                       static_cast<std::uint32_t>(in.get_int(simvar::kAdfFrequencyExtension)));
  if (const Sight ndb = received(world, StationKind::kNdb, khz, a); ndb.station != nullptr) {
    const double relative = navmath::reduce_course(ndb.bearing - a.heading);
    // Dead ahead becomes 360, because 0 means no bearing.
    out_.adf_bearing = relative == 0 ? 360.0 : relative;
  }
  out_.marker = marker_state(world, a);
  // Any setting other than 2 selects nav 1.
  out_.dme_source = in.get_int(simvar::kDmeSource) == 2 ? 2 : 1;
}

}  // namespace bench
