// Clock and Registration: two text gauges.
//
// The clock prints the simulator's time of day as hours, minutes and
// seconds, and in its VOLTS window the value the host keeps in the update
// time step.  Its knob halves and buttons carry key events the host sends
// itself; it has no routines but its two texts.
//
// The registration placard prints the aircraft's registration mark, taken
// from its parameters string at every update ("t" and the mark, an
// underscore standing for a space; "N700MS" without it).  The style
// parameters after the first blank set its font face and colour at install.
//
// Reads:   ClockHours, ClockMinutes, ClockSeconds, UpdateTimeStep; the
//          placard's parameters string.
// Sends:   nothing itself; the host sends ClockHoursDown / Up,
//          ClockMinutesDown / Up, ClockSecondsButton and ClockVoltsLeft /
//          Right from the clock's rectangles.
// Shares:  nothing.
#include <cstring>
#include <string_view>

#include "framework/declare.h"
#include "framework/parameters.h"
#include "framework/sim_names.h"
#include "framework/text_format.h"
#include "instruments/gauges.h"

namespace instruments {

using namespace gauge;

// ---------------------------------------------------------------------------
// Clock

namespace clock {

namespace {

// Both texts go through format_text into the host's buffer of max_length + 1
// characters: a value too wide for its window (hours from 100 up, a sign,
// "nan") is cut at the window's length, never written past it.

// "09:05:07"; the change number is h + m + s.
double GAUGE_CALL time_text(GaugeString* string) {
  const double h = string->source[0].value.f, m = string->source[1].value.f, s = string->source[2].value.f;
  format_text(string->text, string->max_length + 1, "%02.0f:%02.0f:%02.0f", h, m, s);
  return h + m + s;
}

// " 28.00": six characters, two decimals.
double GAUGE_CALL voltage_text(GaugeString* string) {
  const double v = string->source[0].value.f;
  format_text(string->text, string->max_length + 1, "%6.2f", v);
  return v;
}

}  // namespace

extern GaugeHeader gauge;
extern GaugeString voltmeter, time_window;
constexpr ElementRows row{&gauge};
constexpr FailureRecord* kPower = failures<fail(failkey::kElectrical, 3)>;

// While the host's selection 23 is active, characters 0 to 5 of the
// voltmeter show in the highlight colour.
constinit std::uint32_t voltmeter_highlights[] = {23, 0, 5, 0, 0, 0};
constexpr TextStyle kTimeText{"Quartz", 0x0000FF, 0x000000, 0x00FF00};
constexpr TextStyle kVoltmeterText{"Quartz", 0x0000FF, 0x000000, 0x00FF00, 400, 1, 0x25, voltmeter_highlights};
constexpr std::uint32_t kRepeat = kMouseLeftClick | kMouseRepeat;

// clang-format off
//                                                    position    box          flags failures
constinit GaugeStatic face        = row.static_image(1320, at(0, 0),           0x3, next_list<voltmeter>);
constinit GaugeString voltmeter   =   row.string(at(17, 23), box(54, 13),      0x7, kPower,
                                                 text_vars(simvar::kUpdateTimeStep), voltage_text, kVoltmeterText, 6,
                                                 next_list<time_window>);
constinit GaugeString time_window =     row.string(at(11, 39), box(66, 18),    0x7, kPower,
                                                   text_vars(simvar::kClockHours, simvar::kClockMinutes, simvar::kClockSeconds),
                                                   time_text, kTimeText, 8);

constinit MouseRect mouse_rects[] = {
    whole_gauge(43798),
      mouse_event(19, 39, 8, 18,   kCursorIncrease, kRepeat,         keyevent::kClockHoursUp),
      mouse_event(11, 39, 8, 18,   kCursorDecrease, kRepeat,         keyevent::kClockHoursDown),
      mouse_event(44, 39, 8, 18,   kCursorIncrease, kRepeat,         keyevent::kClockMinutesUp),
      mouse_event(36, 39, 8, 18,   kCursorDecrease, kRepeat,         keyevent::kClockMinutesDown),
      mouse_event(61, 39, 16, 18,  kCursorPush,     kMouseLeftClick, keyevent::kClockSecondsButton),
      mouse_parent(17, 23, 54, 13, 43872),
        mouse_event(27, 0, 27, 13, kCursorIncrease, kMouseLeftClick, keyevent::kClockVoltsRight),
        mouse_event(0, 0, 27, 13,  kCursorDecrease, kMouseLeftClick, keyevent::kClockVoltsLeft),
      parent_end(),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects);

}  // namespace clock

// ---------------------------------------------------------------------------
// Registration

namespace registration {

namespace {

constexpr std::string_view kDefaultMark = "N700MS";

// At install the style parameters restyle the registration string, the
// first element over the placard, before it is first drawn.
void GAUGE_CALL callback(GaugeHeader* g, std::int32_t service, std::uintptr_t) {
  if (service != kInstall || g == nullptr || g->parameters == nullptr || g->parameters[0] == '\0') return;
  if (g->root == nullptr || *g->root == nullptr || (*g->root)->next == nullptr) return;
  ElementHeader* mark = (*g->root)->next[0];
  if (mark == nullptr || mark->kind != kString) return;
  apply_style(read_style_parameters(g->parameters), reinterpret_cast<GaugeString*>(mark));
}

// The mark: everything after a "t" that opens the parameters, up to its
// first blank and at most max_length characters, each underscore a space.
// A comment character ('/', '#', apostrophe) hides the blanks and
// underscores after it, as it hides keywords.
double GAUGE_CALL registration_text(GaugeString* string) {
  const GaugeHeader* g = string->header.gauge;
  const std::string_view parameters = g != nullptr && g->parameters != nullptr ? g->parameters : "";
  std::string_view mark = kDefaultMark;
  if (find_parameter(parameters, "t") == 0) mark = std::string_view(parameters.data() + 1, parameters.size() - 1);
  const std::size_t blank = find_parameter(mark, " ");
  std::size_t length = blank != kNotFound ? blank : mark.size();
  if (length > string->max_length) length = string->max_length;

  char* text = string->text;
  if (text == nullptr) return string->source[0].value.f;
  std::memcpy(text, mark.data(), length);
  text[length] = '\0';
  const std::string_view written(text, length);
  for (std::size_t at = find_parameter(written, "_"); at != kNotFound; at = find_parameter(written, "_")) {
    text[at] = ' ';
  }
  return string->source[0].value.f;
}

}  // namespace

extern GaugeHeader gauge;
extern GaugeString mark;
constexpr ElementRows row{&gauge};
constexpr TextStyle kPlacardText{"Arial", 0xFFFFFF, 0x000000, 0x5C5C5C};

// clang-format off
//                                            position   box            flags failures
constinit GaugeStatic placard = row.static_image(2300, at(0, 0),        0x3, next_list<mark>);
constinit GaugeString mark    =   row.string(at(0, 0), box(150, 25),    0x3, no_failures,
                                             text_vars(), registration_text, kPlacardText, 7);

constinit MouseRect mouse_rects[] = {
    whole_gauge(),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<placard>, mouse_rects, callback);

}  // namespace registration

}  // namespace instruments
