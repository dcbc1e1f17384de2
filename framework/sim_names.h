// The boundary with the simulator, in one table: the simulation variables
// the gauges read by token (through lookup_var or the variable records of
// their elements), the key events they send or carry in their mouse
// rectangles (through trigger_key_event, or sent by the host itself), and
// the failure keys their elements carry.  Each number is written here once;
// gauges, the bench and the tests use the names.
//
// One row per number.  SIM_VARIABLES also gives each token its type (how
// lookup_var hands it over: kInteger ones are 32-bit integers in the first
// four bytes of the record's value - packed BCD frequencies and codes, flag
// and status words, a few selectors) and its unit as the instruments use it.
// The three macros generate the named constants (simvar::kPanelLights,
// keyevent::kCom1RadioSet, failkey::kElectrical), the lookup tables below
// and whatever else wants one row per number.
//
// Per-engine numbers are those of engine 1; engine selection moves them by
// the engine gauges' strides.  Of their engine 2 to 4 copies only the few
// the engine gauges' examples use are listed here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sim {

// Turns three lists of rows into named constants and into constant arrays that can be searched at
// compile time or at run time. Number lookups go through one binary search and name lookups
// through one linear scan, and both answer with a pointer to a row of the array, or null. There is
// no mutable state and no call order to keep. What the binary search does need is rising numbers,
// and the static assertions at the end stop the build when a row is out of place. The type below
// tells whether a variable's value is to be read as a float or as a 32-bit integer.
enum class ValueType : std::uint8_t { kFloat, kInteger };

