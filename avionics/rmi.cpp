// RMI: a radio magnetic indicator.  A compass card turned by the aircraft's
// heading and two bearing pointers over it: the wide one for the ADF
// receiver, the narrow one for a VOR source chosen with the knob (nav 2, or
// nav 1; with `SenseGps` in the parameters string, the GPS while it drives
// the navigation instruments in place of nav 1).  A test button swings the
// narrow pointer.  A pointer without a usable source parks at 90 degrees,
// pointing right.
//
// Reads:   Heading (card), AdfRelativeBearing (0.0: no bearing),
//          Nav2StationBearing, Nav1StationBearing or GpsBearing (the narrow
//          pointer's token, declared RmiPointerDeclared, is swapped at run
//          time), BearingReference (less the card heading, added to a nav
//          station bearing), SupplyVoltage (the narrow pointer works from 20
//          up), Nav1Status / Nav2Status (bit values 8 no signal, 0x80
//          localizer), NavSourceIsGps, GpsBearingValid.
// Sends:   nothing.
// Shares:  reads the nav radios' power and function selector (Nav Comm 1
//          and 2) and ADF power, ADF mode and ADF test angle (Radio ADF).
//          Its own state is module-wide: two RMIs on a panel share knob
//          and test.
#include "avionics/gauges.h"
#include "avionics/module_state.h"
#include "avionics/scales.h"
#include "framework/declare.h"
#include "framework/parameters.h"
#include "framework/sim_names.h"
#include "framework/sim_units.h"

