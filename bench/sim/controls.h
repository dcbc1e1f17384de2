// The controls channel: what the key events of the panel set in the
// aircraft, as the simulator would: radio frequencies and codes in BCD, the
// DME source, the simulator's autopilot master and holds with the altitude
// target, control positions and levers, switches and lights, flaps, trims,
// course and heading knobs, the barometric setting, the EGT reference
// needles (the indicator's connect event sets engine 1's to its parameter),
// the radio altimeter's decision height (615, metres: 200 ft at the start,
// 66321 / 66322 raise and lower it 10 ft, held within 0 to 2500 ft).
//
// The magneto key turns one position per event through OFF, R, L, BOTH,
// START (65634 toward OFF, 65635 toward START), and shows as the magnetos
// (399, 400) and the starter (401).  START engages the starter with both
// magnetos on; the key springs back to BOTH once no START event has come
// for kStartSpringBack seconds, so it stays there only while held.
//
// Reads:   key events; the settings it changes; time passing (the key).
// Writes:  the settings, kept by variable token as the simulator keeps
//          them (they are what the gauges and the other channels read).
//
// An event it does not know is left to the other channels, or only logged
// by the host.
#pragma once

#include <cstdint>

#include "bench/sim/variables.h"

namespace bench {

class Controls {
 public:
  explicit Controls(Variables& settings) : settings_(settings) {}
  // The panel's settings of an aircraft in cruise: battery, alternator and
  // avionics on, engine running, radios on their first channels.
  void reset();
  // Acts on a key event; false when it is not a control's.
  bool on_event(std::uint32_t event, std::uint32_t parameter);
  // Time passes: a magneto key no longer held at START springs back.
  void step(double seconds);

  // Seconds the key stays at START after the last START event.
  static constexpr double kStartSpringBack = 0.5;

 private:
  void step_magnetos(int direction);
  void set_key(int position);
  void step_flaps(int direction);
  bool step_egt_reference(std::uint32_t event);
  Variables& settings_;
  double since_start_ = 0;  // seconds since the last START event, while at START
};

}  // namespace bench