// X(Name, token, type, unit, meaning)
#define SIM_VARIABLES(X) \
  /* Running counts and the clock */ \
  X(RunningCount,              1,   kFloat,   "1/18 s",     "running count of panel ticks; the transponder's reply lamp flashes while it mod 79.2 is below 2") \
  X(ClockHours,                3,   kFloat,   "hours",      "clock hours") \
  X(ClockMinutes,              4,   kFloat,   "minutes",    "clock minutes") \
  X(ClockSeconds,              5,   kFloat,   "seconds",    "clock seconds") \
  /* Lights and switches */ \
  X(PanelLights,               10,  kFloat,   "flag",       "panel lights switch: 0 off, non-zero on; lit overlays follow it") \
  X(StrobeLights,              11,  kFloat,   "flag",       "strobe lights, made to follow the beacon switch") \
  X(PitotHeat,                 13,  kFloat,   "flag",       "pitot heat switch: 0 off, 1 on") \
  X(LandingLight,              14,  kFloat,   "flag",       "landing light switch: 0 off, 1 on") \
  /* Radios: frequencies and codes in BCD */ \
  X(AdfFrequency,              16,  kInteger, "BCD",        "ADF frequency, three low digits (0x350 for 350 kHz)") \
  X(AdfFrequencyExtension,     18,  kInteger, "BCD",        "ADF frequency extension: hundreds digit the thousands of kHz, last two digits the extension") \
  X(Com1Frequency,             23,  kInteger, "BCD",        "com 1 frequency in hundredths of a MHz less 10000 (118.50 is 0x1850)") \
  X(Nav1Frequency,             24,  kInteger, "BCD",        "nav 1 frequency in hundredths of a MHz less 10000; below 0x1200 with an odd tenths digit a localizer") \
  X(Nav1Radial,                25,  kFloat,   "16-bit angle", "radial of the nav 1 station the aircraft lies on; x 0.0054931640625 gives degrees") \
  X(Nav2Frequency,             27,  kInteger, "BCD",        "nav 2 frequency in hundredths of a MHz less 10000") \
  X(RmiPointerDeclared,        28,  kFloat,   "",           "declared on the RMI's VOR pointer; its routine swaps in 59, 550 or 856 at run time") \
  X(Dme1Distance,              31,  kFloat,   "nm",         "DME distance of nav 1; negative without a DME signal") \
  X(Dme2Distance,              35,  kFloat,   "nm",         "DME distance of nav 2; negative without a DME signal") \
  X(TransponderCode,           38,  kInteger, "BCD",        "transponder code (0x1200 for 1200)") \
  X(AdfRelativeBearing,        39,  kFloat,   "degrees",    "ADF bearing relative to the nose; 0.0 means no bearing") \
  /* Nav 1 receiver */ \
  X(Nav1CourseDeviation,       40,  kFloat,   "",           "nav 1 course deviation, full scale -127..127") \
  X(Nav1GlideslopeDeviation,   41,  kFloat,   "",           "nav 1 glideslope deviation, full scale -120..120") \
  X(Nav1Flags,                 42,  kInteger, "flag word",  "nav 1 flags: bit value 2 set = localizer tuned") \
  X(Nav1ToFrom,                43,  kFloat,   "",           "nav 1 TO/FROM: 1 TO, 2 FROM, other none") \
  X(Nav1GlideslopeReceived,    44,  kFloat,   "flag",       "nav 1 glideslope received: 1 yes, 0 no") \
  X(Nav1Course,                45,  kFloat,   "degrees",    "nav 1 selected course (OBS)") \
  X(Nav1Status,                46,  kInteger, "flag word",  "nav 1 status: bit value 8 set = no usable signal, 0x80 set = localizer") \
  /* Nav 2 receiver */ \
  X(Nav2CourseDeviation,       50,  kFloat,   "",           "nav 2 course deviation, full scale -127..127") \
  X(Nav2Flags,                 51,  kInteger, "flag word",  "nav 2 flags: bit value 2 set = localizer tuned") \
  X(Nav2ToFrom,                52,  kFloat,   "",           "nav 2 TO/FROM: 1 TO, 2 FROM, other none") \
  X(Nav2Course,                54,  kFloat,   "degrees",    "nav 2 selected course (OBS)") \
  X(Nav2Status,                55,  kInteger, "flag word",  "nav 2 status: bit value 8 set = no usable signal, 0x80 set = localizer") \
  X(Nav2StationBearing,        59,  kFloat,   "degrees",    "bearing of the nav 2 station relative to the aircraft heading") \
  /* Pitot-static, attitude and heading */ \
  X(IndicatedAirspeed,         61,  kFloat,   "knots",      "indicated airspeed") \
  X(AirspeedRing,              62,  kFloat,   "",           "setting of the airspeed indicator's rotating true-airspeed ring; the ring turns by twice it") \
  X(VerticalSpeed,             65,  kFloat,   "1/256 m/s",  "vertical speed") \
  X(InclinometerBall,          69,  kFloat,   "",           "inclinometer ball deflection, full scale -128..128") \
  X(TurnRate,                  70,  kFloat,   "",           "rate of turn; divided by 256, 4.5 is a standard rate mark") \
  X(AircraftLatitude,          71,  kFloat,   "1/111130.555557 degree", "aircraft latitude; divided by 111130.555557 gives degrees") \
  X(AircraftLongitude,         72,  kFloat,   "1/781874935307.4 degree", "aircraft longitude; above 140737488355332 a west longitude (subtract 360 degrees after dividing)") \
  X(IndicatedAltitude,         74,  kFloat,   "feet",       "indicated altitude") \
  X(KollsmanMillibars,         75,  kFloat,   "millibars",  "barometric (Kollsman) setting") \
  X(KollsmanInches,            76,  kFloat,   "inches of mercury", "barometric (Kollsman) setting") \
  X(Pitch,                     78,  kFloat,   "degrees",    "pitch attitude as the attitude indicator shows it") \
  X(Bank,                      80,  kFloat,   "degrees",    "bank attitude as the attitude indicator shows it") \
  X(BearingReference,          81,  kFloat,   "",           "read by the RMI each pre-update: it, less the card heading, is added to a nav station bearing") \
  X(MagneticCompassHeading,    83,  kFloat,   "degrees",    "magnetic compass heading") \
  X(Heading,                   84,  kFloat,   "degrees",    "aircraft heading shown by the compass cards; the heading the heading marker refers to") \
  X(TrueHeading,               86,  kFloat,   "degrees",    "aircraft heading, true") \
  /* The simulator's own autopilot */ \
  X(AutopilotMaster,           103, kFloat,   "flag",       "autopilot master: exactly 1.0 on") \
  X(AutopilotNavHold,          105, kFloat,   "flag",       "autopilot nav hold (1.0 on)") \
  X(AutopilotHeadingHold,      106, kFloat,   "flag",       "autopilot heading hold (1.0 on)") \
  X(AutopilotHeadingSetting,   107, kFloat,   "degrees",    "autopilot heading setting (the heading marker)") \
  X(AutopilotAltitudeHold,     108, kFloat,   "flag",       "autopilot altitude hold (1.0 on)") \
  X(AutopilotVerticalHold,     110, kFloat,   "flag",       "a further autopilot vertical hold (1.0 on); the pitch hold yields to it") \
  X(AutopilotGlideslopeHold,   111, kFloat,   "flag",       "autopilot glideslope hold (1.0 on)") \
  X(AutopilotApproachHold,     112, kFloat,   "flag",       "autopilot approach hold (1.0 on)") \
  X(AutopilotBackCourseHold,   113, kFloat,   "flag",       "autopilot back-course hold (1.0 on)") \
  /* Engine controls and engine 1 */ \
  X(ThrottleLever,             128, kFloat,   "",           "throttle lever position, 0..16384") \
  X(PropellerLever,            129, kFloat,   "",           "propeller lever position, 0..16384") \
  X(MixtureLever,              130, kFloat,   "",           "mixture lever position, 0..16384") \
  X(EgtReference,              145, kFloat,   "",           "EGT reference needle position, 0..32767") \
  X(EgtReferenceEngine3,       215, kFloat,   "",           "EGT reference needle position of engine 3 (145 moved by engine selection)") \
  /* HSI warnings */ \
  X(HsiWarningAll,             279, kInteger, "flag",       "warning word: non-zero raises the HSI's NAV, GS and HDG flags") \
  X(HeadingWarning,            282, kInteger, "flag",       "heading warning: 1 shows the HDG flag") \
  X(HsiWarningNav,             285, kInteger, "flag",       "warning word: non-zero raises the HSI's NAV and GS flags") \
  X(HsiWarningHeading,         288, kInteger, "flag",       "warning word: non-zero raises the HSI's HDG flag") \
  /* Fuel, flaps and systems */ \
  X(FuelLeftTank,              291, kFloat,   "",           "left tank level; 8388608 is a full tank") \
  X(FuelRightTank,             297, kFloat,   "",           "right tank level; 8388608 is a full tank") \
  X(FuelSelector,              307, kInteger, "",           "fuel selector position: 0 off, 1 both, 2 left, 3 right") \
  X(FlapsPosition1,            328, kFloat,   "",           "flap position shown by the flaps bar, 0 up..16383 full") \
  X(FlapsPosition2,            329, kFloat,   "",           "flap position shown by the flaps pointer, 0 up..16383 full") \
  X(UnitsSelector,             335, kFloat,   "",           "units selector: 0 shows the outside air temperature in Fahrenheit; 2.0 picks altitude target event 66035") \
  X(UpdateTimeStep,            336, kFloat,   "1/36 s",     "time step of a panel update in tuning-timer units (a blink period is 36); the clock's VOLTS window prints it") \
  X(OutsideAirTemperature,     341, kFloat,   "degrees Celsius", "outside air temperature") \
  X(Suction,                   353, kFloat,   "inches of mercury", "suction") \
  X(MarkerBeacon,              354, kFloat,   "",           "marker beacon state, 0 to 3") \
  X(DmeSource,                 355, kInteger, "",           "DME source: 1 nav 1, 2 nav 2") \
  X(CowlFlaps,                 362, kFloat,   "",           "cowl flap position, 0 closed..1 open") \
  X(AlternatorSwitch,          363, kFloat,   "flag",       "alternator switch: 0 off, 1 on") \
  X(BatterySwitch,             364, kFloat,   "flag",       "battery switch: 0 off, 1 on") \
  X(FuelPump,                  367, kFloat,   "flag",       "fuel pump switch: 0 off, 1 on") \
  X(BeaconSwitch,              368, kFloat,   "flag",       "beacon switch: 0 off, 1 on") \
  X(TaxiLight,                 369, kFloat,   "flag",       "taxi light switch: 0 off, 1 on") \
  /* DME of the selected source */ \
  X(DmeDistance,               372, kFloat,   "nm",         "DME distance of the selected source; negative without a DME signal") \
  X(DmeGroundSpeed,            373, kFloat,   "knots",      "DME ground speed of the selected source") \
  X(DmeTime,                   374, kFloat,   "minutes",    "DME time to the station of the selected source") \
  /* Engine 1 */ \
  X(EngineRpm,                 390, kFloat,   "rpm",        "engine speed") \
  X(ManifoldPressure,          391, kFloat,   "pounds per square foot", "manifold pressure (inches of mercury x 70.7328)") \
  X(LeftMagneto,               399, kFloat,   "flag",       "left magneto: 0 off, 1 on") \
  X(RightMagneto,              400, kFloat,   "flag",       "right magneto: 0 off, 1 on") \
  X(Starter,                   401, kFloat,   "flag",       "starter: 1.0 while engaged") \
  X(ExhaustGasTemperature,     413, kFloat,   "degrees Rankine", "exhaust gas temperature") \
  X(CylinderHeadTemperature,   415, kFloat,   "degrees Rankine", "cylinder head temperature") \
  X(OilTemperature,            416, kFloat,   "degrees Rankine", "oil temperature") \
  X(OilPressure,               418, kFloat,   "pounds per square foot", "oil pressure (psi x 144)") \
  X(FuelFlow,                  421, kFloat,   "pounds per hour", "fuel flow") \
  X(ExhaustGasTemperatureEngine2, 452, kFloat, "degrees Rankine", "exhaust gas temperature of engine 2 (413 moved by engine selection)") \
  X(ManifoldPressureEngine4,   508, kFloat,   "pounds per square foot", "manifold pressure of engine 4 (391 moved by engine selection)") \
  /* Bearings, running value, hour meter */ \
  X(Nav1StationBearing,        550, kFloat,   "degrees",    "bearing of the nav 1 station relative to the aircraft heading") \
  X(RunningValue,              557, kFloat,   "",           "a running value: lamps blink while it mod 2 is at least 1; the DME windows' change number in hold") \
  X(EngineRunningTime,         607, kFloat,   "seconds",    "engine running time (hour meter)") \
  X(MiniatureAircraftHeight,   612, kFloat,   "",           "height setting of the attitude indicator's miniature aircraft") \
  /* Radio altimeter, com 2, lights */ \
  X(RadioAltitude,             614, kFloat,   "metres",     "radio altitude") \
  X(DecisionHeight,            615, kFloat,   "metres",     "decision height setting") \
  X(DecisionHeightLamp,        616, kFloat,   "flag",       "decision height lamp: 0 dark, 1 lit") \
  X(Com2Frequency,             617, kInteger, "BCD",        "com 2 frequency in hundredths of a MHz less 10000") \
  X(NavigationLights,          619, kFloat,   "flag",       "navigation lights switch: 0 off, 1 on") \
  /* Electrical */ \
  X(AvionicsMaster,            740, kFloat,   "flag",       "avionics master switch: 0 off, 1 on") \
  X(Ammeter,                   751, kFloat,   "amperes",    "ammeter current") \
  X(TurnGyroVoltage,           753, kFloat,   "volts",      "direct-current supply of the electric turn gyro; its flag shows at 20 or less") \
  X(SupplyVoltage,             755, kFloat,   "volts",      "electrical supply of the radios and instruments; they work from 20 up") \
  X(MemorySupplyVoltage,       757, kFloat,   "volts",      "supply that keeps the nav/com channel memories; they survive only from 20 up") \
  /* Trims */ \
  X(ElevatorTrim,              783, kFloat,   "radians",    "elevator trim position") \
  X(RudderTrim,                787, kFloat,   "radians",    "rudder trim position") \
  /* Ground speed and the GPS */ \
  X(GroundSpeed,               832, kFloat,   "metres per second", "ground speed") \
  X(GpsGroundTrack,            834, kFloat,   "radians",    "ground track") \
  X(GpsWaypointBearing,        836, kFloat,   "radians",    "bearing to the active waypoint") \
  /* The navigation source that drives the HSIs: nav 1 or the GPS */ \
  X(NavSourceIsGps,            848, kFloat,   "flag",       "navigation source: 0 the nav receivers, 1.0 the GPS drives the navigation instruments") \
  X(NavSourceDeviation,        849, kFloat,   "",           "course deviation of the navigation source, full scale -1..1") \
  X(NavSourceGlideslope,       850, kFloat,   "",           "glideslope deviation of the navigation source, full scale -1..1") \
  X(NavSourceDeviationValid,   851, kFloat,   "flag",       "navigation source deviation valid (1.0), truncated to an integer where tested") \
  X(NavSourceGlideslopeValid,  852, kFloat,   "flag",       "navigation source glideslope valid (1)") \
  X(NavSourceToFrom,           853, kFloat,   "",           "navigation source TO/FROM: 1.0 TO, -1.0 FROM, other none") \
  X(NavSourceCourse,           854, kFloat,   "degrees",    "course of the navigation source") \
  X(HsiHeadingMarker,          855, kFloat,   "degrees",    "HSI heading marker setting") \
  X(GpsBearing,                856, kFloat,   "degrees",    "bearing of the GPS's active waypoint for the RMI") \
  X(GpsBearingValid,           857, kFloat,   "flag",       "GPS bearing valid: 1.0") \
  X(NavSourceIsLocalizer,      858, kFloat,   "flag",       "navigation source is a localizer: 1.0") \
  X(GpsGroundSpeed,            859, kFloat,   "knots",      "GPS ground speed") \
  X(GpsWaypointDistance,       860, kFloat,   "nm",         "GPS distance to the active waypoint") \
  /* Bench only: values the bench keeps that the simulator has no token for */ \
  X(AltitudeTarget,            100001, kFloat, "feet",      "bench: autopilot altitude target, set by 66035 and 66124") \
  X(ElevatorPosition,          100002, kFloat, "",          "bench: elevator position, -16384..16384, set by 65762") \
  X(AileronPosition,           100003, kFloat, "",          "bench: aileron position, -16384..16384, set by 65763")