namespace avionics {
namespace rmi {

using namespace gauge;

namespace {

constexpr double kParked = 90;               // pointing right
constexpr double kMinimumSupply = 20;        // volts
constexpr std::int32_t kTestUpdates = 18;    // pre-updates the swing runs after a press
constexpr double kSwingStep = 1.0 / 6.0;     // degrees per pre-update
constexpr double kTestReading = 180;         // on the card, while a radio is at its test position
constexpr std::int32_t kNavTestPosition = 2; // function selector
constexpr std::int32_t kAdfBearingMode = 1;  // the ADF pointer works in this mode only

// Module state.
std::int32_t source_switch = 1;   // 1 nav 2; 0 nav 1, or the GPS
std::int32_t sense_gps = 0;
std::int32_t test_counter = 0;
double test_swing = 0;            // degrees added to the narrow pointer
std::uint32_t pointer_token = 0;  // the narrow pointer's variable
std::int32_t radio_power = 0;     // of the chosen source
std::int32_t pointer_valid = 0;
std::int32_t test_position = 0;   // the chosen nav radio is at its test position
double card_heading = 0;          // as last drawn
double bearing_offset = 0;        // added to the narrow pointer's variable

// The swing grows while the test counter runs, then drops back at once.
void run_test_swing() {
  if (test_counter > 0) {
    --test_counter;
    test_swing += kSwingStep;
  } else {
    test_swing = 0;
  }
}

// A nav receiver as the narrow pointer's source.  Its test position counts
// as a signal; without radio power there is none.
void select_nav(int radio, std::uint32_t token, std::int32_t status) {
  pointer_token = token;
  radio_power = nav_radio_power(radio);
  constexpr std::uint32_t kNoPointer = simunit::kNavStatusNoSignal | simunit::kNavStatusLocalizer;
  pointer_valid = (static_cast<std::uint32_t>(status) & kNoPointer) == 0;
  test_position = nav_function_selector(radio) == kNavTestPosition;
  if (test_position) pointer_valid = 1;
  if (radio_power == 0) pointer_valid = 0;
}

// The GPS bearing is absolute on the card: no reference is added.  The GPS
// has no test position, so a test left over from nav 1 does not show.
void select_gps(double bearing_valid) {
  bearing_offset = -card_heading;
  pointer_token = simvar::kGpsBearing;
  radio_power = 1;
  pointer_valid = bearing_valid == 1.0;
  test_position = 0;
}

void select_rmi_source(double gps_drives, double gps_valid, std::int32_t nav1_status, std::int32_t nav2_status) {
  if (source_switch != 0) {
    select_nav(2, simvar::kNav2StationBearing, nav2_status);
  } else if (sense_gps == 0 || gps_drives == 0.0) {
    select_nav(1, simvar::kNav1StationBearing, nav1_status);
  } else {
    select_gps(gps_valid);
  }
}

void GAUGE_CALL callback(GaugeHeader* header, std::int32_t service, std::uintptr_t) {
  if (service == kInstall) {
    sense_gps = has_parameter(header, "SenseGps");
    return;
  }
  if (service != kPreUpdate) return;
  run_test_swing();
  const bool supplied = read_float(simvar::kSupplyVoltage) >= kMinimumSupply;
  if (!supplied) {
    test_swing = 0;
    test_counter = 0;
  }
  const double gps_drives = read_float(simvar::kNavSourceIsGps);
  const double gps_valid = read_float(simvar::kGpsBearingValid);
  const std::int32_t nav1_status = read_int(simvar::kNav1Status);
  const std::int32_t nav2_status = read_int(simvar::kNav2Status);
  bearing_offset = read_float(simvar::kBearingReference) - card_heading;
  select_rmi_source(gps_drives, gps_valid, nav1_status, nav2_status);
  // The pointer is driven from the supply, whatever its source.
  if (!supplied) pointer_valid = 0;
}

double GAUGE_CALL card_update(GaugeNeedle* card) {
  card_heading = card->source.value.f;
  return -card_heading;
}

double GAUGE_CALL adf_pointer_update(GaugeNeedle* pointer) {
  const double bearing = pointer->source.value.f;
  if (adf_power == 0 || adf_mode != kAdfBearingMode || bearing == 0.0) return kParked;
  return bearing + adf_test_angle;
}

// The host reads the chosen source's variable into this needle from the
// next update on, so a change of source shows one update later.
double GAUGE_CALL vor_pointer_update(GaugeNeedle* pointer) {
  double bearing = bearing_offset + pointer->source.value.f;
  pointer->source.token = pointer_token;
  if (pointer_valid == 0) return kParked;
  if (test_position != 0 && radio_power != 0) bearing = kTestReading - card_heading;
  return bearing + test_swing;
}

double GAUGE_CALL source_knob_update(GaugeIcon*) { return source_switch; }

std::int32_t GAUGE_CALL test_press(MousePosition*, std::uint32_t) {
  test_counter = kTestUpdates;
  return 0;
}

std::int32_t GAUGE_CALL source_knob_click(MousePosition*, std::uint32_t) {
  source_switch = source_switch == 0 ? 1 : 0;
  return 0;
}

}  // namespace

// Both pointers read their direction on the gauge through the same table.
constinit auto kBearingTable = nonlinearity_table(kRmiBearingPoints);

extern GaugeHeader gauge;
extern GaugeStatic bezel;
extern GaugeNeedle card, adf_pointer, vor_pointer;
extern GaugeIcon source_knob;
constexpr ElementRows row{&gauge};

// clang-format off
//                                                     bitmap  position      pivot         flags   failures
constinit GaugeStatic face        = row.static_image(10,     at(0, 0),                   0x4003, next_list<card>);
constinit GaugeNeedle card        =   row.needle(30,         at(150, 150), pivot(115, 115), 0x4083,
                                                 failures<fail(failkey::kElectrical, 1), fail(failkey::kHeadingCards, 1)>,
                                                 var(simvar::kHeading, card_update), linear, next_list<adf_pointer>);
constinit GaugeNeedle adf_pointer =     row.needle(40,       at(150, 150), pivot(105, 16),  0x4083,
                                                 failures<fail(failkey::kElectrical, 1), fail(failkey::kAdf, 1), fail(failkey::kAvionics, 2)>,
                                                 var(simvar::kAdfRelativeBearing, adf_pointer_update), nonlinear(kBearingTable),
                                                 next_list<vor_pointer>);
constinit GaugeNeedle vor_pointer =       row.needle(50,     at(150, 150), pivot(105, 6),   0x4083,
                                                 failures<fail(failkey::kElectrical, 1), fail(failkey::kRmiVorPointer, 1), fail(failkey::kAvionics, 0)>,
                                                 var(simvar::kRmiPointerDeclared, vor_pointer_update), nonlinear(kBearingTable),
                                                 next_list<bezel>);
constinit GaugeStatic bezel       =         row.static_image(20, at(0, 0),                0x3,    next_list<source_knob>);
constinit GaugeIcon   source_knob =           row.icon(60, 2,  at(220, 218),              0x3,    no_failures, computed(source_knob_update));

constinit MouseRect mouse_rects[] = {
    whole_gauge(43866),
      mouse_call(31, 33, 20, 20,    kCursorPush, kMouseLeftClick | kMouseRepeat, test_press),
      mouse_call(220, 218, 82, 82,  kCursorPush, kMouseLeftClick,                source_knob_click),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects, callback);

}  // namespace rmi
}  // namespace avionics
