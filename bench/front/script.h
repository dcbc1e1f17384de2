// Scenario scripts (.scn): one command per line, '#' starts a comment line.
// The commands and the JSON each query prints are listed in one table (see
// script_help and the README); they are the stable interface for checks
// written outside the tests, so they are extended, never renamed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/host/host.h"
#include "bench/front/arguments.h"
#include "bench/output/renderer.h"
#include "bench/sim/world.h"

namespace bench {

class ScriptRunner {
 public:
  ScriptRunner(Host& host, std::ostream& out) : host_(&host), out_(out) {}

  // Where "picture FILE" writes (FILE is taken relative to it): by default
  // the current folder; nullopt draws the pictures without keeping them.
  void set_picture_dir(std::optional<std::string> dir) { picture_dir_ = std::move(dir); }
  // The pictures written so far, in order.
  const std::vector<std::string>& pictures() const { return pictures_; }

  // How far a run has come: bench seconds since the script started, the
  // seconds its update, advance and hold lines add up to, and the phase it
  // is in (the first line of the comment block before the line running, as
  // scenarios head their parts).  Told after every panel update, every
  // timer an advance fires and every line.
  struct Progress {
    double time = 0, planned = 0;
    std::string_view phase;
  };
  void set_progress(std::function<void(const Progress&)> progress) { progress_ = std::move(progress); }
  // The bench seconds a script's update, advance and hold lines add up to
  // (lines that cannot be read count nothing: the run says what is wrong).
  static double planned_seconds(std::string_view text);

  // Runs the script; a bad command or a failure of the run stops it with a
  // ParseError "file:line: message".  Paths in the script are relative to
  // `base_dir`.
  void run(std::string_view text, const std::string& file_name, const std::string& base_dir);
  void run_file(const std::string& path);

  // Checks a script without running it, with the very routines that run
  // it: every line a known command with its number of arguments, every
  // argument read as the run reads it (numbers and their ranges, times of
  // day, variables and the values they may hold, window actions, waypoints
  // against the stations of the world files read so far), every panel and
  // world file it loads read and parsed, and its update, hold and advance
  // lines together within `max_updates` panel updates and `max_seconds`
  // bench seconds.  ParseError "file:line: message" at the first fault.
  // What it cannot know without a bench (placements, gauges, the answers of
  // queries) is left to the run.
  static void check(std::string_view text, const std::string& file_name, const std::string& base_dir,
                    std::uint64_t max_updates, double max_seconds);

  // Loads a panel configuration: opens its windows, places and installs its
  // gauges in file order, then connects them.
  void load_panel(const std::string& path);
  // Loads a world file (stations and wind) into the simulation.
  void load_world(const std::string& path);

  // One line of a script, split into words.
  struct Line {
    std::string_view text;
    std::vector<std::string_view> words;
    std::string_view rest(std::size_t from) const;  // the text from word `from` on
  };
  struct Command;

 private:
  friend struct Commands;
  // What the check before a load tallies, and the world its world files
  // make (for the stations routes name).
  struct Check {
    std::uint64_t max_updates = 0;
    double max_seconds = 0;
    std::uint64_t updates = 0;
    double seconds = 0;
    World world;
  };
  // A runner that only checks, on no bench.
  explicit ScriptRunner(std::ostream& out) : host_(nullptr), out_(out) {}
  bool checking() const { return check_ != nullptr; }
  Host& host();
  // A line's panel updates and bench seconds, counted against the check's
  // limits (running, the host's own limits hold).
  void spend(std::uint64_t updates, double seconds);
  std::string path_of(std::string_view name) const;  // relative to the script's folder
  void command(std::string_view line);
  Renderer& renderer();
  int default_window() const;

  Host* host_;  // null while checking
  Check* check_ = nullptr;
  std::ostream& out_;
  std::string base_dir_;
  std::optional<std::string> picture_dir_ = std::string(".");
  std::vector<std::string> pictures_;
  std::unique_ptr<Renderer> renderer_;
  std::function<void(const Progress&)> progress_;
};

// The help text of every command and query, for gaugebench --help.
std::string script_help();

}  // namespace bench
