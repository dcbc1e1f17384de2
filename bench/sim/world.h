// The world around the aircraft: radio stations, the wind and the ground,
// loaded from a world file (the script's "world FILE").  The receivers and
// the GPS read the stations, the aircraft the wind, and publish measures
// the radio altitude from the ground; nothing in the world moves.
//
// World file: one entry per line, '#' starts a comment line.  Positions are
// decimal degrees (north and east positive), elevations feet, ranges
// nautical miles, courses and variation degrees (variation east positive).
//
//   variation DEG                       the area's magnetic variation (default 0)
//   wind FROM_DEG SPEED_KT              wind from a true direction
//   ground FT                           the elevation of the ground everywhere
//                                       (default 0; the field's, so that the
//                                       radio altitude reads the height above it)
//   vor     IDENT MHZ LAT LON [options] a VOR
//   vordme  IDENT MHZ LAT LON [options] a VOR with a DME
//   ils     IDENT MHZ LAT LON [options] a localizer (at LAT LON) with glideslope
//   ndb     IDENT KHZ LAT LON [options] a non-directional beacon
//   marker  outer|middle|inner LAT LON [options]
//
// Options, as "key value" pairs: elev FT, range NM (VOR 130, ILS 25, NDB 75
// by default), var DEG (the station's own variation; default the area's),
// name WORD; for an ILS: course DEG (the localizer course, magnetic),
// gs DEG (glideslope angle, default 3), threshold LAT LON, threshold_elev
// FT, dme 1 (it has a DME), dme_range NM; for a marker: elev FT.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

enum class StationKind { kVor, kIls, kNdb, kMarker };
enum class MarkerKind { kNone = 0, kOuter = 1, kMiddle = 2, kInner = 3 };

struct Station {
  StationKind kind = StationKind::kVor;
  std::string ident;
  std::string name;
  double frequency = 0;  // MHz for VOR and ILS, kHz for NDB
  double latitude = 0, longitude = 0;
  double elevation = 0;  // feet
  double range = 0;      // nm
  double variation = 0;  // degrees east
  bool has_dme = false;
  double dme_range = 0;  // nm
  // ILS
  double course = 0;  // localizer course, magnetic
  double glideslope = 3.0;
  double threshold_latitude = 0, threshold_longitude = 0, threshold_elevation = 0;
  double glideslope_latitude = 0, glideslope_longitude = 0;  // 1000 ft past the threshold
  // Marker
  MarkerKind marker = MarkerKind::kNone;
};

struct Wind {
  double from = 0;   // degrees true
  double speed = 0;  // knots
};

class World {
 public:
  // Reads a world file's text; a malformed line stops with ParseError
  // "file:line: message".  Entries add to what is already loaded.
  void load(std::string_view text, const std::string& file_name);
  void clear() { *this = World(); }

  const std::vector<Station>& stations() const { return stations_; }
  const Station* find(std::string_view ident) const;
  const Wind& wind() const { return wind_; }
  void set_wind(Wind w) { wind_ = w; }
  double variation() const { return variation_; }
  double ground_elevation() const { return ground_elevation_; }  // feet
  void add(Station s) { stations_.push_back(std::move(s)); }

 private:
  std::vector<Station> stations_;
  Wind wind_;
  double variation_ = 0;
  double ground_elevation_ = 0;
};

}  // namespace bench
