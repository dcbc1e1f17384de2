// Attitude: the avionics module's attitude indicator, an artificial horizon
// with an adjustable miniature aircraft.  A bank ring and a horizon card turn
// against the bank; the card also moves with the pitch, clamped so that it
// stays inside the instrument's window.  The miniature aircraft's knob sends
// its key events through the host, which moves the aircraft's height
// setting; the gauge only shows it.
//
// Reads:   Bank, Pitch (through the pitch clamp), MiniatureAircraftHeight.
// Sends:   MiniatureAircraftDown and MiniatureAircraftUp, from the knob's
//          halves, sent by the host itself (repeating while held).
// Shares:  nothing; no gauge callback.
#include "avionics/gauges.h"
#include "framework/declare.h"
#include "framework/pitch_clamp.h"
#include "framework/sim_names.h"

namespace avionics {
namespace attitude {

using namespace gauge;

namespace {

constexpr double kPitchPixels = 1.3;         // per degree: at most 50.7 pixels at the pitch limit

}  // namespace

extern GaugeHeader gauge;
extern GaugeStatic bezel;
extern GaugeSprite bank_ring, horizon_card;
extern GaugeSlider miniature_aircraft;
constexpr ElementRows row{&gauge};
constexpr FailureRecord* kGyroFailures =
    failures<fail(failkey::kAttitude, 0), fail(failkey::kEngineGauges, 0), fail(failkey::kGyroInstruments, 0)>;

// clang-format off
//                                                              bitmap position    centre           flags
constinit GaugeStatic face               = row.static_image(2200,   at(0, 0),                    0x4003, next_list<bank_ring>);
constinit GaugeSprite bank_ring          =   row.sprite(2210,       at(0, 0),  pivot(105, 110), 0x4083, kGyroFailures,
                                                        no_source, 0.0,                                         // x
                                                        no_source, 1.0,                                         // y
                                                        var(simvar::kBank), kAttitudeAgainstBank, 1.0f, 1.0f,  // angle
                                                        next_list<horizon_card>);
constinit GaugeSprite horizon_card       =     row.sprite(2220,     at(0, 0),  pivot(105, 110), 0x4083, kGyroFailures,
                                                        no_source, 0.0,                                         // x
                                                        var(simvar::kPitch, pitch_clamp), kPitchPixels,         // y
                                                        var(simvar::kBank), kAttitudeAgainstBank, 1.0f, 1.0f,  // angle
                                                        next_list<miniature_aircraft>);
constinit GaugeSlider miniature_aircraft =       row.slider(2230,   at(55, 108),                 0x3,    no_failures,
                                                        no_source, 0.0, var(simvar::kMiniatureAircraftHeight), kMiniatureAircraftPixels,
                                                        next_list<bezel>);
constinit GaugeStatic bezel              =         row.static_image(2240, at(0, 0),              0x3);

constexpr std::uint32_t kRepeat = kMouseLeftClick | kMouseRepeat;
constinit MouseRect mouse_rects[] = {
    whole_gauge(43789),
      mouse_event(163, 169, 16, 33,  kCursorDecrease, kRepeat, keyevent::kMiniatureAircraftDown),
      mouse_event(179, 169, 16, 33,  kCursorIncrease, kRepeat, keyevent::kMiniatureAircraftUp),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects);

}  // namespace attitude
}  // namespace avionics
