// The receivers channel: what the aircraft's radios receive from the
// world's stations where the aircraft is.
//
// Reads:   nav 1 and nav 2 frequencies (24, 27, BCD) and courses (45, 54),
//          ADF frequency (16, 18), DME source (355); the aircraft state; the
//          world's stations.
// Writes:  ReceiverOutputs; publish maps them to the nav variables (25, 31,
//          35, 39, 40-46, 50-55, 59, 354, 372-374, 550).
//
// A station is received within its range (horizontal distance), the
// nearest of those on the tuned frequency.
//
// VOR: the radial the aircraft is on (magnetic, with the station's
// variation); TO/FROM against the selected course (within 90 degrees of
// the radial FROM, beyond it TO, exactly abeam none); the deviation is the
// angle off the selected course, full scale +-127 at 10 degrees, positive
// when the course lies to the right (fly right), as a course indicator's
// needle shows it.
// Localizer: the course is the localizer's, whatever is selected; the
// deviation is the angle off the centreline seen from the antenna, full
// scale at 2.5 degrees, with the same sign in space on both sides of the
// antenna (so it reads reversed when flying the back course); TO in front
// of the antenna, FROM behind it.
// Glideslope (nav 1): from a point 1000 ft past the threshold along the
// course, at the threshold's elevation; received with the localizer in
// front of it within 35 degrees and 10 nm; deviation full scale +-120 at
// 0.7 degree, positive when the aircraft is above the glide path (the
// needle below the centre).
// DME: slant range from the station, within the DME's own range; ground
// speed is the rate the slant range changes at (toward or away from the
// station), time the distance at that speed.
// ADF: the NDB's bearing relative to the nose, 0 < b <= 360 (0 means no
// bearing).  Markers: inside a cone of 40 degrees about the vertical above
// a marker, its state (1 outer, 2 middle, 3 inner; the highest wins).
#pragma once

#include <cstdint>

#include "bench/sim/aircraft.h"
#include "bench/sim/variables.h"
#include "bench/sim/world.h"

namespace bench {

struct NavReceiver {
  const Station* station = nullptr;  // received, if any
  bool localizer_tuned = false;      // the frequency is a localizer's
  bool signal = false;
  double radial = 0;            // magnetic radial the aircraft is on, degrees
  double deviation = 0;         // -127..127, positive: fly right
  int to_from = 0;              // 1 TO, 2 FROM, 0 none
  double station_bearing = 0;   // relative to the aircraft's heading, degrees
  bool glideslope = false;
  double glideslope_deviation = 0;  // -120..120, positive: above the path
  double dme_distance = -1;         // nm; negative without a DME signal
  double dme_speed = 0;             // knots
  double dme_time = 0;              // minutes
};

struct ReceiverOutputs {
  NavReceiver nav[2];
  double adf_bearing = 0;  // relative to the nose; 0 without a bearing
  int marker = 0;          // 0 none, 1 outer, 2 middle, 3 inner
  int dme_source = 1;      // the receiver whose DME the DME variables show
};

// A nav frequency in MHz from its BCD form (0x1030 is 110.30).
double nav_frequency_mhz(std::uint32_t bcd);
bool is_localizer_frequency(std::uint32_t bcd);
// The ADF frequency in kHz from the low digits and the extension.
double adf_frequency_khz(std::uint32_t low_bcd, std::uint32_t extension_bcd);

class Receivers {
 public:
  static constexpr double kVorFullScale = 10.0;        // degrees
  static constexpr double kLocalizerFullScale = 2.5;   // degrees
  static constexpr double kGlideslopeFullScale = 0.7;  // degrees
  static constexpr double kGlideslopeRange = 10.0;     // nm
  static constexpr double kGlideslopeAzimuth = 35.0;   // degrees either side
  static constexpr double kMarkerCone = 40.0;          // degrees from the vertical

  const ReceiverOutputs& outputs() const { return out_; }
  void step(const Variables& settings, const AircraftState& aircraft, const World& world);

 private:
  ReceiverOutputs out_;
};

}  // namespace bench
