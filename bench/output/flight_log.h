// The flight log: what a pilot wants to read after a flight on the bench,
// from the simulation's flight record (sim/flight_record.h): where the
// flight went, nav 1's deviations along the track and the autopilot's
// moments.
#pragma once

#include <string>

#include "bench/sim/flight_record.h"

namespace bench {

// A few readable lines; a long flight stays short (a track line every few
// samples).
std::string flight_log_text(const FlightRecord& record);

}  // namespace bench
