// A bench session run in real time, for the live panel in the browser.
//
// The session owns a host with the served panel (and a script run after
// it) and a thread that steps it as the simulator would: panel updates at
// the simulator's rate of 18 a wall-clock second, each running the bench
// clock on by 1/18 s times the speed, so timers and the simulation follow
// the wall clock.  The bench never runs ahead of the wall clock; when the
// machine cannot keep up it makes at most a few updates to catch up and
// then lets the lag go.  Paused, it makes updates only when stepped.
//
// One mutex guards the host: the loop takes it for each tick, and every
// request from outside runs inside it (inspect, change), so no two calls
// into the gauges ever overlap.  A failing update (a gauge fault the bench
// stops at, a run limit) pauses the session and keeps the message.
//
// Restarting with a scenario script gives a fresh host: the served panel is
// loaded first unless the script loads a panel itself.  The load runs on
// the thread that asked for it, in slices: between two of its script
// lines, two panel updates, or two timers an advance fires, it lets the
// requests waiting for the lock take their turn, so the server answers
// while a scenario loads.  Meanwhile the live loop makes no updates, reads
// (inspect, status) see the bench as the load has made it so far, and
// requests that would change it (clicks, presses, variables, steps, pause
// and resume, edits, another scenario) are refused with Busy.  Slices,
// not a second bench built beside the running one on a thread of its own:
// a module's state lives in the module, and a module file opened twice is
// one image (dlopen gives the same one), so two hosts at once would share
// their gauges' state; one host at a time, lent out between slices, holds
// no such trap and draws the pictures of the load as it goes.
//
// A press held from the page is let go when its placement is no more on an
// open window (its window closed, the panel laid out again, a new bench),
// as the simulator lets go of a press whose window goes away.
//
// The served panel is edited in the session (a PanelEditor, the one copy
// every page edits): each edit that changes it takes the panel off the
// bench and loads it again from the edited text at once, as the simulator
// loads a panel again, so that the gauges run where they now stand.  The
// modules stay loaded with their state, and the clock, the simulation and
// the windows the pilot opened or closed go on.  A scenario loaded later
// starts from the edited panel, saved or not.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <mutex>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include "bench/base/text.h"
#include "bench/front/panel_editor.h"
#include "bench/front/panel_load.h"
#include "bench/host/host.h"
#include "bench/output/renderer.h"

namespace bench {

class LiveSession {
 public:
  static constexpr double kUpdatesPerSecond = 18;  // the simulator's panel rate, on the wall clock
  static constexpr double kSlowest = 0.1, kFastest = 16;  // the speeds the session takes
  static constexpr int kLongestStep = 1000;               // updates one step request may make
  // What a scenario's run may take while it loads (panel updates, bench
  // time from its start), counted by the check before it starts: the
  // request that loads it waits for it, so it is held to limits as a
  // command-line run is, much shorter ones (some seconds of work at most).
  static constexpr std::uint64_t kScenarioUpdates = 100000;
  static constexpr double kScenarioSeconds = 200000;

  // A scenario that cannot be loaded at all (unreadable, too large, a bad
  // line): the session goes on as it was.  A ParseError.
  struct LoadError : ParseError {
    using ParseError::ParseError;
  };

  // An edit while the session cannot take one: no panel served, a
  // scenario showing a panel of its own, or one loading.
  struct NotEditable : RunError {
    using RunError::RunError;
  };
  // A change asked for while a scenario loads.
  struct Busy : RunError {
    using RunError::RunError;
  };

  struct Options {
    std::string gauges_dir;
    std::string panel;   // the panel configuration served
    std::string script;  // a scenario run after loading it at the start; empty for none
    bool paused = false; // start paused
  };

  // Loads the panel and runs the script; ParseError or RunError when they
  // fail.  What the script's queries print goes to `out`.  The loop does
  // not run until start().
  LiveSession(Options options, std::ostream& out);
  ~LiveSession();
  LiveSession(const LiveSession&) = delete;
  LiveSession& operator=(const LiveSession&) = delete;

  void start();
  void stop();

  void pause();
  void resume();
  bool paused();
  // `count` panel updates of 1/18 s now, paused or not.  A failure pauses
  // the session and comes back as the RunError.
  void step(int count);
  // Bench seconds per wall-clock second, kSlowest to kFastest.
  void set_speed(double speed);

  struct Status {
    double time = 0;
    std::uint64_t updates = 0;
    bool paused = false;
    double speed = 1;
    std::string error;        // why the session stopped; empty while it runs
    std::uint64_t generation = 0;  // changes whenever the panel may look different
    bool loading = false;     // a scenario is loading
  };
  Status status();

