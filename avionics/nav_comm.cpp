// Nav Comm 1 and Nav Comm 2: two identical nav/com radios, each a com
// receiver (118.00 to 135.95 MHz) and a nav receiver (108.00 to 117.95 MHz)
// with a power switch, a three-position function selector with a test
// position and three memory channels per receiver.  Turning the tuning
// areas changes only the displayed frequency, which blinks; the simulator
// is tuned when a channel is recalled, when a changed frequency is stored
// into the current channel, or when the blinking ends without a store.
//
// Both radios come from one declaration and one set of routines, templates
// on the radio number; kRadio below lists their differences.
//
// Reads:   PanelLights, UpdateTimeStep (subtracted from the tuning timers),
//          MemorySupplyVoltage (memories survive only from 20 up),
//          AutopilotMaster and NavSourceIsGps (coupling lamp), the com and
//          nav frequency variables (connect), SupplyVoltage and RunningCount
//          (declared on the frequency displays).
// Sends:   com and nav frequencies in BCD; selector and power events.
// Shares:  writes nav_comm_state (radio power and function selector are read
//          by the navigation indicators, DMEs, RMI and autopilot); reads the
//          autopilot head's nav mode and nav source selector.
#include <cmath>

#include "avionics/nav_comm.h"
#include "avionics/module_state.h"
#include "framework/declare.h"
#include "framework/sim_names.h"
#include "framework/sim_units.h"
#include "framework/text_format.h"

