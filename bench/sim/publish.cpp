/*
 * Translates the simulation's typed states into the variables the gauges read, in their units,
 * signs and scales. publish sends each channel through its own helper; publish_time refreshes the
 * clock variables alone. Some values are read back from Variables, such as the altimeter setting,
 * the decision height and the navigation source switch, so what is published also depends on
 * settings already held there.
 */
#include "bench/sim/publish.h"

#include <cmath>

#include "bench/sim/atmosphere.h"
#include "framework/engine_numbers.h"
#include "framework/sim_units.h"
#include "navmath/geometry.h"

namespace bench {

namespace {

constexpr double kMetresPerSecondPerKnot = 1852.0 / 3600.0;
constexpr double kStandardInches = kSeaLevelInches;
constexpr double kRankineOffset = 459.67;              // degrees Fahrenheit to Rankine
constexpr double kFullTankUnits = 8388608.0;
constexpr double kDensityLossPerFoot = 0.02 / 1000.0;

using namespace simvar;

void time(const TimeState& t, Variables& v) {
  // Dropping the fraction first makes all three hands agree on one whole second: 3725.9 gives 1
  // hour, 2 minutes, 5 seconds.
  const double whole = std::floor(t.time_of_day);
  v.set(kClockHours, std::floor(whole / 3600.0));
  v.set(kClockMinutes, std::floor(std::fmod(whole, 3600.0) / 60.0));
  v.set(kClockSeconds, std::fmod(whole, 60.0));
  v.set(kRunningCount, t.elapsed * 18.0);
  v.set(kRunningValue, t.elapsed);
  v.set(kUpdateTimeStep, t.update_step * 36.0);
}

void engines(const EngineState& s, Variables& v) {
  for (int k = 1; k <= EngineState::kEngines; ++k) {
    // Engine numbers in the variables start at 1, the array at 0.
    const PowerplantState& e = s.engine[k - 1];
    const auto set = [&](std::uint32_t token, double value) { v.set(gauge::engine_var(token, k), value); };
    set(kEngineRpm, e.rpm);
    set(kManifoldPressure, e.manifold_inches * simunit::kPsfPerInchOfMercury);
    set(kExhaustGasTemperature, e.egt_f + kRankineOffset);
    set(kCylinderHeadTemperature, e.cht_f + kRankineOffset);
    set(kOilTemperature, e.oil_temperature_f + kRankineOffset);
    set(kOilPressure, e.oil_pressure_psi * simunit::kPsfPerPsi);
    set(kFuelFlow, e.fuel_flow_pph);
  }
  v.set(kEngineRunningTime, s.running_time);
  v.set(kSuction, s.engine[0].suction_inches);
  // The variable is a fraction of a full tank scaled to kFullTankUnits, so a half-full tank reads
  // 4194304.
  v.set(kFuelLeftTank, s.left_gallons / Engine::kTankGallons * kFullTankUnits);
  v.set(kFuelRightTank, s.right_gallons / Engine::kTankGallons * kFullTankUnits);
}

void aircraft(const AircraftState& a, double variation, Variables& v) {
  v.set(kAircraftLatitude, simunit::latitude_to_units(a.latitude));
  v.set(kAircraftLongitude, simunit::longitude_to_units(a.longitude));
  // Each inch of altimeter setting moves the reading by 1000 feet: half an inch above
  // kStandardInches reads 500 feet high.
  v.set(kIndicatedAltitude, a.altitude + (v.get(kKollsmanInches) - kStandardInches) * 1000.0);
  // Pitch and bank change sign on the way out: 5 degrees nose up is published as -5.
  v.set(kPitch, -a.pitch);
  v.set(kBank, -a.bank);
  // Variation is subtracted from the true heading, so a heading of 90 with a variation of 10 gives
  // 80 magnetic.
  const double magnetic = navmath::reduce_course(a.heading - variation);
  v.set(kMagneticCompassHeading, magnetic);
  v.set(kHeading, magnetic);
  v.set(kBearingReference, magnetic);
  v.set(kTrueHeading, a.heading);
  // True airspeed is reduced by 2 percent per 1000 feet in the divisor: 120 knots at 10,000 feet
  // reads 120 / 1.2 = 100. Below sea level fmax holds the divisor at 1.
  v.set(kIndicatedAirspeed, a.airspeed / (1.0 + std::fmax(a.altitude, 0.0) * kDensityLossPerFoot));
  v.set(kVerticalSpeed, simunit::vertical_speed_to_units(a.vertical_speed));
  v.set(kInclinometerBall, a.slip);
  v.set(kTurnRate, simunit::turn_rate_to_units(a.turn_rate));
  v.set(kGroundSpeed, a.ground_speed * kMetresPerSecondPerKnot);
  v.set(kOutsideAirTemperature, outside_air_celsius(a.altitude));
}

// The radio altitude above the ground, and the decision height lamp from
// what the gauges see of it and of the setting (either may be pinned).
void radio_altitude(const AircraftState& a, double ground_elevation, Variables& v) {
  v.set(kRadioAltitude, simunit::feet_to_metres(std::fmax(a.altitude - ground_elevation, 0.0)));
  const double height = v.get(kRadioAltitude);
  // A height of 0 keeps the lamp dark, so it goes out on the ground; the setting itself still
  // lights it.
  v.set(kDecisionHeightLamp, height > 0 && height <= v.get(kDecisionHeight) ? 1 : 0);
}

void nav(const NavReceiver& r, int radio, Variables& v) {
  const bool one = radio == 1;
  v.set(one ? kNav1CourseDeviation : kNav2CourseDeviation, r.deviation);
  v.set(one ? kNav1ToFrom : kNav2ToFrom, r.to_from);
  v.set(one ? kNav1Flags : kNav2Flags, r.localizer_tuned ? simunit::kNavFlagsLocalizer : 0);
  // The two status bits are independent: a localizer tuned without a signal sets both.
  v.set(one ? kNav1Status : kNav2Status,
        (r.signal ? 0 : simunit::kNavStatusNoSignal) | (r.localizer_tuned ? simunit::kNavStatusLocalizer : 0));
  v.set(one ? kNav1StationBearing : kNav2StationBearing, r.station_bearing);
  v.set(one ? kDme1Distance : kDme2Distance, r.dme_distance);
  if (one) {
    v.set(kNav1Radial, simunit::radial_to_units(r.radial));
    // Without a glideslope the needle is centred, the same reading as on the path, so
    // kNav1GlideslopeReceived has to tell the two apart.
    v.set(kNav1GlideslopeDeviation, r.glideslope ? r.glideslope_deviation : 0.0);
    v.set(kNav1GlideslopeReceived, r.glideslope ? 1 : 0);
  }
}

void receivers(const ReceiverOutputs& r, Variables& v) {
  nav(r.nav[0], 1, v);
  nav(r.nav[1], 2, v);
  const NavReceiver& dme = r.nav[r.dme_source == 2 ? 1 : 0];
  v.set(kDmeDistance, dme.dme_distance);
  // A negative distance means no DME. It is passed on as it is, while speed and time go to 0 so
  // that old values do not linger.
  v.set(kDmeGroundSpeed, dme.dme_distance < 0 ? 0.0 : dme.dme_speed);
  v.set(kDmeTime, dme.dme_distance < 0 ? 0.0 : dme.dme_time);
  v.set(kAdfRelativeBearing, r.adf_bearing);
  v.set(kMarkerBeacon, r.marker);
}

void gps(const GpsOutputs& g, double variation, Variables& v) {
  // The track and this waypoint bearing go out in radians, true; kGpsBearing below is the same
  // bearing in degrees, magnetic.
  v.set(kGpsGroundTrack, g.track / navmath::DEG_PER_RADIAN);
  v.set(kGpsWaypointBearing, g.bearing / navmath::DEG_PER_RADIAN);
  v.set(kGpsBearing, navmath::reduce_course(g.bearing - variation));
  v.set(kGpsBearingValid, g.valid ? 1 : 0);
  v.set(kGpsGroundSpeed, g.ground_speed);
  v.set(kGpsWaypointDistance, g.valid ? g.distance : 0.0);
}

// The navigation source the HSIs and the autopilot follow.
void nav_source(const ReceiverOutputs& r, const GpsOutputs& g, double variation, Variables& v) {
  // Only exactly 1 selects the GPS; any other value follows nav 1. Both branches set the same
  // seven variables, so nothing from the other source remains after a switch.
  if (v.get(kNavSourceIsGps) == 1.0) {
    v.set(kNavSourceDeviation, g.valid ? g.deviation : 0.0);
    v.set(kNavSourceGlideslope, 0);
    v.set(kNavSourceDeviationValid, g.valid ? 1 : 0);
    v.set(kNavSourceGlideslopeValid, 0);
    v.set(kNavSourceToFrom, g.valid ? g.to_from : 0.0);
    v.set(kNavSourceCourse, navmath::reduce_course(g.leg_course - variation));
    v.set(kNavSourceIsLocalizer, 0);
    return;
  }
  const NavReceiver& n = r.nav[0];
  // Scaled to the GPS branch's -1..1, so followers need not know the source: a deviation of 127
  // becomes 1, a glideslope deviation of 60 becomes 0.5.
  v.set(kNavSourceDeviation, n.deviation / 127.0);
  v.set(kNavSourceGlideslope, n.glideslope ? n.glideslope_deviation / 120.0 : 0.0);
  v.set(kNavSourceDeviationValid, n.signal ? 1 : 0);
  v.set(kNavSourceGlideslopeValid, n.glideslope ? 1 : 0);
  // The receiver's codes 1 and 2 become 1 and -1, the GPS's values for TO and FROM; any other code
  // gives 0.
  v.set(kNavSourceToFrom, n.to_from == 1 ? 1.0 : n.to_from == 2 ? -1.0 : 0.0);
  v.set(kNavSourceCourse, v.get(kNav1Course));
  v.set(kNavSourceIsLocalizer, n.signal && n.localizer_tuned ? 1 : 0);
}

}  // namespace

void publish_time(const TimeState& t, Variables& vars) { time(t, vars); }

void publish(const ChannelStates& s, Variables& v) {
  time(s.time, v);
  // One heading bug: the HSI's heading marker is the autopilot's heading.
  v.set(kAutopilotHeadingSetting, v.get(kHsiHeadingMarker));
  engines(s.engine, v);
  // The memory supply and the turn gyro follow the main bus, kSupplyVoltage the avionics bus, so
  // losing the avionics bus alone leaves the first two powered.
  v.set(kMemorySupplyVoltage, s.electrics.main_bus);
  v.set(kTurnGyroVoltage, s.electrics.main_bus);
  v.set(kSupplyVoltage, s.electrics.avionics_bus);
  v.set(kAmmeter, s.electrics.ammeter);
  aircraft(s.aircraft, s.variation, v);
  radio_altitude(s.aircraft, s.ground_elevation, v);
  receivers(s.receivers, v);
  gps(s.gps, s.variation, v);
  nav_source(s.receivers, s.gps, s.variation, v);
}

}  // namespace bench