  // A press held on a gauge, as the live page's pointer holds it: pressed
  // when it starts, for the next panel update, then again before every
  // later update while the rectangle under it repeats, until it is
  // released: N updates held, N presses, as the bench's `hold` makes them.
  // A fresh start releases it, and so does its placement leaving the open
  // windows (drop_lost_press).
  struct HeldPress {
    bool held = false;
    int placement = 0, x = 0, y = 0;
    bool pressed_for_next = true;  // the first press stands for the next update
  };

  // What a request works on, under the session's lock.
  struct View {
    Host& host;
    Renderer& renderer;
    std::uint64_t generation;  // as Status::generation
    HeldPress& press;
    // The served panel being edited, and how it lies on the bench (null
    // while a scenario shows a panel of its own).
    const PanelEditor* editor;
    const LoadedPanel* layout;
  };
  // Runs `f(view)` under the session's lock, without (inspect) or with
  // (change) marking the panel as changed.  A change while a scenario
  // loads throws Busy; after one, a held press whose placement it took off
  // the open windows is let go.
  template <typename F>
  auto inspect(F&& f) {
    const auto lock = turn();
    return f(view());
  }
  template <typename F>
  auto change(F&& f) {
    const auto lock = turn();
    if (loading_) throw Busy(kLoading);
    ++generation_;
    try {
      auto result = f(view());
      drop_lost_press();
      return result;
    } catch (...) {
      drop_lost_press();
      throw;
    }
  }
  // Runs `f(editor)` under the session's lock; when it changed the panel,
  // the panel is loaded again on the bench at once.  NotEditable while a
  // scenario shows a panel of its own or loads; RunError when the edited
  // panel cannot be loaded (the edit is then taken back).
  template <typename F>
  auto edit(F&& f) {
    const auto lock = turn();
    PanelEditor& e = editor();
    const std::uint64_t revision = e.revision();
    const std::map<int, bool> open = windows_opened_or_closed();
    auto result = f(e);
    if (e.revision() != revision) lay_out_again(open);
    return result;
  }

  // Starts afresh with the scenario `path` (a resolved file), running: a
  // new host, the served panel unless the script loads a panel itself,
  // then the script, in slices (see above).  Returns what its queries
  // printed.  The script is read and checked first (ScriptRunner::check,
  // at most kScenarioUpdates panel updates and kScenarioSeconds bench
  // seconds): a scenario that fails there throws LoadError and leaves the
  // session as it was, its time, variables and pause.  Busy while another
  // loads.  When the script fails as it runs, the session keeps what it did
  // so far, pauses with the message and throws it (ParseError
  // "file:line: message").
  std::string restart(const std::string& path);

  const Options& options() const { return options_; }

 private:
  Host& host();
  Renderer& renderer();
  View view() { return View{host(), renderer(), generation_, press_, editor_ ? &*editor_ : nullptr, layout_ ? &*layout_ : nullptr}; }
  PanelEditor& editor();
  // The windows whose state differs from what the panel's visible= keys
  // give (the pilot opened or closed them), by ident.
  std::map<int, bool> windows_opened_or_closed();
  // Takes the panel off the bench and loads the edited one.
  void lay_out_again(const std::map<int, bool>& open);
  void load_served_panel(const std::map<int, bool>& open);
  // A fresh host with the panel and the script (its file name and text);
  // what the script printed.
  void build(const std::string& script, std::ostream& out);
  // With `load`, the session's lock held by a scenario's load, lent to the
  // requests waiting between slices.
  void build(const std::string& script, const std::string& text, std::ostream& out,
             std::unique_lock<std::mutex>* load = nullptr);
  void loop();
  // One panel update of `dt` bench seconds; false when it failed.
  bool update(double dt);
  // The session's lock for a request, counted while it waits so that a
  // loading scenario lets it in at the end of its slice.
  std::unique_lock<std::mutex> turn();
  // A load's moment between slices: the requests waiting take their turn.
  void let_requests_in(std::unique_lock<std::mutex>& load);
  // Lets go of a held press whose placement is removed or on a closed window.
  void drop_lost_press();
  static constexpr const char* kLoading = "a scenario is loading: try again when it has started";

  Options options_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::unique_ptr<Host> host_;
  std::unique_ptr<Renderer> renderer_;
  std::thread thread_;
  bool stopping_ = false;
  bool paused_ = false;
  bool loading_ = false;           // a scenario's load is under way
  std::atomic<int> waiting_{0};    // requests waiting for the lock
  double speed_ = 1;
  std::string error_;
  std::uint64_t generation_ = 0;
  HeldPress press_;
  std::optional<PanelEditor> editor_;  // the served panel, edited
  std::optional<LoadedPanel> layout_;  // how it lies on the bench now; empty while a scenario shows its own
  std::chrono::steady_clock::time_point resumed_;  // when the session last left its pause
};

}  // namespace bench