// X(Name, number, meaning)
#define SIM_KEY_EVENTS(X) \
  X(ElevatorTrimUpperHalf,     65607, "upper half of the elevator trim wheel, repeating; no parameter") \
  X(ElevatorTrimLowerHalf,     65615, "lower half of the elevator trim wheel, repeating; no parameter") \
  X(MagnetoTowardOff,          65634, "turn the magneto key one position toward OFF; no parameter") \
  X(MagnetoTowardStart,        65635, "turn the magneto key one position toward START; no parameter") \
  X(ClockHoursDown,            65657, "clock hours, left half; no parameter") \
  X(ClockHoursUp,              65658, "clock hours, right half; no parameter") \
  X(ClockMinutesDown,          65659, "clock minutes, left half; no parameter") \
  X(ClockMinutesUp,            65660, "clock minutes, right half; no parameter") \
  X(ClockSecondsButton,        65661, "clock seconds button; no parameter") \
  X(Course1Down,               65662, "nav 1 course (variable 45) down one degree; no parameter") \
  X(Course1Up,                 65663, "nav 1 course (variable 45) up one degree; no parameter") \
  X(Course2Down,               65664, "nav 2 course (variable 54) down one degree; no parameter") \
  X(Course2Up,                 65665, "nav 2 course (variable 54) up one degree; no parameter") \
  X(ThrottleSet,               65697, "set the throttle lever; parameter 0..16384") \
  X(ElevatorTrimSet,           65706, "set the elevator trim; parameter +-16384 for +-20 degrees") \
  X(Com1RadioSet,              65707, "com 1 frequency, parameter BCD") \
  X(Nav1RadioSet,              65708, "nav 1 frequency, parameter BCD") \
  X(Nav2RadioSet,              65709, "nav 2 frequency, parameter BCD") \
  X(AdfSet,                    65714, "ADF frequency's three low digits, parameter BCD") \
  X(TransponderSet,            65715, "transponder code, parameter BCD") \
  X(Course1Set,                65716, "set the nav 1 course; parameter whole degrees") \
  X(PanelLightsToggle,         65750, "toggle the panel lights; parameter 0") \
  X(LandingLightToggle,        65751, "toggle the landing light; no parameter") \
  X(FlapsDownStep,             65758, "flaps down one step; no parameter") \
  X(FlapsUpStep,               65759, "flaps up one step; no parameter") \
  X(ElevatorSet,               65762, "set the elevator; parameter -16384..16384, 0 centres it") \
  X(AileronsSet,               65763, "set the ailerons; parameter -16384..16384, 0 centres them") \
  X(PropellerSet,              65767, "set the propeller lever; parameter 0..16384") \
  X(MixtureSet,                65773, "set the mixture lever; parameter 0..16384") \
  X(DmeSelectNav1,             65787, "make nav 1 the DME source; parameter 0") \
  X(DmeSelectNav2,             65788, "make nav 2 the DME source; parameter 0") \
  X(ClockVoltsRight,           65789, "clock's VOLTS window, right half; no parameter") \
  X(ClockVoltsLeft,            65790, "clock's VOLTS window, left half; no parameter") \
  X(AutopilotMasterOff,        65791, "autopilot master off; no parameter") \
  X(AutopilotMasterOn,         65792, "autopilot master on; no parameter") \
  X(GlideslopeHoldOn,          65806, "autopilot glideslope hold on (variable 111); parameter 0") \
  X(AutopilotRemovedHeadingMode, 65807, "sent when the autopilot head is removed in heading mode; parameter 0; the bench turns the host's heading hold (106) on") \
  X(AltitudeHoldOn,            65808, "autopilot altitude hold on (variable 108); parameter 0") \
  X(AutopilotRemovedNavMode,   65811, "sent when the autopilot head is removed in nav mode; parameter 0; the bench turns the host's nav hold (105) on") \
  X(ApproachHoldOff,           65813, "end the autopilot approach hold (variable 112); parameter 0") \
  X(GlideslopeHoldOff,         65814, "end the autopilot glideslope hold (variable 111); parameter 0") \
  X(HeadingHoldOff,            65815, "end the autopilot heading hold (variable 106); parameter 0") \
  X(AltitudeHoldOff,           65816, "autopilot altitude hold off (variable 108); no parameter") \
  X(BackCourseHoldOff,         65818, "end the autopilot back-course hold (variable 113); parameter 0") \
  X(NavHoldOff,                65819, "end the autopilot nav hold (variable 105); parameter 0") \
  X(NavComm1SelectorOnFirst,   65832, "nav/com 1 selector to 1 or 2, or power off: sent first; parameter 0") \
  X(NavComm2SelectorOnFirst,   65833, "nav/com 2 selector to 1 or 2, or power off: sent first; parameter 0") \
  X(NavComm1SelectorOnSecond,  65834, "nav/com 1 selector to 1 or 2, or power off: sent second; parameter 0") \
  X(NavComm2SelectorOnSecond,  65835, "nav/com 2 selector to 1 or 2, or power off: sent second; parameter 0") \
  X(AdfPowerOff,               65836, "ADF switched off, and at connect; parameter 0") \
  X(NavComm1SelectorOff,       65837, "nav/com 1 selector to 0 while powered; parameter 0") \
  X(NavComm2SelectorOff,       65838, "nav/com 2 selector to 0 while powered; parameter 0") \
  X(AdfPowerOnToggled,         65841, "ADF switched on with its toggle flag set; parameter 0") \
  X(AdfToggleButton,           65846, "ADF toggle button; parameter 0") \
  X(PitotHeatToggle,           65858, "toggle the pitot heat; no parameter") \
  X(HeadingMarkerUp,           65879, "heading marker (variable 855) up; no parameter") \
  X(HeadingMarkerDown,         65880, "heading marker (variable 855) down; no parameter") \
  X(BarometricUp,              65883, "barometric setting up, knob's right half; no parameter") \
  X(BarometricDown,            65884, "barometric setting down, knob's left half; no parameter") \
  X(AirspeedRingUp,            65885, "airspeed ring (variable 62), knob's right half; no parameter") \
  X(AirspeedRingDown,          65886, "airspeed ring (variable 62), knob's left half; no parameter") \
  X(FuelSelectorOff,           65955, "fuel selector to OFF; parameter 0") \
  X(FuelSelectorBoth,          65956, "fuel selector to both tanks; no parameter") \
  X(FuelSelectorLeft,          65957, "fuel selector to the left tank; no parameter") \
  X(FuelSelectorRight,         65958, "fuel selector to the right tank; no parameter") \
  X(EgtIndicatorConnect,       66034, "sent by the EGT/CHT indicator at connect; parameter 20480; never moved by engine selection") \
  X(AltitudeTargetSetUnits2,   66035, "autopilot altitude target while variable 335 is 2.0; parameter the altitude, whole feet") \
  X(AdfExtensionSet,           66047, "ADF frequency extension, parameter BCD, plus 0x100 from 1000 kHz up") \
  X(StrobesSet,                66054, "set the strobe lights; parameter 0 off, 1 on") \
  X(EgtReferenceUp,            66081, "EGT reference knob, right half; no parameter") \
  X(EgtReferenceDown,          66082, "EGT reference knob, left half; no parameter") \
  X(EgtReferenceUpEngine2,     66084, "EGT reference knob of engine 2, right half (66081 moved by engine selection)") \
  X(AltitudeTargetSet,         66124, "autopilot altitude target; parameter the altitude, whole feet") \
  X(BeaconToggle,              66239, "toggle the beacon; no parameter") \
  X(TaxiLightToggle,           66240, "toggle the taxi light; no parameter") \
  X(BatteryToggle,             66241, "toggle the battery switch; parameter 0") \
  X(AlternatorToggle,          66242, "toggle the alternator switch; parameter 0") \
  X(CowlFlapsOpen,             66243, "cowl flaps open further; no parameter") \
  X(CowlFlapsClose,            66244, "cowl flaps close further; no parameter") \
  X(RudderTrimLeft,            66278, "rudder trim left; no parameter") \
  X(RudderTrimRight,           66279, "rudder trim right; no parameter") \
  X(AvionicsMasterToggle,      66293, "toggle the avionics master; parameter 0") \
  X(MiniatureAircraftUp,       66318, "attitude indicator's miniature aircraft up (variable 612); no parameter") \
  X(MiniatureAircraftDown,     66319, "attitude indicator's miniature aircraft down (variable 612); no parameter") \
  X(DecisionHeightUp,          66321, "raise the decision height (variable 615); no parameter") \
  X(DecisionHeightDown,        66322, "lower the decision height (variable 615); no parameter") \
  X(FuelPumpToggle,            66339, "toggle the fuel pump; no parameter") \
  X(Com2RadioSet,              66371, "com 2 frequency, parameter BCD") \
  X(NavSourceToggle,           66375, "toggle the navigation source between receivers and GPS (variable 848); no parameter") \
  X(NavigationLightsToggle,    66379, "toggle the navigation lights; parameter 0") \
  X(PanelStepBack,             66524, "panel stepping, a negative count of a switch button's p; parameter 0") \
  X(PanelStepForward,          66525, "panel stepping, a positive count of a switch button's p; parameter 0") \
  X(PanelStepZero,             66530, "panel stepping, a count of 0 (or none) of a switch button's p; parameter 0")

