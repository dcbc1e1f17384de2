// The bench's emulated simulator host: a coordinator over its parts.
//
//   modules           the module files loaded, their declarations and resources
//   placements        the gauges placed and their life cycle
//   element values    what each element draws after an update
//   mouse             hit test, clicks, holds, drags, cursor and help
//   windows           the panel windows and the focus
//   clock             bench time, panel updates, the gauges' timers
//   service table     what the modules call through ImportTable
//   platform stand-in host window, executable, timers, resources, audio
//   audio             the audio device stand-in
//   simulation        the substitute simulation and its variables
//
// A panel update runs the clock (timers fire, the simulation steps), then,
// gauge by gauge in placement order, code 6, the element update routines in
// drawing order and code 7.  Gauges on a closed panel window are neither
// updated nor clickable, as the simulator does not draw them.  One host is
// active at a time.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/host/audio.h"
#include "bench/host/clock.h"
#include "bench/base/log.h"
#include "bench/host/module_code.h"
#include "bench/host/modules.h"
#include "bench/host/mouse.h"
#include "bench/host/placements.h"
#include "bench/host/platform_stand_in.h"
#include "bench/base/run_error.h"
#include "bench/host/service_table.h"
#include "bench/sim/simulation.h"
#include "bench/sim/variables.h"
#include "bench/host/windows.h"

namespace bench {

struct KeyEventRecord {
  std::uint32_t event;
  std::uint32_t parameter;
  bool by_host;  // sent by the host (a clicked rectangle, the keyboard), not by a gauge
  double time;
};

class Host final : private ServiceReceiver {
 public:
  explicit Host(std::string gauges_dir);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // ---- Modules and placements
  LoadedModule& module(const std::string& name) { return modules_.load(name); }
  // Places "Module!Gauge name" and installs it; returns its number.  A
  // gauge placed as not drawn (width 0 on its panel line) runs but is
  // neither drawn nor clickable; one placed at its default size is as wide
  // as its header's default width.  PlaceError when the module or the
  // gauge is not there (before any of the gauge's code runs).
  int place(const std::string& module_and_gauge, std::optional<std::string> parameters, int window = -1,
            int x = 0, int y = 0, int width = 0, int height = 0);
  int place(const std::string& module_and_gauge, std::optional<std::string> parameters, const PanelSpot& spot);
  void connect() { placements_.connect(); }
  void remove(int placement) { placements_.remove(placement); }
  // Takes the panel off the bench before it is loaded again, as the
  // simulator does: every live placement removed (their numbers stay
  // taken), the windows, placeholders and warnings forgotten.  The modules
  // stay loaded with their state, and the clock and the simulation run on.
  // RunError for a gauge that failed at removal (all are removed).
  void clear_panel() {
    windows_.clear();
    placements_.remove_for_reload();
  }
  Placement& placement(int index) { return placements_.at(index); }
  std::size_t placement_count() const { return placements_.size(); }
  const std::string& gauges_dir() const { return modules_.gauges_dir(); }

  // ---- Time
  static constexpr double kDefaultStep = 1.0 / 18.0;  // the simulator's panel rate
  static constexpr double kLongestStep = 10.0;        // seconds one panel update may take
  void update(int count = 1, double dt = kDefaultStep);
  void advance(double seconds);
  double now() const { return clock_.now(); }
  void set_limits(std::uint64_t max_updates, double max_seconds) { clock_.set_limits(max_updates, max_seconds); }
  std::uint64_t update_count() const { return clock_.update_count(); }
  // Called after every panel update, and after every timer an advance
  // fires (the clock running on without updates): a progress bar's look at
  // the clock, a live session's moment to let its requests look in.  Empty
  // for none.
  void set_update_observer(std::function<void()> observer) { update_observer_ = std::move(observer); }

  // ---- Mouse, at gauge pixels of a placement
  void click(int placement, int x, int y);
  void hold(int placement, int x, int y, int updates, double dt = kDefaultStep);
  void drag(int placement, int x1, int y1, int x2, int y2, int steps);
  // Whether the rectangle at a point of a placement repeats while held.
  bool repeats_at(int placement, int x, int y);
  using PointerInfo = Mouse::PointerInfo;
  PointerInfo pointer_at(int placement, int x, int y);

  // ---- Keyboard and menus
  // A key event sent by the host itself (keyboard, menus).
  void send_event(std::uint32_t event, std::uint32_t parameter) { key_event_from(event, parameter, true); }
  // A panel window opened, closed or toggled (slot 46, 45 or 35) as the
  // menu or a gauge would.
  void request_window(unsigned slot, std::uint32_t ident) { window_request(slot, ident); }