namespace avionics {

// Keeps each radio in one shared record: mouse clicks change it, the pre-update times it and the
// drawing routines turn it into pictures and text. Entry 0 of a frequency array is the tuning
// scratch value: a tuning click alters it and starts that receiver's timer, and the timer's sign
// then decides whether a channel button stores or recalls. Drawing also changes state, since the
// lamp routine counts down the button lamps and the selector knob's routine ends the test
// position. Connect seeds the current channels from the simulator and leaves the radio off.
NavCommState nav_comm_state[2];

namespace nav_comm {

using namespace gauge;

// kRadio fills this by position, and most fields share one type, so a field moved or inserted here
// must be moved in both rows there too or the values silently shift.
struct Differences {
  std::uint32_t com_variable, nav_variable;
  std::uint32_t com_event, nav_event;
  std::uint32_t selector_0_event;
  std::uint32_t selector_events[2];  // selector to 1 or 2, and power off
  std::uint32_t failure_key;
  std::uint32_t help_gauge, help_left, help_com_displays, help_right, help_nav_displays;
  std::int32_t source_selector;  // the autopilot's nav source selector value for this radio
};

// Indexed by the template argument R, 0 or 1, while the last value in a row is 1 or 2 to match the
// autopilot's selector. It must stay constexpr because failure_key is used as a template argument
// in kF.
constexpr Differences kRadio[2] = {
    {simvar::kCom1Frequency, simvar::kNav1Frequency, keyevent::kCom1RadioSet, keyevent::kNav1RadioSet,
     keyevent::kNavComm1SelectorOff, {keyevent::kNavComm1SelectorOnFirst, keyevent::kNavComm1SelectorOnSecond},
     failkey::kNav1, 42768, 42768, 42769, 42772, 42773, 1},
    {simvar::kCom2Frequency, simvar::kNav2Frequency, keyevent::kCom2RadioSet, keyevent::kNav2RadioSet,
     keyevent::kNavComm2SelectorOff, {keyevent::kNavComm2SelectorOnFirst, keyevent::kNavComm2SelectorOnSecond},
     failkey::kNav2, 42770, 42770, 42771, 42774, 42775, 2},
};

// 162 is 4 x 36 + 18, so the countdown starts in a shown half, and repeated tuning clicks keep
// restarting it there: the digits stay visible while they are being turned.
constexpr double kTuningTime = 162;     // a tuning click starts the blinking for 4.5 periods
constexpr double kBlinkPeriod = 36;     // shown for the first half of each period
// No more than half a blink period, so the stored frequency is shown steadily for this time before
// the display falls back to the current channel.
constexpr double kRecallBlink = 18;     // after a store into another channel
constexpr std::int32_t kLampTime = 15;  // updates a button lamp stays lit
constexpr std::int32_t kTestReturn = 36;  // updates before the selector falls back from test
// The test is strictly below, so exactly 20 still keeps the memories.
constexpr double kMinimumVolts = 20;

// Indexes NavCommState::lamp_counters. channel_click computes its index from the first lamp of a
// group, so the three channels of a receiver must stay consecutive and in order.
enum Lamp { kCom1, kCom2, kCom3, kNav1, kNav2, kNav3, kKhz25 };

// Both ends belong to the band: a top of 135 still allows 135.95.
struct Band {
  std::uint32_t bottom, top;  // whole MHz
};
constexpr Band kComBand{118, 135};
constexpr Band kNavBand{108, 117};

// One receiver of a radio: its frequencies, channel, timer and key event.
struct Side {
  // Points to four entries: the displayed frequency, then channels 1 to 3. The channel number
  // therefore serves directly as the index.
  std::uint32_t* frequencies;
  std::int32_t* channel;
  double* timer;
  std::uint32_t event;
  Band band;
};

// R counts from 0, unlike the argument of nav_radio_power and nav_function_selector, which counts
// from 1.
template <int R>
NavCommState& state() {
  return nav_comm_state[R];
}

// The returned Side is a temporary, but its pointers lead into nav_comm_state, so what the shared
// routines write through it lasts.
template <int R>
Side com_side() {
  return {state<R>().com, &state<R>().com_channel, &state<R>().com_timer, kRadio[R].com_event, kComBand};
}

template <int R>
Side nav_side() {
  return {state<R>().nav, &state<R>().nav_channel, &state<R>().nav_timer, kRadio[R].nav_event, kNavBand};
}

// Sends the displayed entry, not the channel's, so a caller must bring entry 0 up to date first.
void send(const Side& side) {
  trigger_key_event(side.event, simunit::radio_frequency_to_bcd(side.frequencies[0]));
}

// Counts a running tuning timer down; when it runs out the display falls
// back to the current channel, which is sent.  True when that happened.
bool run_timer(const Side& side, double elapsed) {
  // Negative means idle. Zero still counts as running and runs out on the next step that takes
  // time off it.
  if (*side.timer < 0) return false;
  *side.timer -= elapsed;
  // The negative remainder is left in place and serves as the idle mark, so no reset to -1 is
  // needed.
  if (*side.timer >= 0) return false;
  // Discards a tuned value that was not stored. With channel 1 at 118.00 and 121.50 on display,
  // the display returns to 118.00 and that is sent.
  side.frequencies[0] = side.frequencies[*side.channel];
  send(side);
  return true;
}

// With a period of 36, a timer of 162 leaves 18 and is shown, 143 leaves 35 and is dark, 126
// leaves 18 and is shown again. An idle timer is never dark, because fmod keeps the sign of a
// negative value.
bool blanked(double timer) { return std::fmod(timer, kBlinkPeriod) > kBlinkPeriod / 2; }

// ---------------------------------------------------------------------------
// Gauge callback.

template <int R>
void GAUGE_CALL callback(GaugeHeader*, std::int32_t service, std::uintptr_t) {
  NavCommState& s = state<R>();
  if (service == kPreUpdate) {
    const double elapsed = read_float(simvar::kUpdateTimeStep);
    // While the supply is low this repeats at every pre-update, and the return keeps both timers
    // frozen. The defaults are not sent to the simulator from here.
    if (read_float(simvar::kMemorySupplyVoltage) < kMinimumVolts) {
      for (auto& f : s.com) f = 11800;
      for (auto& f : s.nav) f = 10800;
      s.com_channel = s.nav_channel = 1;
      return;
    }
    // When the com timer runs out, the nav timer waits for the next pre-update, so at most one
    // frequency is sent per pre-update.
    if (run_timer(com_side<R>(), elapsed)) return;
    run_timer(nav_side<R>(), elapsed);
  } else if (service == kConnect) {
    const auto to_frequency = [](std::uint32_t token) {
      return simunit::radio_frequency_from_bcd(static_cast<std::uint32_t>(read_int(token)));
    };
    // Only the current channel takes the simulator's frequency; the other two channels keep what
    // they hold.
    s.com[s.com_channel] = to_frequency(kRadio[R].com_variable);
    s.nav[s.nav_channel] = to_frequency(kRadio[R].nav_variable);
    // Replaces the initial value of 1 in NavCommState, so after connecting the radio needs a click
    // on the power switch.
    s.radio_power = 0;
    // Copied after the channels are filled, so the display and the current channel agree from the
    // start.
    s.com[0] = s.com[s.com_channel];
    s.nav[0] = s.nav[s.nav_channel];
  }
}

// ---------------------------------------------------------------------------
// Mouse routines.

void step_mhz(const Side& side, int direction) {
  // The hundredths pass through unchanged, since only whole hundreds are added or removed.
  std::uint32_t f = side.frequencies[0] + (direction > 0 ? 100 : -100);
  // Wraps at the band's ends and keeps the hundredths: 135.50 up gives 13650, whose 136 is above
  // 135, so it becomes 118.50. Going down, 118.50 gives 11750 and becomes 135.50.
  if (f / 100 > side.band.top) f = side.band.bottom * 100 + f % 100;
  if (f / 100 < side.band.bottom) f = side.band.top * 100 + f % 100;
  side.frequencies[0] = f;
  *side.timer = kTuningTime;
}

void step_hundredths(const Side& side, int direction) {
  const std::uint32_t f = side.frequencies[0];
  // Signed, so that a step below zero can be detected before the value goes back into the unsigned
  // frequency.
  std::int32_t h = static_cast<std::int32_t>(f % 100) + (direction > 0 ? 5 : -5);
  if (h < 0) h += 100;
  if (h >= 100) h -= 100;
  side.frequencies[0] = f / 100 * 100 + static_cast<std::uint32_t>(h);
  *side.timer = kTuningTime;
}

template <int R, bool Nav, int Direction>
std::int32_t GAUGE_CALL mhz_click(MousePosition*, std::uint32_t) {
  // With the power off a tuning click is ignored entirely: neither the frequency nor the timer
  // changes.
  if (state<R>().radio_power != 0) step_mhz(Nav ? nav_side<R>() : com_side<R>(), Direction);
  return 0;
}

template <int R, bool Nav, int Direction>
std::int32_t GAUGE_CALL hundredths_click(MousePosition*, std::uint32_t) {
  if (state<R>().radio_power != 0) step_hundredths(Nav ? nav_side<R>() : com_side<R>(), Direction);
  return 0;
}

// 25 kHz: the last digit steps 0, 2, 5, 7 without carry.
template <int R>
std::int32_t GAUGE_CALL khz25_click(MousePosition*, std::uint32_t) {
  NavCommState& s = state<R>();
  // Set before the power test, so the counter is loaded even with the radio off; lamp_update then
  // keeps the lamp dark but still counts.
  s.lamp_counters[kKhz25] = kLampTime;
  if (s.radio_power == 0) return 0;
  const std::uint32_t d = s.com[0] % 10;
  // 118.50 goes to 118.52, 118.55, 118.57 and back to 118.50. Any other last digit is left as it
  // is.
  const std::uint32_t next = d == 0 ? 2 : d == 2 ? 5 : d == 5 ? 7 : d == 7 ? 0 : d;
  s.com[0] = s.com[0] / 10 * 10 + next;
  s.com_timer = kTuningTime;
  return 0;
}

template <int R, bool Nav, int Channel>
std::int32_t GAUGE_CALL channel_click(MousePosition*, std::uint32_t) {
  NavCommState& s = state<R>();
  // For nav channel 2 this is 3 + 2 - 1 = 4, which is kNav2.
  s.lamp_counters[(Nav ? kNav1 : kCom1) + Channel - 1] = kLampTime;
  if (s.radio_power == 0) return 0;
  const Side side = Nav ? nav_side<R>() : com_side<R>();
  // A running timer means a frequency is waiting to be stored, so the button writes the channel
  // instead of recalling it. This includes the short time after a store into another channel, when
  // a further press stores again.
  if (*side.timer >= 0) {
    side.frequencies[Channel] = side.frequencies[0];
    // The current channel does not change and nothing is sent yet. With channel 1 current, storing
    // 121.50 into channel 2 shows it briefly, then run_timer puts channel 1 back on display and
    // sends that.
    if (Channel != *side.channel) {
      *side.timer = kRecallBlink;
      return 0;
    }
    *side.timer = -1;
    // The timer is idle by now, so run_timer will not send the same frequency a second time.
    send(side);
    return 0;
  }
  *side.channel = Channel;
  // The display must be loaded before send, which reads entry 0.
  side.frequencies[0] = side.frequencies[Channel];
  send(side);
  return 0;
}

// The two events go out as a pair, in this order, whether the selector moves to 1 or 2 or the
// power goes off.
template <int R>
void send_selector_events() {
  trigger_key_event(kRadio[R].selector_events[0], 0);
  trigger_key_event(kRadio[R].selector_events[1], 0);
}

template <int R>
std::int32_t GAUGE_CALL power_on(MousePosition*, std::uint32_t) {
  state<R>().radio_power = 1;
  // power_off leaves the selector at 0, so switching on again normally sends this event; with the
  // selector at 1 or 2 nothing is sent.
  if (state<R>().function_selector == 0) trigger_key_event(kRadio[R].selector_0_event, 0);
  return 0;
}

template <int R>
std::int32_t GAUGE_CALL power_off(MousePosition*, std::uint32_t) {
  NavCommState& s = state<R>();
  s.radio_power = 0;
  s.function_selector = 0;
  // Without this, a test return still counting would move the selector from 0 to 1 after the power
  // is off.
  s.selector_return_counter = 0;
  send_selector_events<R>();
  return 0;
}

template <int R, int Position>
std::int32_t GAUGE_CALL selector_click(MousePosition*, std::uint32_t) {
  NavCommState& s = state<R>();
  // The selector moves whether or not the radio has power.
  s.function_selector = Position;
  if (Position == 0) {
    s.selector_return_counter = 0;
    // The event for position 0 depends on the power, unlike those for positions 1 and 2. If the
    // power is off, power_on sends it later.
    if (s.radio_power == 1) trigger_key_event(kRadio[R].selector_0_event, 0);
  } else if (Position == 1) {
    s.selector_return_counter = 0;
    send_selector_events<R>();
  } else {
    send_selector_events<R>();
    // The mouse area for test repeats, so holding the button keeps reloading the count and the
    // return starts after release.
    s.selector_return_counter = kTestReturn;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Element update routines.

double GAUGE_CALL lit_face_update(GaugeIcon* icon) { return icon->source.value.f - 1.0; }

// Returns 0 for lit and -1 for dark, as the other lamp routines do. It counts as a side effect, so
// a counter must belong to one element only; a second one would shorten the time.
template <int R, int L>
double GAUGE_CALL lamp_update(GaugeIcon*) {
  NavCommState& s = state<R>();
  std::int32_t& counter = s.lamp_counters[L];
  // Counts before testing: a click's 15 becomes 14 at the first update, and the lamp goes dark
  // when the count reaches 0.
  if (counter > 0) --counter;
  return s.radio_power == 1 && (s.function_selector == 2 || counter > 0) ? 0 : -1;
}

// The displayed frequency's MHz ("%3d") or hundredths ("%02d"), "188"/"88"
// in test, blank while off or in the dark half of a blink.
template <int R, bool Nav, bool Mhz>
double GAUGE_CALL frequency_text(GaugeString* string) {
  const NavCommState& s = state<R>();
  const std::uint32_t f = Nav ? s.nav[0] : s.com[0];
  const double timer = Nav ? s.nav_timer : s.com_timer;
  // One more than the text length, for the terminating zero.
  const std::size_t room = string->max_length + 1;
  // Test overrides the blink, so the test digits stay steady even while a tuning timer runs.
  if (s.radio_power == 0 || (s.function_selector != 2 && blanked(timer))) {
    string->text[0] = '\0';
  } else if (s.function_selector == 2) {
    format_text(string->text, room, "%s", Mhz ? "188" : "88");
  } else if (Mhz) {
    format_text(string->text, room, "%3d", static_cast<int>(f / 100));
  } else {
    format_text(string->text, room, "%02d", static_cast<int>(f % 100));
  }
  // A sum of what the text depends on, not a quantity of its own: a change in any one of the four
  // changes the result, and a running timer changes it at every step.
  return f + timer + s.radio_power + s.function_selector;
}

// Follows only the power and the blink of its own receiver; the selector has no part in it.
template <int R, bool Nav>
double GAUGE_CALL separator_update(GaugeIcon*) {
  const NavCommState& s = state<R>();
  return s.radio_power == 0 || blanked(Nav ? s.nav_timer : s.com_timer) ? -1 : 0;
}

// Picks one of the five pictures: 0 for off, 1 to 3 for the channel, 4 for test.
template <int R, bool Nav>
double GAUGE_CALL channel_indicator_update(GaugeIcon*) {
  const NavCommState& s = state<R>();
  if (s.radio_power == 0) return 0;
  if (s.function_selector == 2) return 4;
  return Nav ? s.nav_channel : s.com_channel;
}

template <int R>
double GAUGE_CALL test_lamp_update(GaugeIcon*) {
  return state<R>().radio_power == 1 && state<R>().function_selector == 2 ? 0 : -1;
}

// Lit while the autopilot couples to this radio, unless the GPS drives the
// instruments (NavSourceIsGps) or the host's autopilot master is off.
template <int R>
double GAUGE_CALL coupling_lamp_update(GaugeIcon* icon) {
  const NavCommState& s = state<R>();
  if (s.radio_power == 0) return -1;
  if (s.function_selector == 2) return 0;
  // All four conditions must hold. Nav Comm 2, for example, lights only with a nav mode engaged,
  // the source selector at 2, the GPS flag not 1 and the autopilot master on.
  const bool coupled = autopilot_head.nav_mode != 0 && autopilot_head.nav_source_selector == kRadio[R].source_selector &&
                       icon->source.value.f != 1.0 && read_float(simvar::kAutopilotMaster) != 0;
  return coupled ? 0 : -1;
}

template <int R>
double GAUGE_CALL selector_knob_update(GaugeIcon*) {
  NavCommState& s = state<R>();
  if (s.selector_return_counter > 0) {
    // The count of 36 falls by one per update; the update that finds 1 leaves 0 and moves the
    // selector to position 1, which the same call already returns. No key event is sent for this
    // move.
    if (s.selector_return_counter-- == 1) s.function_selector = 1;
  }
  return s.function_selector;
}

template <int R>
double GAUGE_CALL power_update(GaugeIcon*) {
  return state<R>().radio_power;
}

// ---------------------------------------------------------------------------
// Records.

constexpr TextStyle kRadioText{"Quartz", 0x2DA3FE, 0x000000, 0xFFFFFF};

// Shared by the lamps, displays and indicators of one radio; only the third entry differs between
// the radios.
template <int R>
inline constexpr FailureRecord* kF = failures<fail(failkey::kElectrical, 3), fail(failkey::kAvionics, 3),
                                              fail(kRadio[R].failure_key, 0), fail(failkey::kNavComRadios, 0)>;

template <int R> extern GaugeHeader gauge;
// Needs only the header's address, which is a constant, so the rows can use it before the header
// itself is defined at the end.
template <int R> constexpr ElementRows row{&Records<R>::gauge};

// clang-format off
//                                                               bitmap pics position       flags failures
template <int R> constinit GaugeStatic Records<R>::face           = row<R>.static_image(1000,   at(0, 0),     0x3, next_list<Records<R>::lit_face>);
// Every other moving or lit element hangs below this one, directly or through the chains that
// start at the two hundredths displays. A new element must be added to such a list to be reached.
template <int R> constinit GaugeIcon   Records<R>::lit_face       = row<R>.icon(1000, 1,        at(0, 0),     0x7, failures<fail(failkey::kElectrical, 2)>, var(simvar::kPanelLights, lit_face_update),
    next_list<Records<R>::com_lamp_1, Records<R>::com_lamp_2, Records<R>::com_lamp_3, Records<R>::com_hundredths, Records<R>::khz25_lamp, Records<R>::nav_lamp_1, Records<R>::nav_lamp_2,
              Records<R>::nav_lamp_3, Records<R>::nav_hundredths, Records<R>::test_lamp, Records<R>::coupling_lamp, Records<R>::selector_knob, Records<R>::fixed_knob_1,
              Records<R>::fixed_knob_2, Records<R>::power_switch>);
// The lamp number in the template argument ties the element to its counter, and it must match the
// channel of the mouse area at the same place.
template <int R> constinit GaugeIcon   Records<R>::com_lamp_1     = row<R>.icon(1040, 1,        at(23, 13),   0x7, kF<R>, computed(lamp_update<R, kCom1>));
template <int R> constinit GaugeIcon   Records<R>::com_lamp_2     = row<R>.icon(1040, 1,        at(23, 42),   0x7, kF<R>, computed(lamp_update<R, kCom2>));
template <int R> constinit GaugeIcon   Records<R>::com_lamp_3     = row<R>.icon(1040, 1,        at(23, 71),   0x7, kF<R>, computed(lamp_update<R, kCom3>));
// The variables are only declared on the element; frequency_text takes its text from
// nav_comm_state. For 11805 this element shows "05" and the MHz element "118".
template <int R> constinit GaugeString Records<R>::com_hundredths = row<R>.string(at(120, 23), box(42, 31), 0x7, kF<R>, text_vars(kRadio[R].com_variable, simvar::kRunningCount, simvar::kSupplyVoltage),
                                                                      frequency_text<R, false, false>, kRadioText, 2, next_list<Records<R>::com_separator>);
template <int R> constinit GaugeIcon   Records<R>::com_separator  =   row<R>.icon(1030, 1,      at(116, 0),   0x7, kF<R>, computed(separator_update<R, false>), next_list<Records<R>::com_mhz>);
template <int R> constinit GaugeString Records<R>::com_mhz        =     row<R>.string(at(51, 23), box(65, 31), 0x7, kF<R>, text_vars(kRadio[R].com_variable, simvar::kRunningCount, simvar::kSupplyVoltage),
                                                                      frequency_text<R, false, true>, kRadioText, 3, next_list<Records<R>::com_channel>);
template <int R> constinit GaugeIcon   Records<R>::com_channel    =       row<R>.icon(1060, 5,  at(53, 0),    0x7, kF<R>, computed(channel_indicator_update<R, false>));
// One lamp serves the whole button, though two mouse areas work it.
template <int R> constinit GaugeIcon   Records<R>::khz25_lamp     = row<R>.icon(1040, 1,        at(167, 31),  0x7, kF<R>, computed(lamp_update<R, kKhz25>));
template <int R> constinit GaugeIcon   Records<R>::nav_lamp_1     = row<R>.icon(1040, 1,        at(310, 13),  0x7, kF<R>, computed(lamp_update<R, kNav1>));
template <int R> constinit GaugeIcon   Records<R>::nav_lamp_2     = row<R>.icon(1040, 1,        at(310, 42),  0x7, kF<R>, computed(lamp_update<R, kNav2>));
template <int R> constinit GaugeIcon   Records<R>::nav_lamp_3     = row<R>.icon(1040, 1,        at(310, 71),  0x7, kF<R>, computed(lamp_update<R, kNav3>));
template <int R> constinit GaugeString Records<R>::nav_hundredths = row<R>.string(at(261, 23), box(42, 31), 0x7, kF<R>, text_vars(kRadio[R].nav_variable, simvar::kRunningCount, simvar::kSupplyVoltage),
                                                                      frequency_text<R, true, false>, kRadioText, 2, next_list<Records<R>::nav_separator>);
template <int R> constinit GaugeIcon   Records<R>::nav_separator  =   row<R>.icon(1030, 1,      at(257, 0),   0x7, kF<R>, computed(separator_update<R, true>), next_list<Records<R>::nav_mhz>);
template <int R> constinit GaugeString Records<R>::nav_mhz        =     row<R>.string(at(192, 23), box(65, 31), 0x7, kF<R>, text_vars(kRadio[R].nav_variable, simvar::kRunningCount, simvar::kSupplyVoltage),
                                                                      frequency_text<R, true, true>, kRadioText, 3, next_list<Records<R>::nav_channel>);
template <int R> constinit GaugeIcon   Records<R>::nav_channel    =       row<R>.icon(1060, 5,  at(194, 0),   0x7, kF<R>, computed(channel_indicator_update<R, true>));
template <int R> constinit GaugeIcon   Records<R>::test_lamp      = row<R>.icon(1070, 1,        at(137, 72),  0x7, kF<R>, computed(test_lamp_update<R>));
// The GPS flag arrives as the icon's own source, while the autopilot master is read inside the
// routine.
template <int R> constinit GaugeIcon   Records<R>::coupling_lamp  = row<R>.icon(1050, 1,        at(182, 72),  0x7, kF<R>, var(simvar::kNavSourceIsGps, coupling_lamp_update<R>));
// The test position ends only through this element's update. Its three pictures match selector
// values 0 to 2.
template <int R> constinit GaugeIcon   Records<R>::selector_knob  = row<R>.icon(1020, 3,        at(293, 105), 0x3, no_failures, computed(selector_knob_update<R>));
template <int R> constinit GaugeIcon   Records<R>::fixed_knob_1   = row<R>.icon(1011, 1,        at(190, 103), 0x3, no_failures, no_source);
template <int R> constinit GaugeIcon   Records<R>::fixed_knob_2   = row<R>.icon(1011, 1,        at(137, 103), 0x3, no_failures, no_source);
// The switch and its knob use the same routine, so their two pictures change together with the
// power value 0 or 1.
template <int R> constinit GaugeIcon   Records<R>::power_switch   = row<R>.icon(1080, 2,        at(21, 92),   0x3, no_failures, computed(power_update<R>), next_list<Records<R>::power_knob>);
template <int R> constinit GaugeIcon   Records<R>::power_knob     =   row<R>.icon(1010, 2,      at(38, 105),  0x3, no_failures, computed(power_update<R>));

constexpr std::uint32_t kClick = kMouseLeftClick;
constexpr std::uint32_t kRepeat = kMouseLeftClick | kMouseRepeat;

// Positions count from the enclosing parent: nav channel 1 lies at 175 + 135 = 310, where its lamp
// is drawn. The 25 kHz button spans 167 to 183 and so crosses the split between the halves at 175,
// which is why each half has an 8 wide area for it. Moving an element means moving its area here
// as well.
template <int R> constinit MouseRect Records<R>::mouse_rects[] = {
    whole_gauge(kRadio[R].help_gauge),
      mouse_parent(0, 0, 175, 135, kRadio[R].help_left),
        mouse_call(40, 93, 18, 12,   kCursorIncrease, kClick,  power_on<R>),
        mouse_call(20, 113, 18, 12,  kCursorDecrease, kClick,  power_off<R>),
        mouse_call(23, 13, 16, 17,   kCursorPush,     kClick,  channel_click<R, false, 1>),
        mouse_call(23, 42, 16, 17,   kCursorPush,     kClick,  channel_click<R, false, 2>),
        mouse_call(23, 71, 16, 17,   kCursorPush,     kClick,  channel_click<R, false, 3>),
        mouse_parent(51, 23, 65, 31, kRadio[R].help_com_displays),
          mouse_call(32, 0, 32, 31,  kCursorIncrease, kRepeat, mhz_click<R, false, 1>),
          mouse_call(0, 0, 32, 31,   kCursorDecrease, kRepeat, mhz_click<R, false, -1>),
        parent_end(),
        mouse_parent(120, 23, 42, 31, kRadio[R].help_com_displays),
          mouse_call(21, 0, 21, 31,  kCursorIncrease, kRepeat, hundredths_click<R, false, 1>),
          mouse_call(0, 0, 21, 31,   kCursorDecrease, kRepeat, hundredths_click<R, false, -1>),
        parent_end(),
        mouse_call(167, 31, 8, 17,   kCursorPush,     kClick,  khz25_click<R>),
      parent_end(),
      mouse_parent(175, 0, 175, 135, kRadio[R].help_right),
        mouse_call(0, 31, 8, 17,     kCursorPush,     kClick,  khz25_click<R>),
        mouse_parent(17, 23, 65, 31, kRadio[R].help_nav_displays),
          mouse_call(32, 0, 32, 31,  kCursorIncrease, kRepeat, mhz_click<R, true, 1>),
          mouse_call(0, 0, 32, 31,   kCursorDecrease, kRepeat, mhz_click<R, true, -1>),
        parent_end(),
        mouse_parent(86, 23, 42, 31, kRadio[R].help_nav_displays),
          mouse_call(21, 0, 21, 31,  kCursorIncrease, kRepeat, hundredths_click<R, true, 1>),
          mouse_call(0, 0, 21, 31,   kCursorDecrease, kRepeat, hundredths_click<R, true, -1>),
        parent_end(),
        mouse_call(135, 13, 16, 17,  kCursorPush,     kClick,  channel_click<R, true, 1>),
        mouse_call(135, 42, 16, 17,  kCursorPush,     kClick,  channel_click<R, true, 2>),
        mouse_call(135, 71, 16, 17,  kCursorPush,     kClick,  channel_click<R, true, 3>),
        mouse_parent(118, 105, 15, 20, 0),
          mouse_call(0, 0, 15, 6,    kCursorIncrease, kClick,  selector_click<R, 0>),
          mouse_call(0, 6, 15, 6,    kCursorPush,     kClick,  selector_click<R, 1>),
          mouse_call(0, 13, 15, 6,   kCursorDecrease, kRepeat, selector_click<R, 2>),
        parent_end(),
      parent_end(),
    parent_end(),
    list_end(),
};
// clang-format on

template <int R>
constinit GaugeHeader Records<R>::gauge = gauge_header(kPublishedGauges[Records<R>::kPublished], root<Records<R>::face>, Records<R>::mouse_rects, callback<R>);

// The member definitions are templates that exist only in this file, so these two instantiations
// produce the records that the module table names.
template struct Records<0>;
template struct Records<1>;

}  // namespace nav_comm
}  // namespace avionics