// X(Name, key, meaning)
#define SIM_FAILURE_KEYS(X) \
  X(EngineGauges,              2,  "on the engine and fuel gauge needles and on the attitude indicators") \
  X(PitotStatic,               3,  "on the airspeed, altimeter and vertical speed needles") \
  X(GyroInstruments,           4,  "on the attitude indicators and the HSI compass cards") \
  X(Adf,                       5,  "on the ADF receiver's lamps and the RMI's ADF pointer") \
  X(Airspeed,                  6,  "on the airspeed needle") \
  X(Altimeter,                 7,  "on the altimeter pointers") \
  X(Attitude,                  8,  "on the attitude indicators") \
  X(NavComRadios,              9,  "on both nav/com radios") \
  X(HeadingCards,              11, "on the HSI and RMI compass cards") \
  X(MagneticCompass,           12, "on the magnetic compass card") \
  X(Nav1,                      14, "on nav/com 1, the VOR1 indicators and the HSIs' course elements") \
  X(Nav2,                      15, "on nav/com 2 and the VOR2 indicator") \
  X(RmiVorPointer,             16, "on the RMI's VOR pointer") \
  X(Transponder,               17, "on the transponder's lamps") \
  X(TurnCoordinator,           18, "on the turn coordinator's aircraft symbol") \
  X(VerticalSpeed,             19, "on the vertical speed needle") \
  X(Electrical,                20, "on every electrically lit or powered element") \
  X(Avionics,                  21, "on every avionics display")

}  // namespace sim

