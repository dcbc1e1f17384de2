// Module state the avionics gauges share.  Each item has one owner, the
// gauge that writes it; the others only read it, possibly one update old.
//
//   owner            state                                      readers
//   Nav Comm 1 / 2   radio power, function selector             DMEs, course indicators, HSIs,
//                                                               back course lamps, RMI, autopilot
//   Radio ADF        ADF power, ADF mode, ADF test angle        RMI
//   AudioPanel       lamp test                                  course indicators, back course lamps
//   STEERWELL 3B     nav mode, nav source selector,             radios' coupling lamps, course
//                    back-course selector                       indicators, back course lamps
//   STEERWELL 3B     autopilot loop: integrators, glideslope    none (the loop's own)
//                    reference, scheduling flags, timer, gains
//   DME, DME_2       DME hold: held stations, hold distance,    both DMEs (module-wide, each
//                    hold speed, hold time                      solves for its own hold mode)
#pragma once

#include <cstdint>

namespace avionics {

// One nav/com radio's memory (nav_comm.cpp).  Frequencies are MHz x 100
// (11800 is 118.00); entry 0 is the displayed frequency, 1 to 3 the channels.
struct NavCommState {
  std::int32_t radio_power = 1;
  std::int32_t function_selector = 1;  // 0, 1, 2 (test)
  std::int32_t selector_return_counter = 0;
  std::uint32_t com[4] = {11800, 11800, 11800, 11800};
  std::int32_t com_channel = 1;
  double com_timer = -1;  // tuning timer, negative when idle
  std::uint32_t nav[4] = {10800, 10800, 10800, 10800};
  std::int32_t nav_channel = 1;
  double nav_timer = -1;
  std::int32_t lamp_counters[7] = {};  // com channels 1-3, nav channels 1-3, 25 kHz button
};
extern NavCommState nav_comm_state[2];  // Nav Comm 1, Nav Comm 2

inline std::int32_t nav_radio_power(int radio) { return nav_comm_state[radio - 1].radio_power; }
inline std::int32_t nav_function_selector(int radio) { return nav_comm_state[radio - 1].function_selector; }

// Radio ADF (radio_adf.cpp): read by the RMI.
extern std::int32_t adf_power;       // 1 on
extern std::int32_t adf_mode;        // 1 or 2; the RMI's ADF pointer works in mode 1
extern double adf_test_angle;        // grows while the test runs

// AudioPanel (audio_panel.cpp).
extern std::int32_t lamp_test;

// The autopilot head's modes and selectors (autopilot_head.cpp).
struct AutopilotHeadState {
  std::int32_t turn_mode = 0;
  double turn_command = 0;
  double pitch_command = 0;
  std::int32_t nav_mode = 0;
  std::int32_t heading_mode = 0;
  std::int32_t back_course_selector = 0;  // 0 normal, 1 back course on nav 1, 2 on nav 2
  std::int32_t nav_source_selector = 1;   // 1 nav 1, 2 nav 2
};
extern AutopilotHeadState autopilot_head;

// The autopilot control loop behind the head (autopilot_loop.cpp).  The
// loop's gains come from the head's parameters string at install.
struct AutopilotLoopState {
  double trim_integrator = 0;                // sum of the clamped pitch errors
  double roll_integrator = 0;                // sum of the clamped bank errors; never reset
  double previous_glideslope_deviation = 0;  // nav 1 glideslope deviation at the previous tick
  std::int32_t ticked_this_update = 0;       // a pre-update ran the tick
  std::int32_t timer_skip = 0;               // the next timer tick is skipped
  std::int32_t sense_gps = 0;                // first source: whatever drives the HSI
  std::uintptr_t host_window = 0;            // the timer's window, 0 for none
  std::uintptr_t timer_id = 0;               // as the timer's creation returned it, 0 for none
  struct Gains {
    double elev = -4.0;
    double elev_trim = 2.0;
    double ail = -3.0;
    double ail_integral = 0.0;
  } gains;
};
extern AutopilotLoopState autopilot_loop;

// The DMEs' station hold (dme.cpp), one for the module: the stations of
// nav 1 and nav 2 where they were last captured, and the solution for the
// station of the DME in hold mode.
struct DmeHoldState {
  struct Station {
    double latitude = 0, longitude = 0;  // degrees
  };
  Station held_station[2];     // nav 1, nav 2
  double hold_distance = -1;   // nm; negative: none
  double hold_speed = 0;       // knots
  double hold_time = 999;      // minutes
};
extern DmeHoldState dme_hold;

}  // namespace avionics
