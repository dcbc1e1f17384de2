// Attitude, Turn Coordinator and Magnetic_Compass: the gyro instruments and
// the compass.
//
// Attitude is an artificial horizon: a bank ring and a horizon card turn
// against the bank, the card also moving with the pitch, clamped so that it
// stays inside the window; the miniature aircraft shows the height setting
// the host changes from the knob.  Turn Coordinator shows the rate of turn
// by an aircraft symbol through a table whose ends hold it at the standard
// rate marks, the inclinometer ball on a parabola (rising toward the tube's
// ends), and a flag while its electric gyro lacks supply.  Magnetic_Compass
// scrolls a card past its lubber line, 360 at one end of its travel and 0
// at the other.  No gauge callbacks and no parameters.
//
// Reads:   Bank, Pitch (through the pitch clamp), MiniatureAircraftHeight;
//          InclinometerBall, TurnRate, TurnGyroVoltage;
//          MagneticCompassHeading.
// Sends:   nothing itself; the host sends MiniatureAircraftDown / Up from
//          the attitude knob's halves, repeating while held.
// Shares:  nothing.  The turn needle's last result is module-wide and
//          private to this file.
#include <cmath>

#include "framework/declare.h"
#include "framework/pitch_clamp.h"
#include "framework/sim_names.h"
#include "instruments/gauges.h"
#include "instruments/scales.h"

