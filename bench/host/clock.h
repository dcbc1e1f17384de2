// The bench clock: simulated seconds since the run began, the panel update
// count, the limits a run may reach, and the Windows timers gauges set on
// it.  A timer fires every period, in time order with the panel updates;
// the simulation is stepped up to each firing, so a timer routine reads
// the world as it is at that moment.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace bench {

class Clock {
 public:
  double now() const { return now_; }
  std::uint64_t update_count() const { return update_count_; }

  // Limits on the work one run may ask for (panel updates, bench seconds);
  // past them the run stops with an error.  By default a run may make two
  // million panel updates (about 31 bench hours at 18 a second) and reach
  // 200000 bench seconds: a script that asks for more has run away.
  static constexpr std::uint64_t kDefaultMaxUpdates = 2000000;
  static constexpr double kDefaultMaxSeconds = 200000;
  void set_limits(std::uint64_t max_updates, double max_seconds) {
    max_updates_ = max_updates;
    max_seconds_ = max_seconds;
  }
  // An error, before any work is done, when `count` more panel updates
  // would pass the limit.
  void reserve_updates(std::uint64_t count) const;
  // Counts a panel update; an error past the limit.
  void count_update();

  // Runs the clock to `time`: every timer due on the way fires, with
  // `step(seconds)` called for the time before each firing and for the
  // rest, and `fired()` after each firing (no timer is held then).
  template <typename Step, typename Fired>
  void run_to(double time, Step&& step, Fired&& fired) {
    check_time(time);
    while (Timer* next = next_due(time)) {
      step(next->due - now_);
      fire(next);
      fired();
    }
    step(time - now_);
    if (time > now_) now_ = time;
  }
  template <typename Step>
  void run_to(double time, Step&& step) {
    run_to(time, step, [] {});
  }

  // The platform's timers.  A timer without a window gets a fresh
  // identifier; setting one that exists restarts it.  Periods below the
  // system's shortest (10 ms) are raised to it.
  std::uintptr_t set_timer(platform::Handle window, std::uintptr_t id, std::uint32_t period_ms,
                           platform::TimerRoutine routine);
  bool kill_timer(platform::Handle window, std::uintptr_t id);
  struct TimerInfo {
    platform::Handle window;
    std::uintptr_t id;
    std::uint32_t period_ms;
    std::uint64_t fired;  // times its routine was called
  };
  std::vector<TimerInfo> timers() const;

 private:
  struct Timer {
    platform::Handle window;
    std::uintptr_t id;
    std::uint32_t period_ms;
    platform::TimerRoutine routine;
    double due;
    std::uint64_t fired = 0;
  };
  void check_time(double time) const;
  Timer* next_due(double time);
  void fire(Timer* timer);

  double now_ = 0;
  std::uint64_t update_count_ = 0;
  std::uint64_t max_updates_ = kDefaultMaxUpdates;
  double max_seconds_ = kDefaultMaxSeconds;
  std::vector<Timer> timers_;
  std::uintptr_t next_timer_id_ = 0x7F00;
};

}  // namespace bench