  // ---- Panel windows
  void add_window(int ident, bool visible, std::string title = {}, int width = 0, int height = 0) {
    windows_.add(ident, visible, std::move(title), width, height);
  }
  void add_window(PanelWindow window) { windows_.add(std::move(window)); }
  const PanelWindow* window(int ident) const { return windows_.find(ident); }
  bool window_visible(int ident) const { return windows_.visible(ident); }
  std::vector<int> visible_windows() const { return windows_.visible_idents(); }
  const std::vector<PanelWindow>& windows() const { return windows_.all(); }
  int focused_window() const { return windows_.focus(); }
  const std::vector<PanelWindows::Request>& window_requests() const { return windows_.requests(); }
  // What the panel file showed besides its windows: placeholders where a
  // gauge could not be placed, the file's warnings.
  void add_placeholder(Placeholder p) {
    p.before_placement = placement_count();
    windows_.add_placeholder(std::move(p));
  }
  const std::vector<Placeholder>& placeholders() const { return windows_.placeholders(); }
  void add_panel_warnings(const std::vector<std::string>& warnings) { windows_.add_warnings(warnings); }
  const std::vector<std::string>& panel_warnings() const { return windows_.warnings(); }

  // ---- What happened
  Variables& variables() { return variables_; }
  Simulation& simulation() { return simulation_; }
  const std::deque<KeyEventRecord>& event_log() const { return events_.all(); }
  // How many times each key event was sent in the whole run.
  const std::map<std::uint32_t, std::uint64_t>& event_counts() const { return event_counts_; }
  std::uint64_t event_total() const { return events_.total(); }
  std::vector<KeyEventRecord> take_events() { return events_.take(); }
  // The logs themselves, for readers that keep their own place.
  const Log<KeyEventRecord>& events() const { return events_; }
  const Log<SoundPlayRecord>& sounds() const { return audio_.sounds(); }
  const Log<AudioRecord>& audio_calls() const { return audio_.calls(); }
  std::vector<SoundPlayRecord> take_sounds() { return audio_.sounds().take(); }
  const std::deque<SoundPlayRecord>& sound_log() const { return audio_.sounds().all(); }
  std::uint64_t sound_total() const { return audio_.sounds().total(); }
  std::vector<AudioRecord> take_audio() { return audio_.calls().take(); }
  std::uint64_t service_calls(unsigned slot) const { return services_.calls(slot); }
  // Variable reads: the gauges' lookup_var calls and the host's refreshes
  // of element sources.
  std::uint64_t lookup_count() const { return services_.calls(gauge::kSlotLookupVar) + element_lookups_; }
  gauge::ServiceTable* service_table() { return services_.table(); }
  // Records the token of every variable read into `trace` (null: stop).
  void trace_lookups(std::vector<std::uint32_t>* trace) { trace_ = trace; }

  // ---- Platform stand-ins
  void set_host_window_class(std::string name) { platform_.set_host_window_class(std::move(name)); }
  void set_audio(AudioMode mode) { audio_.set_mode(mode); }
  // The audio stand-in itself: its failures to choose, the session's sounds.
  AudioStandIn& audio() { return audio_; }
  const AudioStandIn& audio() const { return audio_; }
  void set_executable_path(std::string path) { platform_.set_executable_path(std::move(path)); }
  using TimerInfo = Clock::TimerInfo;
  // The gauges' timers: the bench clock's, or the system's while they are
  // left to it.
  std::vector<TimerInfo> timers() const;
  std::size_t live_audio_buffers() const { return audio_.live_buffers(); }
  std::size_t live_audio_devices() const { return audio_.live_devices(); }

 private:
  // The service table's acting slots.
  void lookup_var(gauge::VariableRecord* record) override;
  void key_event(std::uint32_t event, std::uint32_t parameter) override { key_event_from(event, parameter, false); }
  void window_request(unsigned slot, std::uint32_t ident) override { windows_.request(slot, ident); }

  void key_event_from(std::uint32_t event, std::uint32_t parameter, bool by_host);
  void run_clock_to(double time, bool observed = false);  // observed: the update observer after each timer
  bool is_live(const Placement& p) const;
  Placement& clickable(int index);

  Variables variables_;
  Simulation simulation_{variables_};
  Log<KeyEventRecord> events_;
  Clock clock_;
  PanelWindows windows_;
  BenchServiceTable services_{*this};
  Modules modules_;
  Placements placements_{modules_};
  AudioStandIn audio_;
  PlatformStandIn platform_{clock_, modules_, audio_};
  Mouse mouse_;
  std::uint64_t element_lookups_ = 0;
  std::map<std::uint32_t, std::uint64_t> event_counts_;
  std::vector<std::uint32_t>* trace_ = nullptr;
  std::function<void()> update_observer_;
};

}  // namespace bench
