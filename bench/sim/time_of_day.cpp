/*
 * Keeps two times: a clock that wraps at midnight and can be set, and an elapsed count that moves
 * only when time passes, so setting the clock does not disturb it.
 */
#include "bench/sim/time_of_day.h"

#include <cmath>

#include "framework/sim_names.h"

namespace bench {

namespace {
constexpr double kDay = 86400.0;
}  // namespace

// Floor wraps negative times too: -3600 becomes 82800, which is 23:00.
void TimeOfDay::set_time_of_day(double seconds) { state_.time_of_day = seconds - std::floor(seconds / kDay) * kDay; }

void TimeOfDay::step(double seconds) {
  if (!(seconds > 0)) return;
  state_.elapsed += seconds;
  set_time_of_day(state_.time_of_day + seconds);
}

bool TimeOfDay::on_event(std::uint32_t event) {
  const double t = state_.time_of_day;
  switch (event) {
    case keyevent::kClockHoursDown: set_time_of_day(t - 3600); return true;
    case keyevent::kClockHoursUp: set_time_of_day(t + 3600); return true;
    case keyevent::kClockMinutesDown: set_time_of_day(t - 60); return true;
    case keyevent::kClockMinutesUp: set_time_of_day(t + 60); return true;
    // Drops back to the whole minute: 12:34:56 becomes 12:34:00.
    case keyevent::kClockSecondsButton: set_time_of_day(t - std::fmod(t, 60.0)); return true;
    default: return false;
  }
}

}  // namespace bench
