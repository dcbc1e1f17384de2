// Publish: the one place where the channels' typed state becomes the
// simulation variables the gauges read, in the simulator's units and
// encodings.
//
//   controls    107 the autopilot's heading setting: the HSI's heading
//               marker (855), one bug
//   time        3, 4, 5 clock; 1 running count (18 per second); 557 running
//               seconds; 336 update step in 1/36 s
//   engine      per engine k (engine 1's token moved by k - 1 engine
//               strides): 390 rpm, 391 manifold pressure in pounds per
//               square foot (inches x 70.7328), 413, 415 EGT and CHT and 416
//               oil temperature in degrees Rankine, 418 oil pressure in
//               pounds per square foot (psi x 144), 421 fuel flow in pounds
//               an hour; 607 hour meter seconds; 353 suction; 291, 297 the
//               tanks (8388608 full)
//   electrics   757 main bus (memory supply), 753 turn gyro, 755 avionics
//               bus, 751 ammeter
//   aircraft    71, 72 position (the simulator's encodings); 74 indicated
//               altitude (with the barometric setting); 78, 80 pitch and
//               bank as the simulator signs them (nose up and right bank
//               negative); 83, 84 magnetic heading (compass, gyro), 86 true
//               heading, 81 the bearing reference (the magnetic heading:
//               the RMI adds it, less its card's heading, to a station's
//               relative bearing); 61 indicated airspeed (2% less per 1000 ft than
//               the true); 65 vertical speed in 1/256 m/s; 69 ball; 70 rate
//               of turn (a standard rate turn, 3 degrees a second, is 4.5 x
//               256, right positive); 832 ground speed in m/s; 341 outside
//               air temperature (standard atmosphere), degrees Celsius;
//               614 radio altitude: metres above the world's ground
//               elevation, never below 0
//   radio alt.  616 the decision height lamp: 1 while the radio altitude
//               is above 0 and at or below the decision height setting
//               (615, metres), else 0 - both as the gauges see them
//   receivers   25 nav 1 radial (16-bit angle); 40-46 nav 1, 50-55 nav 2;
//               550, 59 station bearings; 31, 35 DMEs; 372-374 the selected
//               DME; 39 ADF; 354 markers
//   GPS         834, 836 track and bearing (radians, true); 856 bearing
//               (magnetic), 857 valid; 859 ground speed; 860 distance
//   nav source  849-854 and 858: from the GPS while 848 is 1, otherwise
//               from nav 1
#pragma once

#include "bench/sim/aircraft.h"
#include "bench/sim/electrics.h"
#include "bench/sim/engine.h"
#include "bench/sim/gps.h"
#include "bench/sim/receivers.h"
#include "bench/sim/time_of_day.h"
#include "bench/sim/variables.h"

namespace bench {

struct ChannelStates {
  const TimeState& time;
  const EngineState& engine;
  const ElectricsState& electrics;
  const AircraftState& aircraft;
  const ReceiverOutputs& receivers;
  const GpsOutputs& gps;
  double variation;  // the area's, degrees east
  double ground_elevation;  // the world's, feet
};

void publish(const ChannelStates& s, Variables& vars);
void publish_time(const TimeState& t, Variables& vars);

}  // namespace bench