namespace instruments {

using namespace gauge;

namespace {
constexpr std::uint32_t kKnobFlags = kMouseLeftClick | kMouseRepeat;
}  // namespace

// ---------------------------------------------------------------------------
// Attitude

namespace attitude {

extern GaugeHeader gauge;
extern GaugeStatic bezel;
extern GaugeSprite bank_ring, horizon_card;
extern GaugeSlider miniature_aircraft;
constexpr ElementRows row{&gauge};
constexpr FailureRecord* kGyroFailures =
    failures<fail(failkey::kAttitude, 0), fail(failkey::kEngineGauges, 0), fail(failkey::kGyroInstruments, 0)>;

// clang-format off
//                                                       bitmap position   centre          flags
constinit GaugeStatic face               = row.static_image(380, at(0, 0),                 0x4003, next_list<bank_ring>);
constinit GaugeSprite bank_ring          =   row.sprite(400,     at(0, 0), pivot(79, 77),  0x4083, kGyroFailures,
                                                        no_source, 0.0,                                             // x
                                                        no_source, 1.0,                                             // y
                                                        var(simvar::kBank), kAttitudeAgainstBank, 1.0f, 1.0f,       // angle
                                                        next_list<horizon_card>);
constinit GaugeSprite horizon_card       =     row.sprite(390,   at(0, 0), pivot(79, 79),  0x4083, kGyroFailures,
                                                          no_source, 0.0,                                           // x
                                                          var(simvar::kPitch, pitch_clamp), kHorizonPixelsPerDegree, // y
                                                          var(simvar::kBank), kAttitudeAgainstBank, 1.0f, kHorizonTextureHeight,
                                                          next_list<miniature_aircraft>);
constinit GaugeSlider miniature_aircraft =       row.slider(410, at(44, 78),               0x3,    no_failures,
                                                            no_source, 0.0, var(simvar::kMiniatureAircraftHeight), kMiniatureAircraftPixels,
                                                            next_list<bezel>);
constinit GaugeStatic bezel              =         row.static_image(420, at(0, 0),         0x3);

constinit MouseRect mouse_rects[] = {
    whole_gauge(43789),
      mouse_event(67, 127, 13, 26, kCursorDecrease, kKnobFlags, keyevent::kMiniatureAircraftDown),
      mouse_event(80, 127, 13, 26, kCursorIncrease, kKnobFlags, keyevent::kMiniatureAircraftUp),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects);

}  // namespace attitude

// ---------------------------------------------------------------------------
// Turn Coordinator

namespace turn_coordinator {

namespace {

constexpr double kFlagSupplyVolts = 20;  // the flag shows at this supply or less

// The needle's smoothing: this much of the last result kept, this much of
// the new reading taken; as set, the symbol follows the rate without lag.
constexpr double kTurnKept = 0.0;
constexpr double kTurnTaken = 1.0;

// The turn needle's last result, one for the module.
constinit double turn_needle_previous = 0.0;

double GAUGE_CALL ball_curve(GaugeSlider* ball) {
  const double deflection = ball->source_y.value.f;
  return deflection * deflection;
}

// The smoothing step.  A result that is not a finite number (an infinite or
// NaN rate) is shown for its update but not kept: kept, it would hold the
// symbol there for good, since even a zero share of it is NaN.
double GAUGE_CALL turn_needle(GaugeNeedle* needle) {
  const double result = kTurnKept * turn_needle_previous + kTurnTaken * (needle->source.value.f / kTurnUnits);
  if (std::isfinite(result)) turn_needle_previous = result;
  return result;
}

double GAUGE_CALL flag_update(GaugeIcon* flag) {
  return flag->source.value.f > kFlagSupplyVolts ? -1 : 0;
}

}  // namespace

extern GaugeHeader gauge;
extern GaugeStatic tube, glass;
extern GaugeSlider ball;
extern GaugeIcon flag;
extern GaugeNeedle aircraft;
constexpr ElementRows row{&gauge};
constinit auto kTable = nonlinearity_table(kTurnPoints);

// clang-format off
//                                             bitmap pics position    pivot         flags
constinit GaugeStatic face     = row.static_image(1170,    at(0, 0),                 0x4003, next_list<ball>);
constinit GaugeSlider ball     =   row.slider(1190,        at(71, 100),              0x4083, no_failures,
                                              var(simvar::kInclinometerBall), kBallXScale,
                                              var(simvar::kInclinometerBall, ball_curve), kBallYScale, next_list<tube>);
constinit GaugeStatic tube     =     row.static_image(1200, at(0, 0),                0x3,    next_list<flag>);
constinit GaugeIcon   flag     =       row.icon(1210, 1,   at(107, 78),              0x4003, no_failures,
                                                var(simvar::kTurnGyroVoltage, flag_update), next_list<aircraft>);
constinit GaugeNeedle aircraft =         row.needle(1180,  at(79, 76), pivot(8, 47), 0x4083,
                                                    failures<fail(failkey::kTurnCoordinator, 1), fail(failkey::kElectrical, 2)>,
                                                    var(simvar::kTurnRate, turn_needle), nonlinear(kTable), next_list<glass>);
constinit GaugeStatic glass    =           row.static_image(1220, at(0, 0),          0x3);

constinit MouseRect mouse_rects[] = {
    whole_gauge(),
      mouse_parent(0, 0, 158, 109, 43889),
      parent_end(),
      mouse_parent(0, 49, 158, 49, 43873),
      parent_end(),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects);

}  // namespace turn_coordinator

// ---------------------------------------------------------------------------
// Magnetic_Compass

namespace magnetic_compass {

namespace {
// The card's travel runs from 360 at its minimum end to 0 at its maximum.
constexpr double kCardAtStart = 360, kCardAtEnd = 0;
constexpr double kNoTravel = 360;  // y: minimum and maximum alike, the card never moves up or down
}  // namespace

extern GaugeHeader gauge;
extern GaugeMovingImage card;
constexpr ElementRows row{&gauge};

// clang-format off
//                                               bitmap position  flags
constinit GaugeStatic      frame = row.static_image(1230, at(0, 0), 0x3, next_list<card>);
constinit GaugeMovingImage card  =   row.moving_image(1240, at(0, 0), 0x4083, failures<fail(failkey::kMagneticCompass, 0)>,
                                                      var(simvar::kMagneticCompassHeading), kCardAtStart, kCardAtEnd,
                                                      no_source, kNoTravel, kNoTravel);

constinit MouseRect mouse_rects[] = {
    whole_gauge(43895),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<frame>, mouse_rects);

}  // namespace magnetic_compass

}  // namespace instruments
