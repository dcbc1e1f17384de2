/*
 * Turns the text of a world file into stations, wind, variation and ground elevation, line by
 * line. World::load picks the entry by its first word and hands station lines to read_station,
 * which sets defaults by kind, lets read_options override them and then derives the values that
 * depend on the result. Bad input throws ParseError from the helper that meets it, and entries
 * from earlier lines stay loaded. Line order matters: a station takes the area variation in force
 * when its own line is read.
 */
#include "bench/sim/world.h"

#include <cmath>
#include <map>

#include "bench/base/text.h"
#include "navmath/geometry.h"

namespace bench {

namespace {

constexpr double kDefaultVorRange = 130;
constexpr double kDefaultIlsRange = 25;
constexpr double kDefaultNdbRange = 75;
constexpr double kDefaultMarkerRange = 5;
constexpr double kGlideslopeSetback = 1000.0 / 6076.12;  // nm past the threshold

// Both bounds are inclusive, so a latitude of exactly 90 passes. Text that does not parse fails
// with the same message as a number out of range.
double number_word(std::string_view word, const char* what, double low, double high) {
  const auto v = parse_number(word);
  if (!v || *v < low || *v > high) throw ParseError("bad " + std::string(what) + " " + quote_word(word));
  return *v;
}
double latitude_word(std::string_view w) { return number_word(w, "latitude", -90, 90); }
double longitude_word(std::string_view w) { return number_word(w, "longitude", -180, 180); }

// The "key value" options after a station's position.
void read_options(Station& s, const std::vector<std::string_view>& w, std::size_t from) {
  // A key given twice keeps its last value. A key that does not fit the station's kind, such as
  // "course" on a VOR, falls through to the unknown option error.
  for (std::size_t i = from; i < w.size(); i += 2) {
    const std::string_view key = w[i];
    if (i + 1 >= w.size()) throw ParseError("option " + quote_word(key) + " needs a value");
    const std::string_view value = w[i + 1];
    if (key == "elev") {
      s.elevation = number_word(value, "elevation", -2000, 30000);
    } else if (key == "range") {
      s.range = number_word(value, "range", 0, 5000);
    } else if (key == "var") {
      s.variation = number_word(value, "variation", -180, 180);
    } else if (key == "name") {
      s.name = std::string(value);
    } else if (key == "course" && s.kind == StationKind::kIls) {
      s.course = number_word(value, "course", 0, 360);
    } else if (key == "gs" && s.kind == StationKind::kIls) {
      s.glideslope = number_word(value, "glideslope angle", 0.5, 10);
    } else if (key == "threshold" && s.kind == StationKind::kIls) {
      if (i + 2 >= w.size()) throw ParseError("threshold needs LAT LON");
      s.threshold_latitude = latitude_word(value);
      s.threshold_longitude = longitude_word(w[i + 2]);
      // This key takes two values, so the extra step keeps the pairs aligned: with the key at 5,
      // LAT and LON are 6 and 7, and this step plus the loop's 2 lands on 8, the next key.
      ++i;
    } else if (key == "threshold_elev" && s.kind == StationKind::kIls) {
      s.threshold_elevation = number_word(value, "threshold elevation", -2000, 30000);
    } else if (key == "dme" && s.kind != StationKind::kNdb && s.kind != StationKind::kMarker) {
      s.has_dme = number_word(value, "dme flag", 0, 1) != 0;
    } else if (key == "dme_range" && s.kind != StationKind::kNdb && s.kind != StationKind::kMarker) {
      s.dme_range = number_word(value, "DME range", 0, 5000);
    } else {
      throw ParseError("unknown option " + quote_word(key));
    }
  }
}

Station read_station(const std::vector<std::string_view>& w, double area_variation) {
  static const std::map<std::string_view, StationKind> kKinds = {
      {"vor", StationKind::kVor}, {"vordme", StationKind::kVor}, {"ils", StationKind::kIls},
      {"ndb", StationKind::kNdb}, {"marker", StationKind::kMarker}};
  Station s;
  // at() throws std::out_of_range, not ParseError, for a word missing here, so every station word
  // load accepts must also be in this map.
  s.kind = kKinds.at(w[0]);
  s.variation = area_variation;
  if (s.kind == StationKind::kMarker) {
    if (w.size() < 4) throw ParseError("\"marker\" needs outer|middle|inner LAT LON");
    static const std::map<std::string_view, MarkerKind> kMarkers = {
        {"outer", MarkerKind::kOuter}, {"middle", MarkerKind::kMiddle}, {"inner", MarkerKind::kInner}};
    const auto m = kMarkers.find(w[1]);
    if (m == kMarkers.end()) throw ParseError("expected outer, middle or inner");
    s.marker = m->second;
    s.ident = std::string(w[1]);
    s.frequency = 75;
    s.latitude = latitude_word(w[2]);
    s.longitude = longitude_word(w[3]);
    s.range = kDefaultMarkerRange;
    read_options(s, w, 4);
    return s;
  }
  if (w.size() < 5) throw ParseError(quote_word(w[0]) + " needs IDENT FREQUENCY LAT LON");
  s.ident = std::string(w[1]);
  if (s.kind == StationKind::kNdb) {
    s.frequency = number_word(w[2], "frequency", 190, 1799.99);
    s.range = kDefaultNdbRange;
  } else {
    s.frequency = number_word(w[2], "frequency", 108, 117.95);
    s.range = s.kind == StationKind::kIls ? kDefaultIlsRange : kDefaultVorRange;
  }
  s.latitude = latitude_word(w[3]);
  s.longitude = longitude_word(w[4]);
  // Set before the options are read, so that "dme 0" can still turn it off.
  s.has_dme = w[0] == "vordme";
  if (s.kind == StationKind::kIls) {
    s.threshold_latitude = s.latitude;
    s.threshold_longitude = s.longitude;
  }
  read_options(s, w, 5);
  // Waits for the options so that a range given there carries over: a vordme with "range 40" gets
  // a DME range of 40. Zero counts as not given.
  if (s.dme_range == 0) s.dme_range = s.range;
  if (s.kind == StationKind::kIls) {
    if (s.threshold_elevation == 0) s.threshold_elevation = s.elevation;
    // The course is magnetic, so adding the station's east variation makes it true: course 100
    // with variation 3 runs along 103. The sum can leave the circle (350 plus 15 is 365), hence
    // reduce_course.
    navmath::gc_destination(s.threshold_latitude, s.threshold_longitude, navmath::reduce_course(s.course + s.variation),
                            kGlideslopeSetback, &s.glideslope_latitude, &s.glideslope_longitude);
  }
  return s;
}

}  // namespace

void World::load(std::string_view text, const std::string& file_name) {
  for_each_line(text, file_name, [&](std::string_view line) {
    const std::vector<std::string_view> w = words(line);
    if (w[0] == "variation") {
      if (w.size() != 2) throw ParseError("expected: variation DEG");
      variation_ = number_word(w[1], "variation", -180, 180);
    } else if (w[0] == "wind") {
      if (w.size() != 3) throw ParseError("expected: wind FROM_DEG SPEED_KT");
      wind_ = {number_word(w[1], "wind direction", 0, 360), number_word(w[2], "wind speed", 0, 250)};
    } else if (w[0] == "ground") {
      if (w.size() != 2) throw ParseError("expected: ground FT");
      ground_elevation_ = number_word(w[1], "ground elevation", -2000, 30000);
    } else if (w[0] == "vor" || w[0] == "vordme" || w[0] == "ils" || w[0] == "ndb" || w[0] == "marker") {
      stations_.push_back(read_station(w, variation_));
    } else {
      // Not quoted: a file that is no world file (a script's "world" line
      // naming another file) is said to be so, its bytes never shown.
      throw ParseError("no world entry: a line starts with variation, wind, ground, vor, vordme, ils, ndb or marker");
    }
  });
}

// Idents need not be unique; the first one loaded wins, and markers go by "outer", "middle" or
// "inner". The pointer is into stations_, so adding stations or clearing the world can leave it
// dangling.
const Station* World::find(std::string_view ident) const {
  for (const Station& s : stations_) {
    if (s.ident == ident) return &s;
  }
  return nullptr;
}

}  // namespace bench
