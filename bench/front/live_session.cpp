#include "bench/front/live_session.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "bench/base/run_error.h"
#include "bench/front/script.h"
#include "bench/base/text.h"

namespace bench {

namespace {

using WallClock = std::chrono::steady_clock;

// The live panel runs as long as its user wants: limits far past any
// session, where the command line's runs stop a script that has run away.
constexpr std::uint64_t kSessionUpdates = 1000000000000000ull;
constexpr double kSessionSeconds = 1e15;
// Updates one tick may make to catch up with the wall clock.
constexpr int kCatchUp = 4;
// How long a loading scenario waits, between two slices, for the requests
// that wait for the lock to take it (a stream of them cannot hold the load
// back longer).
constexpr auto kLongestTurn = std::chrono::milliseconds(50);
std::string script_text(const std::string& path) {
  try {
    return read_text_file(path);
  } catch (const RunError& e) {
    throw LiveSession::LoadError(e.what());
  }
}

// Whether a script sets up its own panel ("panel FILE").
bool loads_panel(std::string_view text) {
  bool found = false;
  for_each_line(text, "", [&](std::string_view line) {
    const auto w = words(line);
    if (!w.empty() && w.front() == "panel") found = true;
  });
  return found;
}

}  // namespace

LiveSession::LiveSession(Options options, std::ostream& out) : options_(std::move(options)), paused_(options_.paused) {
  if (!options_.panel.empty()) {
    editor_.emplace(options_.panel, [this](const std::string& module_and_gauge) {
      const auto names = split_gauge_name(module_and_gauge);
      if (!names) return false;
      try {
        return host().module(names->module).find_gauge(names->gauge) != nullptr;
      } catch (const RunError&) {
        return false;
      }
    });
  }
  build(options_.script, out);
}

LiveSession::~LiveSession() {
  stop();
  // Renderer first: it refers to the host.
  renderer_.reset();
  host_.reset();
}

void LiveSession::build(const std::string& script, std::ostream& out) {
  build(script, script.empty() ? std::string() : script_text(script), out);
}

void LiveSession::build(const std::string& script, const std::string& text, std::ostream& out,
                        std::unique_lock<std::mutex>* load) {
  renderer_.reset();
  press_ = HeldPress{};
  host_.reset();  // one host at a time
  host_ = std::make_unique<Host>(options_.gauges_dir);
  host_->set_limits(kScenarioUpdates, kScenarioSeconds);
  renderer_ = std::make_unique<Renderer>(*host_);
  layout_.reset();
  ScriptRunner runner(*host_, out);
  runner.set_picture_dir(std::nullopt);  // a script's pictures are drawn, never written
  // Told after every line, panel update and timer an advance fires: the
  // ends of the load's slices.
  if (load) runner.set_progress([this, load](const ScriptRunner::Progress&) { let_requests_in(*load); });
  if (script.empty() || !loads_panel(text)) {
    load_served_panel({});
    for (const std::string& w : layout_->warnings) std::cerr << "warning: " << w << '\n';
  }
  if (!script.empty()) runner.run(text, script, std::filesystem::path(script).parent_path().string());
  host_->set_limits(kSessionUpdates, kSessionSeconds);
}

Host& LiveSession::host() {
  if (!host_) throw RunError("the session has no bench: its last start failed");
  return *host_;
}

Renderer& LiveSession::renderer() {
  if (!renderer_) throw RunError("the session has no bench: its last start failed");
  return *renderer_;
}

// ---------------------------------------------------------------------------
// The panel edited.

PanelEditor& LiveSession::editor() {
  if (loading_) throw NotEditable(kLoading);
  if (!editor_) throw NotEditable("the session serves no panel file to edit");
  if (!layout_)
    throw NotEditable("the session shows the panel its scenario loaded: load a scenario without a \"panel\" line to edit " +
                      options_.panel);
  return *editor_;
}

void LiveSession::load_served_panel(const std::map<int, bool>& open) {
  layout_.reset();
  if (editor_) layout_ = load_panel(host(), options_.panel, editor_->document().text(), open);
}

std::map<int, bool> LiveSession::windows_opened_or_closed() {
  std::map<int, bool> open;
  for (const PanelWindow& w : host().windows()) {
    if (!w.vcockpit.empty()) continue;
    for (const PanelWindowConfig& c : editor_->config().windows) {
      if (c.ident == w.ident && c.visible != w.visible) open[w.ident] = w.visible;
    }
  }
  return open;
}

void LiveSession::lay_out_again(const std::map<int, bool>& open) {
  ++generation_;
  press_ = HeldPress{};
  const auto load = [&] {
    try {
      host().clear_panel();
    } catch (const RunError&) {
      // A gauge that misbehaves at removal is removed all the same.
    }
    load_served_panel(open);
  };
  try {
    load();
  } catch (const std::exception& e) {
    // The edited panel does not load (a gauge fails as it is installed):
    // the panel as it was.
    const std::string why = e.what();
    editor_->undo(editor_->revision());
    try {
      load();
    } catch (const std::exception& again) {
      error_ = again.what();
      paused_ = true;
    }
    throw RunError("the edited panel cannot be loaded, so the edit is taken back: " + why);
  }
}

std::string LiveSession::restart(const std::string& path) {
  // Read and checked first: a scenario that cannot load leaves the session
  // running as it was.
  const std::string text = script_text(path);
  try {
    ScriptRunner::check(text, path, std::filesystem::path(path).parent_path().string(), kScenarioUpdates,
                        kScenarioSeconds);
  } catch (const ParseError& e) {
    throw LoadError(e.what());
  }
  std::unique_lock lock = turn();
  if (loading_) throw Busy(kLoading);
  loading_ = true;
  ++generation_;
  error_.clear();
  std::ostringstream out;
  try {
    build(path, text, out, &lock);
  } catch (const std::exception& e) {
    loading_ = false;
    error_ = e.what();
    paused_ = true;
    ++generation_;
    throw ParseError(e.what());
  }
  loading_ = false;
  ++generation_;
  // A fresh start runs, whatever the session it replaces was doing, and
  // owes nothing for the time it took to load.
  resumed_ = WallClock::now();
  paused_ = false;
  return out.str();
}

std::unique_lock<std::mutex> LiveSession::turn() {
  ++waiting_;
  std::unique_lock lock(mutex_);
  --waiting_;
  return lock;
}

void LiveSession::let_requests_in(std::unique_lock<std::mutex>& load) {
  if (stopping_) throw RunError("the session stopped while the scenario loaded");
  if (waiting_.load(std::memory_order_relaxed) == 0) return;
  ++generation_;  // what they draw shows the load so far
  load.unlock();
  const auto until = WallClock::now() + kLongestTurn;
  while (waiting_.load() > 0 && WallClock::now() < until) std::this_thread::yield();
  load.lock();
}

void LiveSession::drop_lost_press() {
  if (!press_.held || !host_) return;
  bool live = press_.placement >= 0 && static_cast<std::size_t>(press_.placement) < host_->placement_count();
  if (live) {
    const Placement& p = host_->placement(press_.placement);
    live = !p.removed && (p.window < 0 || host_->window_visible(p.window));
  }
  if (!live) press_ = HeldPress{};
}

// ---------------------------------------------------------------------------
// The loop.

void LiveSession::start() {
  const auto lock = turn();
  if (thread_.joinable()) return;
  stopping_ = false;
  thread_ = std::thread([this] { loop(); });
}

void LiveSession::stop() {
  {
    const auto lock = turn();
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool LiveSession::update(double dt) {
  try {
    drop_lost_press();  // a gauge of its own may have closed the press's window
    if (press_.held && !press_.pressed_for_next && host().repeats_at(press_.placement, press_.x, press_.y))
      host().click(press_.placement, press_.x, press_.y);
    press_.pressed_for_next = false;
    host().update(1, dt);
    ++generation_;
    return true;
  } catch (const std::exception& e) {
    press_ = HeldPress{};
    error_ = e.what();
    paused_ = true;
    ++generation_;
    return false;
  }
}

void LiveSession::loop() {
  const auto period = std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(1.0 / kUpdatesPerSecond));
  std::unique_lock lock(mutex_);
  auto last = WallClock::now();
  auto next = last + period;
  double owed = 0;  // bench seconds the wall clock has run and the bench not yet
  while (!stopping_) {
    wake_.wait_until(lock, next, [this] { return stopping_; });
    if (stopping_) break;
    const auto now = WallClock::now();
    // Time spent paused is not owed.
    if (last < resumed_) last = resumed_;
    const double wall = std::chrono::duration<double>(now - last).count();
    last = now;
    next += period;
    if (next < now) next = now + period;
    if (paused_ || !error_.empty() || loading_) {
      owed = 0;
      continue;
    }
    const double dt = speed_ / kUpdatesPerSecond;
    owed += wall * speed_;
    int made = 0;
    // A hair of tolerance: ticks come a little early or late.
    while (owed >= dt * (1 - 1e-6) && made < kCatchUp) {
      if (!update(dt)) break;
      owed -= dt;
      ++made;
    }
    owed = std::max(0.0, made == kCatchUp ? std::min(owed, dt) : owed);
  }
}

// ---------------------------------------------------------------------------
// Controls.

void LiveSession::pause() {
  const auto lock = turn();
  if (loading_) throw Busy(kLoading);
  paused_ = true;
}

void LiveSession::resume() {
  const auto lock = turn();
  if (loading_) throw Busy(kLoading);
  if (paused_) resumed_ = std::chrono::steady_clock::now();
  paused_ = false;
  error_.clear();
}

bool LiveSession::paused() {
  const auto lock = turn();
  return paused_;
}

void LiveSession::step(int count) {
  if (count < 1 || count > kLongestStep)
    throw RunError("a step makes 1 to " + std::to_string(kLongestStep) + " panel updates");
  const auto lock = turn();
  if (loading_) throw Busy(kLoading);
  for (int i = 0; i < count; ++i) {
    if (!update(Host::kDefaultStep)) throw RunError(error_);
  }
}

void LiveSession::set_speed(double speed) {
  if (!(speed >= kSlowest && speed <= kFastest)) throw RunError("the speed runs from 0.1 to 16");
  const auto lock = turn();
  speed_ = speed;
}

LiveSession::Status LiveSession::status() {
  const auto lock = turn();
  Status s;
  if (host_) {
    s.time = host_->now();
    s.updates = host_->update_count();
  }
  s.paused = paused_;
  s.speed = speed_;
  s.error = error_;
  s.generation = generation_;
  s.loading = loading_;
  return s;
}

}  // namespace bench
