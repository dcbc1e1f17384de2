// The controls channel: what the key events of the panel set in the
// aircraft, as the simulator would: radio frequencies and codes in BCD, the
// DME source, the simulator's autopilot master and holds with the altitude
// target, control positions and levers, switches and lights, flaps, trims,
// course and heading knobs, the barometric setting, the EGT reference
// needles (the indicator's connect event sets engine 1's to its parameter).
//
// Reads:   key events; the settings it changes.
// Writes:  the settings, kept by variable token as the simulator keeps
//          them (they are what the gauges and the other channels read).
//
// An event it does not know is left to the other channels, or only logged
// by the host.
#pragma once

#include <cstdint>

#include "bench/variables.h"

namespace bench {

class Controls {
 public:
  explicit Controls(Variables& settings) : settings_(settings) {}
  // The panel's settings of an aircraft in cruise: battery, alternator and
  // avionics on, engine running, radios on their first channels.
  void reset();
  // Acts on a key event; false when it is not a control's.
  bool on_event(std::uint32_t event, std::uint32_t parameter);

 private:
  void step_magnetos(int direction);
  void step_flaps(int direction);
  bool step_egt_reference(std::uint32_t event);
  Variables& settings_;
};

}  // namespace bench
