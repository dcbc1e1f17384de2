// What a module's bitmap shows or its sound says: the art generator's
// vocabulary.  A row of a module's resource list names one drawing or one
// sound; the drawing families (dials, cards, drums and digit strips, lamps,
// knobs and switches, placards) draw them at the row's size.
//
//   bitmap(1020, 300, 300, art::dial(kAirspeedScale)),
//   bitmap(211, 48, 16, art::lamp("OM", art::kLit, art::kBlue)),
//   bitmap(2150, 28, 28, art::knob(-2)),
#pragma once

#include <cstdint>

#include "framework/dial_scale.h"

namespace art {

enum class Family : std::uint8_t {
  kPanel,        // a radio or instrument panel: dark plate, bezel, labels
  kPlacard,      // light plate with dark text
  kDial,         // a dial face drawn from its scale
  kNeedle,       // a pointer from its pivot to the far end
  kBar,          // a deviation bar filling its bitmap
  kInstrument,   // a round instrument's face: dark dial, lubber mark at the top, label
  kBezel,        // a round instrument's bezel: a ring and screws around a keyed-out middle
  kCompassCard,  // round card: graduations every 5 degrees, numbers every 30
  kHeadingTape,  // strip card: 360 at its left end down to 0 at its right
  kHorizonCard,  // attitude card: sky over ground, pitch lines every 5 degrees
  kWindow,       // opaque window through which a strip or card shows
  kRoundWindow,  // the same, round; outside it nothing shows
  kDigitStrip,   // drum: digits 0..9 then 0 again, stacked
  kDrumDisc,     // a numbered band round a turning drum or ring, the rest keyed out
  kReadout,      // lit display characters standing alone on the colour key
  kLamp,         // annunciator lamp, dark or lit, its legend inside
  kKnob,         // round knob with its index mark at one position
  kWheel,        // thumb wheel seen edge on, its ridges at one of four steps
  kToggle,       // toggle switch, off (down) or on (up)
  kButton,       // square push button, released or pressed, its legend on it
  kTurnFace,          // turn coordinator face from its scale: marks at the symbol's wing tips, the inclinometer's fluid
  kTurnSymbol,        // turn coordinator's aircraft from behind, as a needle: fin pointing right, wings across the pivot
  kInclinometerTube,  // the inclinometer's glass and centring wires, drawn over the ball; the rest keyed out
  kInclinometerBall,  // the inclinometer's ball
  kHeadingStrip,      // compass strip read at its window's middle: 360 there at one end of its travel, 0 at the other
  kCompassFrame,      // compass housing: edge and lubber line, showing where the strip's window is open
  kCompassWindow,     // the strip's window, open at the housing's edge and lubber line
  kMiniatureAircraft, // an attitude indicator's miniature aircraft on its stand, wings level with a point
  kPlate,        // a panel plate with drawings placed on it, each in its own box
  kLabel,        // ink text filling its box, over whatever lies below
  kRecess,       // a dark recess in a plate: a display's glass, a lever's slot
  kMarker,       // a triangular pointer on the colour key, pointing one way
  kLever,        // an engine control lever: its knob on top of its shaft
  kTrimWheel,    // trim wheel seen edge on, its ridges at one of five steps
  kDualDial,     // one round face with a scale on each half, each from its needle's scale
  kRunningStrip, // hour meter running indicator: cells of one slanted bar, at a digit wheel's pitch
  kRadioAltimeterFace, // radio altimeter face from its scale: a mark at each point, OFF, the decision height knob
  kOctagonBezel,       // square case with an octagonal window and a round hole for a knob, both keyed out
  kBug,                // a needle's bug: a triangle at its far end pointing back at the pivot
  kRocker,       // rocker switch, ON over OFF: the half in effect pressed in, its legend lit
  kKeySwitch,    // lock cylinder in a chrome ring, its key turned to an angle (or an empty keyway)
  kValveHandle,  // fuel valve: round base, a handle pointing one way
};

// How a face is seen: by day, or lit by the panel lights at night.
enum class Light : std::uint8_t { kDay, kLit };
inline constexpr Light kDay = Light::kDay;
inline constexpr Light kLitFace = Light::kLit;

enum class LampColour : std::uint8_t { kGreen, kAmber, kBlue, kWhite, kRed };
inline constexpr LampColour kGreen = LampColour::kGreen;
inline constexpr LampColour kAmber = LampColour::kAmber;
inline constexpr LampColour kBlue = LampColour::kBlue;
inline constexpr LampColour kWhite = LampColour::kWhite;
inline constexpr LampColour kRed = LampColour::kRed;

// Lamps are dark or lit; switches and buttons off or on (pressed).
inline constexpr bool kDark = false, kLit = true;
inline constexpr bool kOff = false, kOn = true;

// Where in its bitmap a drawing is drawn; an empty box is the whole bitmap.
struct Box {
  int x = 0, y = 0, width = 0, height = 0;
};

// Which way a marker points; which lever a knob tops.
enum class Pointing : std::uint8_t { kLeft, kRight, kUp, kDown };
enum class LeverKnob : std::uint8_t { kThrottle, kPropeller, kMixture };

// An inclinometer as its face and glass draw it, in the gauge's pixels: where
// the ball's centre rests, how far it runs either way and how much it rises
// at the ends of its run, and the ball's diameter.
struct Inclinometer {
  int rest_x = 0, rest_y = 0, travel = 0, rise = 0, ball = 0;
};

struct Drawing {
  Family family = Family::kPanel;
  const char* text = "";  // labels, legend, placard text
  Light light = Light::kDay;
  bool on = false;
  LampColour colour = kGreen;
  int position = 0;              // knob index mark, in eighths of a turn clockwise from the top;
                                 // wheel step, in quarters of a ridge (trim wheels: fifths);
                                 // marker: Pointing; lever: LeverKnob
  int pitch = 0;                 // digit strip: pixels from one digit to the next;
                                 // horizon card: hundredths of a pixel per degree;
                                 // heading strip: its window's width
  int pivot_x = 0, pivot_y = 0;  // needle pivot in the needle's bitmap
  const gauge::DialScale* scale = nullptr;
  const gauge::DrumScale* drum = nullptr;
  Inclinometer inclinometer = {};   // turn face, inclinometer tube
  Box box = {};                     // drawn only there, the rest left as it is
  const Drawing* parts = nullptr;   // a plate's drawings, each in its box
  int part_count = 0;
  const gauge::DialScale* right_scale = nullptr;  // dual dial: the right half's scale (`scale` the left's)
};

constexpr Drawing panel(const char* labels, Light light = kDay) {
  return {.family = Family::kPanel, .text = labels, .light = light};
}
constexpr Drawing placard(const char* text) { return {.family = Family::kPlacard, .text = text}; }
constexpr Drawing dial(const gauge::DialScale& scale, Light light = kDay) {
  return {.family = Family::kDial, .light = light, .scale = &scale};
}
constexpr Drawing needle(int pivot_x, int pivot_y, Light light = kDay) {
  return {.family = Family::kNeedle, .light = light, .pivot_x = pivot_x, .pivot_y = pivot_y};
}
constexpr Drawing bar(Light light = kDay) { return {.family = Family::kBar, .light = light}; }
constexpr Drawing deviation_bar(Light light = kDay) { return {.family = Family::kBar, .light = light, .on = true}; }
constexpr Drawing instrument(const char* label, Light light = kDay) {
  return {.family = Family::kInstrument, .text = label, .light = light};
}
constexpr Drawing bezel() { return {.family = Family::kBezel}; }
// A course indicator's bezel: its opening closes on the card's edge at
// `radius` pixels, hiding what parks beyond it, and carries the course
// index at the top, pointing at the card.
constexpr Drawing course_bezel(int radius) { return {.family = Family::kBezel, .on = true, .pitch = radius}; }
// A small round lamp on the colour key, lit in its colour.
constexpr Drawing pilot_lamp(LampColour colour) {
  return {.family = Family::kLamp, .on = true, .colour = colour, .position = 1};
}
constexpr Drawing compass_card(Light light = kDay) { return {.family = Family::kCompassCard, .light = light}; }
// A course card: a compass card's ring, its middle keyed out for the
// needles and flags drawn before it.
constexpr Drawing course_card(Light light = kDay) {
  return {.family = Family::kCompassCard, .light = light, .on = true};
}
constexpr Drawing heading_tape(Light light = kDay) { return {.family = Family::kHeadingTape, .light = light}; }
// `pitch` is the card's pixels per degree of pitch.
constexpr Drawing horizon_card(double pixels_per_degree) {
  return {.family = Family::kHorizonCard, .pitch = static_cast<int>(pixels_per_degree * 100)};
}
constexpr Drawing window() { return {.family = Family::kWindow}; }
constexpr Drawing round_window() { return {.family = Family::kRoundWindow}; }
// A round window of `radius` pixels about the bitmap's middle: a horizon
// card's, inside the face's bank graduations.
constexpr Drawing round_window(int radius) { return {.family = Family::kRoundWindow, .pitch = radius}; }
// A slot `height` pixels tall across the window's middle: a drum read there
// shows one line of its numbers; outside the slot nothing shows.
constexpr Drawing slot_window(int height) { return {.family = Family::kWindow, .pitch = height}; }
// Where a turning drum's band shows: an arc about its window, a label step
// either side of the number there; outside it nothing shows.
constexpr Drawing drum_window(const gauge::DrumScale& drum) { return {.family = Family::kRoundWindow, .drum = &drum}; }
constexpr Drawing digit_strip(int pitch, Light light = kDay) {
  return {.family = Family::kDigitStrip, .light = light, .pitch = pitch};
}
constexpr Drawing drum_disc(const gauge::DrumScale& drum) { return {.family = Family::kDrumDisc, .drum = &drum}; }
constexpr Drawing readout(const char* characters) { return {.family = Family::kReadout, .text = characters}; }
// Lit legends on the colour key, one a row beside a display's windows: the
// '|'-separated `lines`, the first centred `first_row` pixels down, each
// next `pitch` pixels below it.
constexpr Drawing legends(const char* lines, int first_row, int pitch) {
  return {.family = Family::kReadout, .text = lines, .pitch = pitch, .pivot_y = first_row};
}
// A digital display's decimal point: a dot of the digits' yellow filling its
// bitmap, lit between two digits' cells.
constexpr Drawing decimal_point() { return {.family = Family::kReadout, .text = ".", .on = true}; }
constexpr Drawing lamp(const char* legend, bool lit, LampColour colour = kGreen) {
  return {.family = Family::kLamp, .text = legend, .on = lit, .colour = colour};
}
// A warning flag that swings about a point outside it (a needle's pivot):
// drawn only within `reach` pixels of that point, so that it stays clear of
// what lies farther out.
constexpr Drawing swinging_flag(const char* legend, LampColour colour, int pivot_x, int pivot_y, int reach) {
  return {.family = Family::kLamp, .text = legend, .on = true, .colour = colour, .pitch = reach, .pivot_x = pivot_x,
          .pivot_y = pivot_y};
}
// An HSI's course pointer: a needle from its pivot, carrying a cover in the
// face's colour where the NAV flag swings when the signal is valid and the
// TO/FROM pointer rests when there is neither (from 62 to 130 degrees
// clockwise of the pointer, 14 to 45 pixels out).
constexpr Drawing course_pointer(int pivot_x, int pivot_y) {
  return {.family = Family::kNeedle, .on = true, .pivot_x = pivot_x, .pivot_y = pivot_y};
}
constexpr Drawing knob(int position, Light light = kDay) {
  return {.family = Family::kKnob, .light = light, .position = position};
}
// A knob turned as a needle: its body about the needle's pivot, its index
// mark straight up, so that the whole knob turns with the needle.
constexpr Drawing turning_knob(int pivot_x, int pivot_y, Light light = kDay) {
  return {.family = Family::kKnob, .light = light, .pivot_x = pivot_x, .pivot_y = pivot_y};
}
constexpr Drawing wheel(int step) { return {.family = Family::kWheel, .position = step}; }
constexpr Drawing toggle(bool on) { return {.family = Family::kToggle, .on = on}; }
constexpr Drawing button(const char* legend, bool pressed = kOff) {
  return {.family = Family::kButton, .text = legend, .on = pressed};
}

// Plates composed of drawings placed in boxes (tools/art/controls.cpp):
//   plate(kParts), with kParts[] = {in_box(label("VOLTS"), 17, 13, 54, 9), ...}
// A drawing in a box may also stand alone, leaving the rest of its bitmap
// on the colour key: in_box(trim_wheel(2), 10, 3, 53, 28).
constexpr Drawing in_box(Drawing drawing, int x, int y, int width, int height) {
  drawing.box = {x, y, width, height};
  return drawing;
}
template <int N>
constexpr Drawing plate(const Drawing (&parts)[N], Light light = kDay) {
  return {.family = Family::kPlate, .light = light, .parts = parts, .part_count = N};
}
constexpr Drawing label(const char* text, Light light = kDay) {
  return {.family = Family::kLabel, .text = text, .light = light};
}
constexpr Drawing recess() { return {.family = Family::kRecess}; }
constexpr Drawing marker(Pointing pointing) {
  return {.family = Family::kMarker, .position = static_cast<int>(pointing)};
}
constexpr Drawing lever(LeverKnob knob) { return {.family = Family::kLever, .position = static_cast<int>(knob)}; }
// Five steps a ridge: the five pictures of a trim wheel turning.
constexpr Drawing trim_wheel(int step) { return {.family = Family::kTrimWheel, .position = step}; }

// The turn coordinator (tools/art/turn_coordinator.cpp).  Its face has a
// mark where the symbol's wing tips lie at each major step of the scale
// (level at 0, the standard rate at the ends, lettered L and R), the
// inclinometer's fluid and the scale's label.
constexpr Drawing turn_face(const gauge::DialScale& scale, Inclinometer tube) {
  return {.family = Family::kTurnFace, .scale = &scale, .inclinometer = tube};
}
constexpr Drawing turn_symbol(int pivot_x, int pivot_y) {
  return {.family = Family::kTurnSymbol, .pivot_x = pivot_x, .pivot_y = pivot_y};
}
constexpr Drawing inclinometer_tube(Inclinometer tube) {
  return {.family = Family::kInclinometerTube, .inclinometer = tube};
}
constexpr Drawing inclinometer_ball() { return {.family = Family::kInclinometerBall}; }

// The magnetic compass (tools/art/compass.cpp): a strip scrolled behind a
// window of the housing's size.
constexpr Drawing heading_strip(int window_width) { return {.family = Family::kHeadingStrip, .pitch = window_width}; }
constexpr Drawing compass_frame() { return {.family = Family::kCompassFrame}; }
constexpr Drawing compass_window() { return {.family = Family::kCompassWindow}; }

// An attitude indicator's miniature aircraft (tools/art/attitude.cpp): wings
// and centre dot level with (wings_x, wings_y) of its bitmap, where the
// horizon card's centre lies behind it; its stand down to the bottom edge.
constexpr Drawing miniature_aircraft(int wings_x, int wings_y) {
  return {.family = Family::kMiniatureAircraft, .pivot_x = wings_x, .pivot_y = wings_y};
}

// The engine and fuel gauges (tools/art/dual_dials.cpp, hour_meter.cpp): a
// face with a needle's scale on each half; the hour meter's running
// indicator, cells of `pitch` pixels like its digit wheels.
constexpr Drawing dual_dial(const gauge::DialScale& left, const gauge::DialScale& right, Light light = kDay) {
  return {.family = Family::kDualDial, .light = light, .scale = &left, .right_scale = &right};
}
constexpr Drawing running_strip(int pitch) { return {.family = Family::kRunningStrip, .pitch = pitch}; }

// The radio altimeter (tools/art/radio_altimeter.cpp): its face from its
// scale, the knob in the box at (knob_x, knob_y), `knob_size` across; the
// bezel with a hole over that knob; the decision height marker's bug.  The
// knob's centre is kept in pivot_x, pivot_y and its size in pitch.
constexpr Drawing radio_altimeter_face(const gauge::DialScale& scale, int knob_x, int knob_y, int knob_size) {
  return {.family = Family::kRadioAltimeterFace, .pitch = knob_size, .pivot_x = knob_x + knob_size / 2,
          .pivot_y = knob_y + knob_size / 2, .scale = &scale};
}
constexpr Drawing octagon_bezel(int knob_x, int knob_y, int knob_size) {
  return {.family = Family::kOctagonBezel, .pitch = knob_size, .pivot_x = knob_x + knob_size / 2,
          .pivot_y = knob_y + knob_size / 2};
}
constexpr Drawing bug(int pivot_x, int pivot_y) {
  return {.family = Family::kBug, .pivot_x = pivot_x, .pivot_y = pivot_y};
}

// Rockers, the magneto key and the fuel valve (tools/art/switches.cpp).  A
// rocker is on when its upper half is pressed; the key's grip points
// `degrees` clockwise from straight up.
constexpr Drawing rocker(bool on, LampColour colour = kRed) {
  return {.family = Family::kRocker, .on = on, .colour = colour};
}
constexpr Drawing key_switch(int degrees) { return {.family = Family::kKeySwitch, .on = true, .position = degrees}; }
constexpr Drawing keyhole() { return {.family = Family::kKeySwitch}; }
constexpr Drawing valve_handle(Pointing pointing) {
  return {.family = Family::kValveHandle, .position = static_cast<int>(pointing)};
}

// ---------------------------------------------------------------------------
// Sounds.

enum class SoundKind : std::uint8_t {
  kClick,  // short switch click
  kTone,   // steady tone
  kVoice,  // spoken word stand-in: syllable-like bursts of a gliding tone
  kRecorded,  // a committed WAVE file, copied as it is after a check against its row
};

struct Sound {
  SoundKind kind = SoundKind::kClick;
  double seconds = 0.0;
  double pitch = 440.0;  // Hz
  const char* words = "";
  const char* file = "";  // recorded: path from the repository's top folder
};

constexpr Sound click(double seconds = 0.0) { return {.kind = SoundKind::kClick, .seconds = seconds}; }
constexpr Sound tone(double seconds, double pitch) {
  return {.kind = SoundKind::kTone, .seconds = seconds, .pitch = pitch};
}
constexpr Sound voice(const char* words, double seconds, double pitch = 220.0) {
  return {.kind = SoundKind::kVoice, .seconds = seconds, .pitch = pitch, .words = words};
}
// A recording made once and committed (instruments/sounds/, made by
// tools/sounds/): its row states the exact sample byte count and format the
// file must have.
constexpr Sound recorded(const char* file) { return {.kind = SoundKind::kRecorded, .file = file}; }

}  // namespace art
