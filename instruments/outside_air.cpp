// Digital_IOAT: the digital outside air temperature readout, in degrees
// Celsius or Fahrenheit as the simulator's units selector says.  The
// window holds six characters ("-40 °C", " 59 °F"); a temperature whose
// text would need more (below -99.5 or from 999.5 up in the unit shown,
// or not a number) reads "--- °C" / "--- °F" instead.
//
// Reads:   OutsideAirTemperature, UnitsSelector.
// Sends:   nothing.
// Shares:  nothing.
#include <cmath>
#include <cstddef>

#include "framework/declare.h"
#include "framework/sim_names.h"
#include "framework/text_format.h"
#include "instruments/gauges.h"

namespace instruments {

using namespace gauge;

namespace outside_air {

namespace {

// The degree sign is the single byte 0xB0 of the Windows Latin-1 code page
// (character set 1).
constexpr const char* kCelsius = "%3.0f \xB0" "C";
constexpr const char* kFahrenheit = "%3.0f \xB0" "F";
constexpr const char* kOverRangeCelsius = "--- \xB0" "C";
constexpr const char* kOverRangeFahrenheit = "--- \xB0" "F";

// Long enough for any "%3.0f" text of a double and its unit.
constexpr std::size_t kScratch = 48;

// Unit variable 0 shows degrees Fahrenheit, anything else Celsius.  The
// text is made in a scratch buffer first, so that a temperature too wide
// for the window is shown as over range instead of cut.  Returns the
// temperature, which changes whenever the text does.
double GAUGE_CALL temperature_text(GaugeString* readout) {
  const double celsius = readout->source[0].value.f;
  const bool in_celsius = readout->source[1].value.f != 0;
  const double shown = in_celsius ? celsius : celsius * 1.8 + 32;
  const std::size_t room = std::size_t{readout->max_length} + 1;
  char scratch[kScratch];
  const std::size_t length = format_text(scratch, sizeof scratch, in_celsius ? kCelsius : kFahrenheit, shown);
  const bool fits = std::isfinite(shown) && length <= readout->max_length;
  if (fits) {
    format_text(readout->text, room, "%s", scratch);
  } else {
    format_text(readout->text, room, "%s", in_celsius ? kOverRangeCelsius : kOverRangeFahrenheit);
  }
  return celsius;
}

}  // namespace

extern GaugeHeader gauge;
extern GaugeString readout;
constexpr ElementRows row{&gauge};
constexpr TextStyle kReadoutText{"Arial", 0x0000FF, 0x000000, 0x5C5C5C};
constexpr std::uint32_t kMaxLength = 6;

// clang-format off
//                                              bitmap position   box         flags failures
constinit GaugeStatic panel   = row.static_image(1330, at(0, 0),              0x3,  next_list<readout>);
constinit GaugeString readout =   row.string(          at(6, 3),  box(81, 15), 0x7, failures<fail(failkey::kElectrical, 3)>,
                                             text_vars(simvar::kOutsideAirTemperature, simvar::kUnitsSelector),
                                             temperature_text, kReadoutText, kMaxLength);

constinit MouseRect mouse_rects[] = {
    whole_gauge(43833),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<panel>, mouse_rects);

}  // namespace outside_air

}  // namespace instruments
