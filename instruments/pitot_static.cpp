// Airspeed, Encoding_Altimeter and Vertical_Speed: the pitot-static
// instruments, almost pure data.  Their needles are driven straight from
// the simulation through nonlinearity tables made from the dial scales the
// faces are drawn with (scales.h); the airspeed indicator's true-airspeed
// ring turns with its knob; the altimeter's two barometric drums turn with
// the setting, clamped to their printed range.  The knobs have no routines:
// their rectangles carry the key events the host sends itself.
//
// Reads:   IndicatedAirspeed, AirspeedRing, IndicatedAltitude,
//          KollsmanMillibars, KollsmanInches, VerticalSpeed.
// Sends:   nothing itself; the host sends AirspeedRingUp / Down and
//          BarometricUp / Down from the knobs' halves, repeating while held.
// Shares:  nothing.
#include "framework/declare.h"
#include "framework/sim_names.h"
#include "instruments/gauges.h"
#include "instruments/scales.h"

namespace instruments {

using namespace gauge;

namespace {

constexpr std::uint32_t kKnobFlags = kMouseLeftClick | kMouseRepeat;

// A drum's turn for a setting: clamped to the numbers printed on it, less
// the value under the window when the drum is unturned.  Nothing is written
// back to the setting.
double drum_turn(double setting, double lowest, double highest, double centre) {
  double v = setting;
  if (!(v > lowest)) v = lowest;
  if (v >= highest) v = highest;
  return v - centre;
}

double GAUGE_CALL millibar_drum(GaugeSprite* drum) {
  return drum_turn(drum->source_angle.value.f, kMillibarsLowest, kMillibarsHighest, kMillibarDrum.centre_value);
}

double GAUGE_CALL inch_drum(GaugeSprite* drum) {
  return drum_turn(drum->source_angle.value.f, kInchesLowest, kInchesHighest, kInchesDrum.centre_value);
}

}  // namespace

// ---------------------------------------------------------------------------
// Airspeed

namespace airspeed {

extern GaugeHeader gauge;
extern GaugeStatic glass;
extern GaugeSprite ring;
extern GaugeNeedle needle;
constexpr ElementRows row{&gauge};
constinit auto kTable = nonlinearity_table(kAirspeedPoints);

// clang-format off
//                                             bitmap  position     pivot / centre    flags   failures
constinit GaugeStatic face   = row.static_image(1020,  at(0, 0),                      0x4003, next_list<ring>);
constinit GaugeSprite ring   =   row.sprite(1050,      at(22, 24),  pivot(150, 152),  0x4083, no_failures,
                                            no_source, 0, no_source, 0, var(simvar::kAirspeedRing), kAirspeedRingScale,
                                            1.0f, 1.0f, next_list<needle>);
constinit GaugeNeedle needle =     row.needle(1030,    at(150, 152), pivot(15, 11),   0x4083,
                                              failures<fail(failkey::kAirspeed, 1), fail(failkey::kPitotStatic, 2)>,
                                              var(simvar::kIndicatedAirspeed), nonlinear(kTable), next_list<glass>);
constinit GaugeStatic glass  =       row.static_image(1040, at(0, 0),                 0x3);

constinit MouseRect mouse_rects[] = {
    whole_gauge(43778),
      mouse_parent(18, 230, 48, 48, 43881),
        mouse_event(0, 0, 24, 48,  kCursorDecrease, kKnobFlags, keyevent::kAirspeedRingDown),
        mouse_event(24, 0, 24, 48, kCursorIncrease, kKnobFlags, keyevent::kAirspeedRingUp),
      parent_end(),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects);

}  // namespace airspeed

// ---------------------------------------------------------------------------
// Encoding_Altimeter

namespace altimeter {

extern GaugeHeader gauge;
extern GaugeStatic glass;
extern GaugeSprite inches, millibars;
extern GaugeNeedle ten_thousands, thousands, hundreds;
constexpr ElementRows row{&gauge};
constinit auto kTable10000 = nonlinearity_table(kAltitude10000Points);
constinit auto kTable1000 = nonlinearity_table(kAltitude1000Points);
constinit auto kTable100 = nonlinearity_table(kAltitude100Points);
constexpr FailureRecord* kPointerFailures = failures<fail(failkey::kPitotStatic, 1), fail(failkey::kAltimeter, 1)>;

// clang-format off
//                                                    bitmap  position      pivot / centre   flags   failures
constinit GaugeStatic face          = row.static_image(210,   at(0, 0),                      0x4003, next_list<inches>);
constinit GaugeSprite inches        =   row.sprite(220,       at(192, 125), pivot(128, 147), 0x4083, no_failures,
                                                   no_source, 1, no_source, 1, var(simvar::kKollsmanInches, inch_drum),
                                                   kInchesDrum.degrees_per_unit, 1.0f, 1.0f, next_list<millibars>);
constinit GaugeSprite millibars     =     row.sprite(230,     at(63, 125),  pivot(172, 147), 0x4083, no_failures,
                                                     no_source, 1, no_source, 1, var(simvar::kKollsmanMillibars, millibar_drum),
                                                     kMillibarDrum.degrees_per_unit, 1.0f, 1.0f, next_list<ten_thousands>);
constinit GaugeNeedle ten_thousands =       row.needle(260,   at(151, 145), pivot(56, 56),   0x4083, kPointerFailures,
                                                       var(simvar::kIndicatedAltitude), nonlinear(kTable10000), next_list<thousands>);
constinit GaugeNeedle thousands     =         row.needle(250, at(151, 145), pivot(0, 17),    0x4083, kPointerFailures,
                                                         var(simvar::kIndicatedAltitude), nonlinear(kTable1000), next_list<hundreds>);
constinit GaugeNeedle hundreds      =           row.needle(240, at(151, 145), pivot(0, 16),  0x4083, kPointerFailures,
                                                           var(simvar::kIndicatedAltitude), nonlinear(kTable100), next_list<glass>);
constinit GaugeStatic glass         =             row.static_image(270, at(0, 0),            0x3);

constinit MouseRect mouse_rects[] = {
    whole_gauge(43783),
      mouse_parent(11, 237, 48, 48, 43834),
        mouse_event(0, 0, 24, 48,  kCursorDecrease, kKnobFlags, keyevent::kBarometricDown),
        mouse_event(24, 0, 24, 48, kCursorIncrease, kKnobFlags, keyevent::kBarometricUp),
      parent_end(),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects);

}  // namespace altimeter

// ---------------------------------------------------------------------------
// Vertical_Speed

namespace vertical_speed {

extern GaugeHeader gauge;
extern GaugeStatic glass;
extern GaugeNeedle needle;
constexpr ElementRows row{&gauge};
constinit auto kTable = nonlinearity_table(kVerticalSpeedPoints);

// clang-format off
//                                             bitmap  position    pivot          flags   failures
constinit GaugeStatic face   = row.static_image(320,   at(0, 0),                  0x4003, next_list<needle>);
constinit GaugeNeedle needle =   row.needle(330,       at(78, 78), pivot(7, 7),   0x4083,
                                            failures<fail(failkey::kVerticalSpeed, 1), fail(failkey::kPitotStatic, 2)>,
                                            var(simvar::kVerticalSpeed), nonlinear(kTable), next_list<glass>);
constinit GaugeStatic glass  =     row.static_image(340, at(0, 0),                0x3);

constinit MouseRect mouse_rects[] = {
    whole_gauge(43894),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects);

}  // namespace vertical_speed

}  // namespace instruments