// Named constants: simvar::kPanelLights, keyevent::kCom1RadioSet, failkey::kElectrical.
namespace simvar { enum : std::uint32_t {
// The ## joins the prefix k to the row's name, so PanelLights with token 10 becomes kPanelLights =
// 10. Type, unit and meaning go unused here, but the macro still has to accept five arguments
// because every row passes five.
#define SIM_VAR_ENUM(name, token, type, unit, meaning) k##name = token,
// Each enumerator has an explicit value, so the order of the rows does not matter to the enum, and
// the comma left after the last row is legal. A repeated name fails to compile here, but a
// repeated number would pass as a second name for the same value; the strictly_rising assertion is
// what catches that.
SIM_VARIABLES(SIM_VAR_ENUM)
#undef SIM_VAR_ENUM
}; }

namespace keyevent { enum : std::uint32_t {
// Key event rows have three fields, so this macro takes three arguments. The enum is unscoped, so
// keyevent::kCom1RadioSet converts to std::uint32_t by itself and can be handed straight to
// find_key_event. The same holds for the constants of the other two namespaces, so the compiler
// does not object when a variable token is passed where an event number is meant.
#define SIM_KEY_EVENT_ENUM(name, number, meaning) k##name = number,
// The underlying type is fixed at 32 unsigned bits, so a negative number or one that does not fit
// in a row stops the build instead of wrapping.
SIM_KEY_EVENTS(SIM_KEY_EVENT_ENUM)
#undef SIM_KEY_EVENT_ENUM
}; }

