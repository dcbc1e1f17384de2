/*
 * Drives the bench by moving the clock, updating the live placements and passing mouse and key
 * input to the parts that act on it. Panel updates and plain advances share one path to the clock,
 * which steps the simulation on the way. Key events from gauges, mouse and keyboard likewise meet
 * in one function that logs them before anything reacts.
 */
#include "bench/host/host.h"

#include <cmath>

#include "bench/host/host_window.h"
#if defined(_WIN32)
#include "bench/host/system_dlls.h"
#endif

namespace bench {

// The members' declaration order matters here: services_ is built before modules_, which takes its
// table. A click's key event carries parameter 0 and counts as sent by the host.
Host::Host(std::string gauges_dir)
    : modules_(std::move(gauges_dir), services_.table()),
      audio_([this] { return clock_.now(); }),
      mouse_([this](std::uint32_t event) { key_event_from(event, 0, true); }) {}

Host::~Host() {
  // Placements go while their modules are still loaded, because removing a gauge can run its code.
  // The modules are cleared last.
  placements_.remove_all();
#if defined(_WIN32)
  kill_system_timers();  // none may call a module that is gone
#endif
  modules_.clear();
}

int Host::place(const std::string& module_and_gauge, std::optional<std::string> parameters, int window, int x, int y,
                int width, int height) {
  return place(module_and_gauge, std::move(parameters), PanelSpot{window, x, y, width, height});
}

int Host::place(const std::string& module_and_gauge, std::optional<std::string> parameters, const PanelSpot& spot) {
  return placements_.place(module_and_gauge, std::move(parameters), spot).index;
}

// A negative window number means no panel window, so such a placement stays live until it is
// removed.
bool Host::is_live(const Placement& p) const { return !p.removed && (p.window < 0 || windows_.visible(p.window)); }

// ---------------------------------------------------------------------------
// Time.

void Host::run_clock_to(double time, bool observed) {
  keep_pace(now(), time);
  const auto step = [this](double seconds) { simulation_.step(seconds); };
  if (observed && update_observer_) {
    clock_.run_to(time, step, update_observer_);
  } else {
    clock_.run_to(time, step);
  }
}

std::vector<Host::TimerInfo> Host::timers() const {
#if defined(_WIN32)
  if (!bench_timers()) return system_timers();
#endif
  return clock_.timers();
}

void Host::advance(double seconds) {
  // Written as a negated comparison so that NaN is refused too; zero is accepted.
  if (!(seconds >= 0)) throw RunError("time cannot run backwards");
  run_clock_to(now() + seconds, true);
}

void Host::update(int count, double dt) {
  if (count < 0) throw RunError("negative update count");
  if (!(dt > 0) || !(dt <= kLongestStep))
    throw RunError("the time step must be positive and at most " + std::to_string(static_cast<int>(kLongestStep)) + " s");
  clock_.reserve_updates(static_cast<std::uint64_t>(count));
  for (int i = 0; i < count; ++i) {
    clock_.count_update();
    dispatch_host_messages();
    // Time moves before any gauge is updated, so gauges read the variables as they stand at the
    // end of the step. From time 2, update(3, 0.5) updates the gauges at 2.5, 3.0 and 3.5. The run
    // is unobserved because the observer is called once at the end of each update.
    run_clock_to(now() + dt);
    simulation_.set_update_step(dt);
    ElementReads reads{variables_, element_lookups_, trace_};
    for (const auto& p : placements_.all()) {
      // Tested just before each gauge's turn, so a window closed by an earlier gauge already holds
      // back the later ones in this update.
      if (is_live(*p)) placements_.update(*p, reads);
    }
    if (update_observer_) update_observer_();
  }
}

// ---------------------------------------------------------------------------
// Mouse.

Placement& Host::clickable(int index) {
  // Clicks, holds, drags and the repeat query pass through here, and the window is told of the
  // click only once the placement has proved live. pointer_at goes around it and so also answers
  // for placements on closed windows.
  Placement& p = placements_.at(index);
  if (p.removed) throw RunError("placement " + std::to_string(index) + " was removed");
  if (!is_live(p)) throw RunError("placement " + std::to_string(index) + " is on a closed panel window");
  windows_.clicked(p.window);
  return p;
}

void Host::click(int index, int x, int y) { mouse_.click(clickable(index), x, y); }

void Host::hold(int index, int x, int y, int updates, double dt) {
  // The sign is tested first because a negative count cast to unsigned would become enormous: -1
  // turns into 2^64 - 1.
  if (updates > 0) clock_.reserve_updates(static_cast<std::uint64_t>(updates));
  mouse_.hold(clickable(index), x, y, updates, [&] { update(1, dt); });
}

bool Host::repeats_at(int index, int x, int y) { return mouse_.repeats(clickable(index), x, y); }

void Host::drag(int index, int x1, int y1, int x2, int y2, int steps) {
  mouse_.drag(clickable(index), x1, y1, x2, y2, steps);
}

Host::PointerInfo Host::pointer_at(int index, int x, int y) { return mouse_.pointer(placements_.at(index), x, y); }

// ---------------------------------------------------------------------------
// Variables and key events.

void Host::lookup_var(gauge::VariableRecord* record) {
  if (trace_ && record) trace_->push_back(record->token);
  variables_.fill(record);
}

void Host::key_event_from(std::uint32_t event, std::uint32_t parameter, bool by_host) {
  // Logged and counted before it is acted on, so a key that steps the focus still appears in both
  // records although the simulation does not receive it.
  events_.add({event, parameter, by_host, now()});
  ++event_counts_[event];
  if (windows_.step_focus(event)) return;  // the panel-stepping keys act on the host's windows
  simulation_.on_event(event, parameter);
}

}  // namespace bench
