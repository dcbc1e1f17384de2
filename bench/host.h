// The bench's emulated simulator host: it loads gauge modules, places their
// gauges on panel windows, drives them through the life cycle the simulator
// uses, answers their service calls, keeps the simulation variables and the
// key event log, runs the clock with its timers, and stands in for the
// platform (host window, timers, audio device, module resources).
//
// Life cycle of a placement: install (code 2 with the module's resource
// handle) when it is placed, connect (code 14) on request, then at every
// panel update, gauge by gauge in placement order: code 6, the element
// update routines in drawing order, code 7; removal sends code 12.  The
// glue routines are called around these (query, install, initialize and
// generate at install; update and draw at every update; kill at removal),
// and the element-list services they reach are only counted.
//
// Gauges on a closed panel window are neither updated nor clickable, as the
// simulator does not draw them.  One host is active at a time.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/module.h"
#include "bench/placement.h"
#include "bench/simulation.h"
#include "bench/variables.h"
#include "framework/services.h"
#include "platform/host_hooks.h"

namespace bench {

// An error of the run: a bad request of the script, or a gauge doing
// something no host would accept (calling a slot the host does not offer).
struct RunError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct KeyEventRecord {
  std::uint32_t event;
  std::uint32_t parameter;
  bool by_host;  // sent by the host for a clicked rectangle
  double time;
};

struct SoundPlayRecord {
  std::int64_t resource;  // WAVE resource id, -1 when the samples match none
  std::int32_t volume;
  double time;
  bool loop;
};

// Every call the audio stand-in honoured, in order.
struct AudioRecord {
  enum Kind { kDeviceCreated, kBufferCreated, kPlay, kVolume, kBufferReleased, kDeviceReleased } kind;
  platform::Handle handle;
  std::int64_t resource;  // the buffer's WAVE resource, -1 for devices or unmatched samples
  std::int32_t value;     // volume for kVolume, loop flag for kPlay
  double time;
};

struct PanelWindow {
  int ident;
  bool visible;
  std::string title;
};

enum class AudioMode { kPresent, kAbsent, kFailing };

class Host {
 public:
  explicit Host(std::string gauges_dir);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  static Host* active();

  // ---- Modules and placements
  LoadedModule& module(const std::string& name);
  // Places "Module!Gauge name" and installs it; returns its number.
  int place(const std::string& module_and_gauge, std::optional<std::string> parameters, int window = -1,
            int x = 0, int y = 0, int width = 0, int height = 0);
  void connect();
  void remove(int placement);
  Placement& placement(int index);
  std::size_t placement_count() const { return placements_.size(); }
  const std::string& gauges_dir() const { return gauges_dir_; }

  // ---- Time
  static constexpr double kDefaultStep = 1.0 / 18.0;  // the simulator's panel rate
  void update(int count = 1, double dt = kDefaultStep);
  void advance(double seconds);
  double now() const { return now_; }
  // Limits on the work one run may ask for (panel updates, bench seconds);
  // past them the run stops with an error.  Unlimited by default.
  void set_limits(std::uint64_t max_updates, double max_seconds) {
    max_updates_ = max_updates;
    max_seconds_ = max_seconds;
  }
  std::uint64_t update_count() const { return update_count_; }

  // ---- Mouse, at gauge pixels of a placement
  void click(int placement, int x, int y);
  void hold(int placement, int x, int y, int updates, double dt = kDefaultStep);
  void drag(int placement, int x1, int y1, int x2, int y2, int steps);
  struct PointerInfo {
    std::int32_t cursor = -1;
    std::uint32_t help = 0;
  };
  PointerInfo pointer_at(int placement, int x, int y);

  // ---- Panel windows
  void add_window(int ident, bool visible, std::string title = {});
  bool window_visible(int ident) const;
  std::vector<int> visible_windows() const;
  const std::vector<PanelWindow>& windows() const { return windows_; }
  // The window that has the focus: the last one clicked or opened, at first
  // the first open one (-1 for none).  Key events 66525 and 66524 step the
  // focus to the next or previous window of the panel and open it; 66530
  // returns it to the first window.
  int focused_window() const { return focus_; }
  struct WindowRequest {
    unsigned slot;  // kSlotPanelWindowOpenIdent, ...CloseIdent or ...Toggle
    std::uint32_t ident;
  };
  const std::vector<WindowRequest>& window_requests() const { return window_requests_; }