namespace failkey { enum : std::uint32_t {
// The separate namespaces are needed because the lists share a name: VerticalSpeed is variable 65
// and also failure key 19, so kVerticalSpeed exists in both simvar and failkey with different
// values.
#define SIM_FAILURE_KEY_ENUM(name, key, meaning) k##name = key,
// The constants and the rows of kFailureKeys come from the same list, so a key added or changed
// there reaches both, and failkey::kElectrical finds the Electrical row through find_failure_key.
SIM_FAILURE_KEYS(SIM_FAILURE_KEY_ENUM)
#undef SIM_FAILURE_KEY_ENUM
}; }

namespace sim {

// Tokens from here up are the bench's own; no simulator has them.
inline constexpr std::uint32_t kBenchOnlyTokens = 100000;

// One row of kVariables. It is filled by position from SIM_VAR_INFO, so the order of the fields
// here must stay the order of the values in that macro. The text fields are views of string
// literals, which live as long as the program, so a row can be copied freely.
struct VariableInfo {
  // The field kVariables is sorted by and find_variable searches on. It is not an index, since the
  // numbers have gaps: 5 is followed by 10. The bench's own tokens, 100001 to 100003, sort to the
  // end of the table.
  std::uint32_t token;
  // The row's name exactly as written in the list, without the k of the constant: "PanelLights",
  // not "kPanelLights".
  std::string_view name;
  // Decides how the value's bits are to be read. For a kInteger frequency the digits are packed in
  // hexadecimal: 118.50 MHz arrives as 0x1850, which as a plain number is 6224, so it has to be
  // unpacked digit by digit before any arithmetic.
  ValueType type;
  // Text for people; nothing in this header converts by it. It is empty for values without a unit,
  // such as ThrottleLever. Where it is a fraction it gives the size of one count: with "1/36 s" a
  // value of 36 is one second, and with "1/256 m/s" a value of 256 is one metre per second.
  std::string_view unit;
  // Carries the ranges and special values a reader of the variable has to respect, such as a
  // negative DME distance standing for no signal. These are words only: no lookup here checks a
  // value against them.
  std::string_view meaning;
};

// SIM_VAR_INFO makes each row of the list one braced initializer, with #name turning the name into
// a string and ValueType::type completing the enumerator, so a type other than kFloat or kInteger
// does not compile. Being inline, the array is one object for the whole program, and pointers to
// the same row compare equal wherever they were obtained. Rows must be inserted in token order: a
// variable 360 would belong between DmeSource (355) and CowlFlaps (362).
inline constexpr VariableInfo kVariables[] = {
#define SIM_VAR_INFO(name, token, type, unit, meaning) {token, #name, ValueType::type, unit, meaning},
    SIM_VARIABLES(SIM_VAR_INFO)
#undef SIM_VAR_INFO
};

// One row of kKeyEvents, filled by position from SIM_KEY_EVENT_INFO. It has no type or unit field,
// so what an event's parameter holds can be learned only from the text of its meaning.
struct KeyEventInfo {
  // The number sent for the event, and the sort key find_key_event relies on. Numbers moved by
  // engine selection have a row only where one is listed: 66084, the engine 2 form of 66081, does.
  std::uint32_t number;
  // Spelled as in the list and without the k, so it is also the text key_event_named expects.
  std::string_view name;
  // Tells how the parameter is encoded, which differs from event to event: ThrottleSet takes 0 to
  // 16384, Com1RadioSet a BCD frequency, AltitudeTargetSet whole feet. ElevatorTrimSet scales
  // 16384 to 20 degrees, so 10 degrees is 8192. A sender has to apply this itself, as nothing here
  // converts or limits a parameter.
  std::string_view meaning;
};

// The row for com 1 expands to {65707, "Com1RadioSet", "com 1 frequency, parameter BCD"}. The
// compiler counts the rows for the array size, and the search templates deduce it from the array's
// type, so adding an event means adding one line to the list and nothing else.
inline constexpr KeyEventInfo kKeyEvents[] = {
#define SIM_KEY_EVENT_INFO(name, number, meaning) {number, #name, meaning},
    SIM_KEY_EVENTS(SIM_KEY_EVENT_INFO)
#undef SIM_KEY_EVENT_INFO
};

// One row of kFailureKeys, filled by position from SIM_FAILURE_KEY_INFO. It only names a key and
// says where it is carried; it holds no state telling whether that failure is active.
struct FailureKeyInfo {
  // Sort key for find_failure_key. The keys run from 2 to 21 without 10 and 13, so a key must be
  // looked up and not used as an index.
  std::uint32_t key;
  // Unique among the failure keys only. "VerticalSpeed" is also the name of a variable, so a name
  // read from text has to come with the kind of thing it names.
  std::string_view name;
  // Lists the elements that carry the key. One element can appear under several keys: the attitude
  // indicators are named under 2, 4 and 8.
  std::string_view meaning;
};

// Eighteen rows, the smallest of the three tables and the easiest to follow a search in: index 0
// holds key 2, index 9 holds key 12 and index 17 holds key 21.
inline constexpr FailureKeyInfo kFailureKeys[] = {
#define SIM_FAILURE_KEY_INFO(name, key, meaning) {key, #name, meaning},
    SIM_FAILURE_KEYS(SIM_FAILURE_KEY_INFO)
#undef SIM_FAILURE_KEY_INFO
};

namespace detail {

// Binary search of a table sorted by its number field; null when absent.
template <typename T, std::size_t N>
constexpr const T* find_number(const T (&table)[N], std::uint32_t T::*field, std::uint32_t number) {
  // The answer, if there is one, stays within low up to but not including high. Rows before low
  // have smaller numbers, and rows from high on have numbers equal to or above the one sought.
  // That holds only for a table in rising order, and the function does not check the order itself.
  // The member pointer tells it which field to compare, so one template serves token, number and
  // key.
  std::size_t low = 0, high = N;
  // Ends because each pass either moves low past mid or brings high down to mid, and mid is always
  // below high. Looking for key 20 among the 18 failure keys tries indexes 9, 14, 16 and 15,
  // holding 12, 18, 20 and 19, and stops with low and high both at 16.
  while (low < high) {
    // Halving the distance instead of the sum cannot overflow, and it rounds down, so mid is never
    // equal to high and the read below stays inside the table.
    const std::size_t mid = low + (high - low) / 2;
    // Only a smaller number is ruled out here. An equal one goes to the other branch, so the loop
    // does not stop early on a match but closes in on it.
    if (table[mid].*field < number) {
      // The row at mid is known to be too small, so it is left out. Setting low to mid alone would
      // loop forever once the range is down to one row.
      low = mid + 1;
    } else {
      // The row at mid may be the match, so it remains a candidate as the new end; with mid - 1 a
      // match could be skipped.
      high = mid;
    }
  }
  // low is now the first row whose number is not below the one sought, and it still has to be
  // compared. Key 10 ends at index 8, which holds 11, so the result is null. Key 22 is above every
  // row and ends with low equal to N, and the bounds test must come first so that the row past the
  // end is not read.
  return low < N && table[low].*field == number ? &table[low] : nullptr;
}

// Scans from the front because the tables are ordered by number, not by name, so a binary search
// cannot be used. The cost grows with the length of the table, which matters if names are looked
// up repeatedly; keeping the returned pointer avoids searching again.
template <typename T, std::size_t N>
constexpr const T* find_name(const T (&table)[N], std::string_view name) {
  // The loop variable must remain a reference: its address is what gets returned, and with a copy
  // the pointer would dangle as soon as the function ended.
  for (const T& row : table) {
    // The comparison is exact in length and case, so "panellights" and "kPanelLights" both miss.
    // With names unique in a table, the first match is the only one.
    if (row.name == name) return &row;
  }
  // An unknown or empty name ends here, since no row has an empty name. Callers that take names
  // from text have to test for null before using the row.
  return nullptr;
}

// Strictly rising numbers: sorted, and each number once.
template <typename T, std::size_t N>
constexpr bool strictly_rising(const T (&table)[N], std::uint32_t T::*field) {
  // Starts at 1 because each row is compared with the one before it. A table of one row makes no
  // comparison and counts as sorted.
  for (std::size_t i = 1; i < N; ++i) {
    // Negating the less-than makes equal neighbours fail as well as falling ones: 10, 11, 11 is
    // rejected at the third row. Checking neighbours is enough, because if each number is above
    // the one before it, it is above all the earlier ones too.
    if (!(table[i - 1].*field < table[i].*field)) return false;
  }
  // Reached only when no neighbouring pair failed, which is the order find_number depends on.
  return true;
}

// Compares each pair of rows once, since rows in number order can have equal names far apart. For
// the 18 failure keys that is 153 comparisons. The work grows with the square of the row count,
// but as used here it is done by the compiler and costs nothing at run time.
template <typename T, std::size_t N>
constexpr bool names_unique(const T (&table)[N]) {
  // The last row has no partner after it, so its inner loop does not run.
  for (std::size_t i = 0; i < N; ++i) {
    // Starting after i keeps a row from being compared with itself, which would always report a
    // duplicate, and avoids testing a pair twice.
    for (std::size_t j = i + 1; j < N; ++j) {
      // string_view compares the characters, not the addresses, so two equal names are caught
      // wherever their literals are stored.
      if (table[i].name == table[j].name) return false;
    }
  }
  // With this established, find_name has at most one row it can return for a name.
  return true;
}

}  // namespace detail

// Gives the row of a token, or null when it is not in the list. A null does not mean the simulator
// lacks the variable: moving EngineRpm, 390, by the 39 that separates tokens 413 and 452 gives
// 429, which has no row here.
constexpr const VariableInfo* find_variable(std::uint32_t token) {
  // The array is passed by reference, so its length travels with it and the returned pointer
  // refers to kVariables itself. It stays valid for the whole run and must not be freed.
  return detail::find_number(kVariables, &VariableInfo::token, token);
}

// How lookup_var hands the token over; kFloat for a token not listed.
constexpr ValueType value_type(std::uint32_t token) {
  // One lookup serves both the test and the type, and the pointer has to be tested before use
  // because unlisted tokens are accepted here.
  const VariableInfo* v = find_variable(token);
  // value_type(23) gives kInteger from the Com1Frequency row, while value_type(12) gives kFloat
  // only because 12 has no row. A result of kFloat therefore does not show that a token is listed;
  // use find_variable for that. A new integer variable needs its own row, or it will be reported
  // as a float.
  return v != nullptr ? v->type : ValueType::kFloat;
}

// Goes from an event number to its row, for example to print a name for it: 65707 gives
// Com1RadioSet. The result is null for a number without a row, so a caller handling arbitrary
// events needs a fallback.
constexpr const KeyEventInfo* find_key_event(std::uint32_t number) {
  // Relies on kKeyEvents being sorted by number, so an event added to the end of the list out of
  // order fails the assertion below and does not turn into a missed lookup.
  return detail::find_number(kKeyEvents, &KeyEventInfo::number, number);
}

// Key 20 gives the Electrical row; 10 and 13, the gaps in the list, give null, as do 0, 1 and
// anything above 21.
constexpr const FailureKeyInfo* find_failure_key(std::uint32_t key) {
  // Naming the field as a member pointer ties the search to the table's sort key, and a pointer to
  // a member of another row type would not compile.
  return detail::find_number(kFailureKeys, &FailureKeyInfo::key, key);
}

// By CamelCase name, as scripts write them ("PanelLights", "Com1RadioSet").
constexpr const VariableInfo* variable_named(std::string_view name) { return detail::find_name(kVariables, name); }
// Takes the name without the k and answers with the whole row, so "Com1RadioSet" leads to the
// number 65707 and to the note on its parameter. Null means there is no such event.
constexpr const KeyEventInfo* key_event_named(std::string_view name) { return detail::find_name(kKeyEvents, name); }
// Searches the failure keys alone. "VerticalSpeed" gives key 19 here, while variable_named gives
// variable 65 for the same text, so the caller must already know which kind of name it holds.
constexpr const FailureKeyInfo* failure_key_named(std::string_view name) {
  // The row is returned rather than the bare key, so an unknown name shows as null and needs no
  // reserved number.
  return detail::find_name(kFailureKeys, name);
}

// find_variable and value_type depend on this. Without it, a row out of order could be missed by
// the binary search, and value_type would then answer kFloat for a listed integer variable with no
// sign of trouble.
static_assert(detail::strictly_rising(kVariables, &VariableInfo::token), "variables: sorted by token, each once");
// Guards find_key_event in the same way, and also rejects two events given the same number, which
// the enum alone would accept.
static_assert(detail::strictly_rising(kKeyEvents, &KeyEventInfo::number), "key events: sorted by number, each once");
// Checked separately for each table, because the numbers of the three lists are independent: the
// same number may stand in two lists, as 3 does for ClockHours and PitotStatic.
static_assert(detail::strictly_rising(kFailureKeys, &FailureKeyInfo::key), "failure keys: sorted by key, each once");
// Keeps variable_named unambiguous: with two equal names, the row with the lower token would be
// found and the other could not be reached by name.
static_assert(detail::names_unique(kVariables), "variable names: each once");
// Events that do similar things need names that differ in full, as AltitudeTargetSet and
// AltitudeTargetSetUnits2 do; a shared beginning is no conflict because whole names are compared.
static_assert(detail::names_unique(kKeyEvents), "key event names: each once");
// Uniqueness is required within a table only. Names shared between tables are allowed, and
// VerticalSpeed is one.
static_assert(detail::names_unique(kFailureKeys), "failure key names: each once");

}  // namespace sim
