/*
 * Keeps simulated time, a budget of panel updates and a list of periodic timers, throwing RunError
 * when a run would pass a limit. The header's run_to checks the target time, then repeatedly takes
 * the earliest due timer, steps the simulation up to it and fires it into module code.
 */
#include "bench/host/clock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bench/host/module_code.h"
#include "bench/base/run_error.h"

namespace bench {

namespace {
constexpr std::uint32_t kTimerMessage = 0x0113;
constexpr std::uint32_t kShortestPeriodMs = 10;
}  // namespace

void Clock::check_time(double time) const {
  if (time > max_seconds_) throw RunError("the run would pass its limit of " + std::to_string(max_seconds_) + " s");
}

void Clock::reserve_updates(std::uint64_t count) const {
  // The min keeps the subtraction from wrapping when set_limits has put the limit below the count:
  // with 50 made and a limit of 40, 40 - 40 leaves 0, so asking for 1 throws.
  if (count > max_updates_ - std::min(update_count_, max_updates_))
    throw RunError("the run would pass its limit of " + std::to_string(max_updates_) + " panel updates (" +
                   std::to_string(update_count_) + " made, " + std::to_string(count) + " asked)");
}

void Clock::count_update() {
  reserve_updates(1);
  ++update_count_;
}

Clock::Timer* Clock::next_due(double time) {
  auto next = std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
  // The margin lets a timer fire when rounding puts its due time a hair past the target.
  if (next == timers_.end() || next->due > time + 1e-12) return nullptr;
  return &*next;
}

void Clock::fire(Timer* timer) {
  now_ = std::max(now_, timer->due);
  // A copy, since the routine may add or erase timers and leave the pointer dangling.
  const Timer fired = *timer;
  // The routine may set or kill timers: move this one on before calling it,
  // always forward, even where the clock's magnitude swallows the period.
  timer->due = std::max(timer->due + fired.period_ms / 1000.0, std::nextafter(timer->due, HUGE_VAL));
  ++timer->fired;
  const auto ms = static_cast<std::uint32_t>(std::llround(now_ * 1000.0));
  call_module(fired.routine, fired.window, kTimerMessage, fired.id, ms);
}

std::uintptr_t Clock::set_timer(platform::Handle window, std::uintptr_t id, std::uint32_t period_ms,
                                platform::TimerRoutine routine) {
  if (routine == nullptr) return 0;
  if (window == 0) id = next_timer_id_++;
  // A restarted timer is a new entry: its firing count returns to 0 and it is due a full period
  // from now.
  kill_timer(window, id);
  const std::uint32_t period = std::max(period_ms, kShortestPeriodMs);
  timers_.push_back({window, id, period, routine, now_ + period / 1000.0, 0});
  return id;
}

bool Clock::kill_timer(platform::Handle window, std::uintptr_t id) {
  auto same = [&](const Timer& t) { return t.window == window && t.id == id; };
  const auto before = timers_.size();
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), same), timers_.end());
  return timers_.size() != before;
}

std::vector<Clock::TimerInfo> Clock::timers() const {
  std::vector<TimerInfo> list;
  for (const Timer& t : timers_) list.push_back({t.window, t.id, t.period_ms, t.fired});
  return list;
}

}  // namespace bench