  // ---- What happened
  Variables& variables() { return variables_; }
  Simulation& simulation() { return simulation_; }
  const std::vector<KeyEventRecord>& event_log() const { return events_; }
  std::vector<KeyEventRecord> take_events();  // since the last take
  std::vector<SoundPlayRecord> take_sounds();
  const std::vector<SoundPlayRecord>& sound_log() const { return sounds_; }
  std::vector<AudioRecord> take_audio();  // since the last take
  std::uint64_t service_calls(unsigned slot) const { return slot < calls_.size() ? calls_[slot] : 0; }
  std::uint64_t lookup_count() const { return calls_[gauge::kSlotLookupVar]; }
  gauge::ServiceTable* service_table() { return &services_; }

  // ---- Platform stand-ins
  // The host main window's class: "FS98MAIN" (default), "MSCFSMAIN" or ""
  // for none.
  void set_host_window_class(std::string name) { window_class_ = std::move(name); }
  void set_audio(AudioMode mode) { audio_mode_ = mode; }
  void set_executable_path(std::string path) { executable_path_ = std::move(path); }
  struct TimerInfo {
    platform::Handle window;
    std::uintptr_t id;
    std::uint32_t period_ms;
  };
  std::vector<TimerInfo> timers() const;
  std::size_t live_audio_buffers() const;
  std::size_t live_audio_devices() const;

  // Called by the service table and the platform hooks.
  void on_lookup_var(gauge::VariableRecord* record);
  void on_key_event(std::uint32_t event, std::uint32_t parameter, bool by_host);
  void on_window_request(unsigned slot, std::uint32_t ident);
  void on_element_list(unsigned slot) { ++calls_[slot]; }
  [[noreturn]] void on_trap(unsigned slot);

 private:
  struct Timer {
    platform::Handle window;
    std::uintptr_t id;
    std::uint32_t period_ms;
    platform::TimerRoutine routine;
    double due;
  };
  struct AudioBuffer {
    platform::Handle device;
    std::int64_t resource;
    double seconds;
    std::int32_t volume = 0;
    double playing_until = -1;
    bool looping = false;
  };
  friend struct PlatformStandIn;

  void update_placement(Placement& p);
  void update_element(Placement& p, ElementState& s);
  void run_clock_to(double time);
  bool is_live(const Placement& p) const;
  Placement& clickable(int index);
  struct Hit;
  Hit hit_test(Placement& p, int x, int y);
  void act(Placement& p, const Hit& hit, std::int32_t x, std::int32_t y, std::uint32_t flags);
  std::int64_t wave_resource_of(std::span<const std::uint8_t> samples) const;

  std::string gauges_dir_;
  std::map<std::string, std::unique_ptr<LoadedModule>> modules_;
  std::map<const gauge::GaugeHeader*, std::unique_ptr<RecordCopy>> pristine_;
  std::vector<std::unique_ptr<Placement>> placements_;
  std::vector<PanelWindow> windows_;
  std::vector<WindowRequest> window_requests_;
  int focus_ = -1;
  void step_panel_focus(std::uint32_t event);
  Variables variables_;
  Simulation simulation_{variables_};
  std::vector<KeyEventRecord> events_;
  std::size_t events_taken_ = 0;
  std::vector<SoundPlayRecord> sounds_;
  std::size_t sounds_taken_ = 0;
  std::vector<AudioRecord> audio_log_;
  std::size_t audio_taken_ = 0;
  std::array<std::uint64_t, gauge::kServiceSlotCount> calls_{};
  gauge::ServiceTable services_{};
  double now_ = 0;
  std::uint64_t update_count_ = 0;
  std::uint64_t max_updates_ = UINT64_MAX;
  double max_seconds_ = 1e300;

  std::string window_class_ = "FS98MAIN";
  std::string executable_path_ = "/opt/sim/FS2000.exe";
  AudioMode audio_mode_ = AudioMode::kPresent;
  std::vector<Timer> timers_;
  std::uintptr_t next_timer_id_ = 0x7F00;
  std::map<platform::Handle, platform::Handle> audio_devices_;  // device -> window
  std::map<platform::Handle, AudioBuffer> audio_buffers_;
  platform::Handle next_audio_handle_ = 0x1000;
};

// True while the bench is running code of a gauge module, not counting the
// host services and platform stand-ins that code calls: what the
// benchmarks' allocation counter looks at.
bool in_module_code();

// The window handle the stand-in gives the host main window.
inline constexpr platform::Handle kHostWindowHandle = 0xF598;

}  // namespace bench
