/*
 * Runs scenario scripts against a bench host, one command a line, and can check a whole script
 * beforehand without a host. Each line is split into words, looked up in the table kCommands and
 * handed to its routine in Commands, which reads its arguments and then acts through the host. The
 * check takes the same path with check_ set, so both refuse the same malformed arguments; it
 * counts updates and seconds against limits and keeps a world of its own. A run that has a
 * progress callback also reports its time and the current heading after every line and from the
 * host's update observer.
 */
#include "bench/front/script.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "bench/sim/flight_model.h"
#include "bench/sim/world.h"
#include "bench/front/arguments.h"
#include "bench/front/panel.h"
#include "bench/front/panel_load.h"
#include "bench/front/queries.h"
#include "bench/output/session_sound.h"
#include "bench/output/sound_file.h"
#include "bench/base/text.h"
#include "framework/panel_names.h"

namespace bench {

namespace {

// HH:MM or HH:MM:SS, the simulator's local time, in seconds since midnight.
double clock_time(std::string_view word) {
  // Hours, minutes and seconds in that order; seconds stay 0 when the word gives only two parts.
  int parts[3] = {0, 0, 0};
  int count = 0;
  std::size_t at = 0;
  while (count < 3) {
    const std::size_t colon = word.find(':', at);
    const std::string_view part = word.substr(at, colon == std::string_view::npos ? std::string_view::npos : colon - at);
    // Both digits are required, so "7:30" is refused and "07:30" taken. This also catches an empty
    // part, as after the colon in "12:".
    if (part.size() != 2 || !std::isdigit(static_cast<unsigned char>(part[0])) ||
        !std::isdigit(static_cast<unsigned char>(part[1])))
      throw RunError("bad time " + quote_word(word) + ": expected HH:MM or HH:MM:SS");
    parts[count++] = (part[0] - '0') * 10 + (part[1] - '0');
    if (colon == std::string_view::npos) break;
    at = colon + 1;
  }
  if (count < 2 || parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
    throw RunError("bad time " + quote_word(word) + ": expected HH:MM or HH:MM:SS");
  // "19:30" gives 19 * 3600 + 30 * 60 = 70200.
  return parts[0] * 3600.0 + parts[1] * 60.0 + parts[2];
}
}  // namespace

// Relies on the words being views into text: the distance between the two pointers is where the
// word starts in the line. The result keeps the spacing between words as written, which file names
// and gauge names with spaces need; joining the words again would lose it.
std::string_view ScriptRunner::Line::rest(std::size_t from) const {
  if (from >= words.size()) return {};
  return trim(text.substr(static_cast<std::size_t>(words[from].data() - text.data())));
}

// ---------------------------------------------------------------------------
// The commands, one row each: name, arguments, what it does, how many words
// it takes (-1: any number), and the routine.

struct ScriptRunner::Command {
  std::string_view name;
  std::string_view arguments;
  std::string_view help;
  // Counted without the command's own name. Only max_args may be -1.
  int min_args, max_args;
  void (*run)(ScriptRunner&, const Line&);
};

namespace {

// "update [N] [dt SECONDS]"
struct UpdateArguments {
  // A bare "update" keeps both defaults: one update of the default step.
  int count = 1;
  double dt = Host::kDefaultStep;
};
// Small enough that the cast of the count to int below loses nothing.
constexpr long long kMostUpdatesALine = 10000000;
UpdateArguments update_arguments(const ScriptRunner::Line& l) {
  const auto& w = l.words;
  UpdateArguments u;
  std::size_t i = 1;
  // The count may be left out while the step is given: in "update dt 0.1" word 1 is "dt", so i
  // stays 1 and count stays 1.
  if (i < w.size() && w[i] != "dt") u.count = static_cast<int>(integer(w[i++], "update count", 0, kMostUpdatesALine));
  if (i < w.size()) {
    // "dt" must be followed by exactly one word, the last of the line: in "update 5 dt 0.1" i is 2
    // and the line has 4 words.
    if (w[i] != "dt" || i + 2 != w.size()) throw RunError("expected: update [N] [dt SECONDS]");
    u.dt = number(w[i + 1], "time step");
    // The host's own bound, told before anything runs.
    if (!(u.dt > 0) || !(u.dt <= Host::kLongestStep))
      throw RunError("the time step must be positive and at most " + std::to_string(static_cast<int>(Host::kLongestStep)) +
                     " s");
  }
  return u;
}

// "hold P X Y N"
constexpr long long kMostHeldUpdates = 1000000;
// Reads word 4 without testing that it is there; callers make sure of five words first, the table
// for a run and a check, planned_seconds by itself.
int held_updates(const ScriptRunner::Line& l) { return static_cast<int>(integer(l.words[4], "update count", 1, kMostHeldUpdates)); }

// "advance SECONDS"
double advanced_seconds(const ScriptRunner::Line& l) { return number(l.words[1], "time", 0, 1e7); }

}  // namespace

struct Commands {
  using Line = ScriptRunner::Line;

  // Each routine reads every word of its line first, as the check before a
  // load reads them, and returns there when checking (r.checking()); only
  // then does it act on the bench.

  static void panel(ScriptRunner& r, const Line& l) {
    // The rest of the line is the name, so a path with spaces needs no quotes.
    const std::string path = r.path_of(l.rest(1));
    if (r.checking()) {
      (void)parse_panel(read_text_file(path), path);
      return;
    }
    r.load_panel(path);
  }
  static void world(ScriptRunner& r, const Line& l) {
    const std::string path = r.path_of(l.rest(1));
    const std::string text = read_text_file(path);
    if (r.checking()) {
      // Loaded into the check's own world, so that a later "route" line can look up stations
      // before any host has them.
      r.check_->world.load(text, path);
      return;
    }
    r.host().simulation().load_world(text, path);
  }
  static void place(ScriptRunner& r, const Line& l) {
    std::string_view rest = l.rest(1);
    std::optional<std::string> parameters;
    // No bar leaves parameters at nullopt, while a bar with nothing after it gives an empty
    // string; the host is told the two apart. In "place Mod!Dial | a b" the name is "Mod!Dial" and
    // the parameters are "a b".
    if (const std::size_t bar = rest.find('|'); bar != std::string_view::npos) {
      std::string_view p = rest.substr(bar + 1);
      while (!p.empty() && (p.front() == ' ' || p.front() == '\t')) p.remove_prefix(1);
      parameters = std::string(p);
      rest = trim(rest.substr(0, bar));
    }
    if (rest.empty()) throw RunError("\"place\" needs Module!Gauge name");
    const std::string name(rest);
    if (r.checking()) {
      // The check looks at the form of the name only; installing the gauge is left to the run.
      if (!split_gauge_name(name)) throw RunError("expected Module!Gauge name, got " + quote_word(name));
      return;
    }
    r.host().place(name, parameters);
  }
  static void remove(ScriptRunner& r, const Line& l) {
    const int p = placement_number(l.words[1]);
    if (!r.checking()) r.host().remove(p);
  }
  static void connect(ScriptRunner& r, const Line&) {
    if (!r.checking()) r.host().connect();
  }
  static void set(ScriptRunner& r, const Line& l) {
    const std::uint32_t token = variable_token(l.words[1]);
    // The token is read first because reading the value depends on which variable it is for.
    const double value = variable_value(token, l.words[2]);
    if (!r.checking()) r.host().variables().pin(token, value);
  }
  static void unset(ScriptRunner& r, const Line& l) {
    const std::uint32_t token = variable_token(l.words[1]);
    if (!r.checking()) r.host().variables().unpin(token);
  }
  static void update(ScriptRunner& r, const Line& l) {
    const UpdateArguments u = update_arguments(l);
    // Spent before the host moves, so a check adds up the cost of every line. "update 36" at the
    // default 1/18 s costs 36 updates and 2 seconds.
    r.spend(static_cast<std::uint64_t>(u.count), u.count * u.dt);
    if (!r.checking()) r.host().update(u.count, u.dt);
  }
  static void advance(ScriptRunner& r, const Line& l) {
    const double seconds = advanced_seconds(l);
    // Costs time but no panel updates, so only the limit on seconds can stop it.
    r.spend(0, seconds);
    if (!r.checking()) r.host().advance(seconds);
  }
  static void click(ScriptRunner& r, const Line& l) {
    const int p = placement_number(l.words[1]), x = pixel(l.words[2]), y = pixel(l.words[3]);
    if (!r.checking()) r.host().click(p, x, y);
  }
  static void hold(ScriptRunner& r, const Line& l) {
    const int p = placement_number(l.words[1]), x = pixel(l.words[2]), y = pixel(l.words[3]);
    const int n = held_updates(l);
    // Held updates run at the default step: N of 18 costs 18 updates and 1 second.
    r.spend(static_cast<std::uint64_t>(n), n * Host::kDefaultStep);
    if (!r.checking()) r.host().hold(p, x, y, n);
  }
  static void drag(ScriptRunner& r, const Line& l) {
    const auto& w = l.words;
    const int p = placement_number(w[1]);
    const int x1 = pixel(w[2]), y1 = pixel(w[3]), x2 = pixel(w[4]), y2 = pixel(w[5]);
    const auto steps = static_cast<int>(integer(w[6], "step count", 1, 100000));
    if (!r.checking()) r.host().drag(p, x1, y1, x2, y2, steps);
  }
  static void event(ScriptRunner& r, const Line& l) {
    const sim::KeyEventInfo* named = sim::key_event_named(l.words[1]);
    // A known event name wins; any other word must be a number, and integer() reports it
    // otherwise.
    const auto e = named ? named->number : integer(l.words[1], "key event");
    const auto param = l.words.size() > 2 ? integer(l.words[2], "parameter") : 0;
    if (!r.checking()) r.host().send_event(static_cast<std::uint32_t>(e), static_cast<std::uint32_t>(param));
  }
  static void window(ScriptRunner& r, const Line& l) {
    const auto ident = static_cast<std::uint32_t>(integer(l.words[1], "window ident"));
    // 0 stands for an action that matched none of the three words below.
    unsigned slot = 0;
    if (l.words[2] == "open") slot = gauge::kSlotPanelWindowOpenIdent;
    if (l.words[2] == "close") slot = gauge::kSlotPanelWindowCloseIdent;
    if (l.words[2] == "toggle") slot = gauge::kSlotPanelWindowToggle;
    if (slot == 0) throw RunError("expected open, close or toggle");
    if (!r.checking()) r.host().request_window(slot, ident);
  }
  static void time(ScriptRunner& r, const Line& l) {
    const double seconds = clock_time(l.words[1]);
    if (!r.checking()) r.host().simulation().set_time_of_day(seconds);
  }
  static void picture(ScriptRunner& r, const Line& l) {
    const auto& w = l.words;
    // The table lets through one to three arguments, which is too loose here: three words would be
    // "picture FILE window" with its number missing, and four need "window" or "placement" in the
    // middle.
    if (w.size() == 3 || (w.size() == 4 && w[2] != "window" && w[2] != "placement"))
      throw RunError("expected: picture FILE [window N | placement P]");
    // Both selectors are read before the return for a check, so a bad number is reported before
    // the run. At most one of them is set; with neither, the default window is drawn.
    const std::optional<int> placement = w.size() == 4 && w[2] == "placement" ? std::optional<int>(placement_number(w[3])) : std::nullopt;
    const std::optional<int> window = w.size() == 4 && w[2] == "window" ? std::optional<int>(window_ident(w[3])) : std::nullopt;
    if (r.checking()) return;
    // A build without pictures warns and goes on, so the same script still runs to its end there.
    if (!pictures_available()) {
      std::cerr << "warning: picture " << escaped_text(w[1]) << " not drawn: this build draws no pictures\n";
      return;
    }
    // Drawn before asking whether there is a folder to keep it in, so an error in drawing, such as
    // no window to draw, ends the script either way.
    const Image image = placement ? r.renderer().placement(*placement)
                        : window  ? r.renderer().window(*window)
                                  : r.renderer().window(r.default_window());
    if (!r.picture_dir_) return;  // drawn, not kept
    const std::filesystem::path path = std::filesystem::path(*r.picture_dir_) / std::string(w[1]);
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    image.write_png(path.string());
    // Noted only after write_png has returned, so a write that throws adds no entry.
    r.pictures_.push_back(path.string());
  }
  static void hostwindow(ScriptRunner& r, const Line& l) {
    const std::string_view w = l.words[1];
    if (w != "FS98MAIN" && w != "MSCFSMAIN" && w != "none") throw RunError("expected FS98MAIN, MSCFSMAIN or none");
    // "none" is passed on as an empty class name.
    if (!r.checking()) r.host().set_host_window_class(w == "none" ? "" : std::string(w));
  }
  static void audio(ScriptRunner& r, const Line& l) {
    const std::string_view w = l.words[1];
    const bool counted = w == "fail-load";
    // The number must be there for "fail-load" and must be absent for the other words: "fail-load"
    // alone and "absent 2" are both refused.
    if (counted != (l.words.size() == 3) ||
        (w != "present" && w != "absent" && w != "failing" && w != "fail-play" && !counted))
      throw RunError("expected present, absent, failing, fail-load N or fail-play");
    const long long n = counted ? integer(l.words[2], "buffer count") : 0;
    if (counted && n < 1) throw RunError("bad buffer count " + quote_word(l.words[2]) + ": buffers are counted from 1");
    if (r.checking()) return;
#if defined(_WIN32)
    // The modules' device is the system's: the stand-in only keeps what it answered.
    if (w != "present") {
      std::cerr << "warning: audio " << w << " does nothing on Windows: the system's DirectSound answers the modules\n";
      return;
    }
#endif
    // The first three set the device's mode; the last two set failures on the audio object itself.
    if (w == "present") r.host().set_audio(AudioMode::kPresent);
    else if (w == "absent") r.host().set_audio(AudioMode::kAbsent);
    else if (w == "failing") r.host().set_audio(AudioMode::kFailing);
    else if (w == "fail-play") r.host().audio().fail_plays();
    else r.host().audio().fail_buffer_creation(static_cast<std::uint64_t>(n));
  }
  static void sound_out(ScriptRunner& r, const Line& l) {
    if (r.checking()) return;
    if (!sound_files_available()) {
      std::cerr << "warning: sound " << escaped_text(l.rest(1)) << " not written: this build writes no sound files\n";
      return;
    }
    if (!r.picture_dir_) {
      // Mixed, not kept.
      SoundMixer mixer = session_mix(r.host());
      std::vector<std::int16_t> block(8192);
      while (mixer.render(block) != 0) {
      }
      return;
    }
    const std::filesystem::path path = std::filesystem::path(*r.picture_dir_) / std::string(l.rest(1));
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    write_session_sound(r.host(), path.string());
  }
  static void executable(ScriptRunner& r, const Line& l) {
    if (r.checking()) return;
#if defined(_WIN32)
    // Only a warning: the path is still handed to the host below.
    std::cerr << "warning: executable does nothing on Windows: the modules read this program's own path\n";
#endif
    r.host().set_executable_path(std::string(l.rest(1)));
  }

  static void aircraft(ScriptRunner& r, const Line& l) {
    const auto& w = l.words;
    // All five are read and range-checked before anything changes, so a bad last number does not
    // leave the aircraft half moved.
    const double latitude = number(w[1], "latitude", -90, 90), longitude = number(w[2], "longitude", -180, 180),
                 altitude = number(w[3], "altitude", -2000, 100000), heading = number(w[4], "heading", 0, 360),
                 airspeed = number(w[5], "airspeed", 0, 2000);
    if (r.checking()) return;
    // Starts from a copy of the present state, so pitch, bank and vertical speed are handed back
    // as they were. "attitude" and "climb" work the same way, each changing only its own fields.
    AircraftState a = r.host().simulation().aircraft();
    a.latitude = latitude;
    a.longitude = longitude;
    a.altitude = altitude;
    a.heading = heading;
    a.airspeed = airspeed;
    r.host().simulation().place_aircraft(a);
  }
  static void attitude(ScriptRunner& r, const Line& l) {
    const double pitch = number(l.words[1], "pitch", -90, 90), bank = number(l.words[2], "bank", -90, 90);
    if (r.checking()) return;
    AircraftState a = r.host().simulation().aircraft();
    a.pitch = pitch;
    a.bank = bank;
    r.host().simulation().place_aircraft(a);
  }
  static void climb(ScriptRunner& r, const Line& l) {
    const double fpm = number(l.words[1], "vertical speed", -20000, 20000);
    if (r.checking()) return;
    AircraftState a = r.host().simulation().aircraft();
    a.vertical_speed = fpm;
    r.host().simulation().place_aircraft(a);
  }
  static void model(ScriptRunner& r, const Line& l) {
    const std::string_view w = l.words[1];
    if (w != "flight" && w != "kinematics") throw RunError("expected flight or kinematics");
    if (r.checking()) return;
    // Each use hands over a newly made model, even when the same one is named again.
    if (w == "flight") r.host().simulation().set_aircraft_model(std::make_unique<FlightModel>());
    else r.host().simulation().set_aircraft_model(std::make_unique<Kinematics>());
  }
  static void wind(ScriptRunner& r, const Line& l) {
    // Braces evaluate from left to right, so with two bad numbers the direction is the one
    // reported.
    const Wind wind{number(l.words[1], "wind direction", 0, 360), number(l.words[2], "wind speed", 0, 250)};
    if (!r.checking()) r.host().simulation().set_wind(wind);
  }
  static void route(ScriptRunner& r, const Line& l) {
    // Stations by ident from the world loaded so far (the check's own, from
    // the world files it read).
    const World& world = r.checking() ? r.check_->world : r.host().simulation().world();
    std::vector<Waypoint> route;
    // With no waypoints the loop does nothing, and the empty route given to the simulation below
    // means no route.
    for (std::size_t i = 1; i < l.words.size(); ++i) {
      const std::string_view w = l.words[i];
      // Station idents are tried first, so a word that is one is never read as a position.
      if (const Station* s = world.find(w)) {
        route.push_back({s->ident, s->latitude, s->longitude});
        continue;
      }
      const std::size_t comma = w.find(',');
      if (comma == std::string_view::npos)
        throw RunError("waypoint " + quote_word(w) + " is neither a station of the world nor LAT,LON");
      // The waypoint's ident is the word itself: "47.5,-122.3" is named so and lies at latitude
      // 47.5, longitude -122.3.
      route.push_back({std::string(w), number(w.substr(0, comma), "latitude", -90, 90),
                       number(w.substr(comma + 1), "longitude", -180, 180)});
    }
    if (!r.checking()) r.host().simulation().set_route(std::move(route));
  }

  static void show(ScriptRunner& r, const Line& l);
};

namespace {

// The one place that ties a command's name to its routine: a routine without a row cannot be
// called from a script. The help prints the rows in this order, and the argument limits here are
// what let the routines index their words without testing the size.
const ScriptRunner::Command kCommands[] = {
    {"panel", "FILE", "load a panel configuration: windows, gauges installed in file order, then connected", 1, -1,
     Commands::panel},
    {"place", "Module!Gauge name [| PARAMS]", "place and install one gauge (no '|': no parameters string)", 1, -1,
     Commands::place},
    {"remove", "P", "remove placement P (service code 12)", 1, 1, Commands::remove},
    {"connect", "", "connect every placement (service code 14)", 0, 0, Commands::connect},
    {"set", "TOKEN VALUE", "pin a simulation variable (token or name; decimal or 0x hex) over the simulation", 2, 2, Commands::set},
    {"unset", "TOKEN", "give the variable back to the simulation", 1, 1, Commands::unset},
    {"update", "[N] [dt SECONDS]", "N panel updates (default 1) of SECONDS each (default 1/18)", 0, 3,
     Commands::update},
    {"advance", "SECONDS", "run the clock without panel updates; timers fire", 1, 1, Commands::advance},
    {"click", "P X Y", "click at gauge pixel X,Y of placement P", 3, 3, Commands::click},
    {"hold", "P X Y N", "press there for N updates (repeating rectangles repeat)", 4, 4, Commands::hold},
    {"drag", "P X1 Y1 X2 Y2 STEPS", "press at X1,Y1 and move to X2,Y2 in STEPS moves", 6, 6, Commands::drag},
    {"event", "EVENT [PARAM]", "send a key event (number or name) as the host would (keyboard, menus)", 1, 2, Commands::event},
    {"window", "IDENT open|close|toggle", "change a panel window as the simulator's menu would", 2, 2,
     Commands::window},
    {"hostwindow", "FS98MAIN|MSCFSMAIN|none", "the host main window's class (default FS98MAIN)", 1, 1,
     Commands::hostwindow},
    {"audio", "present|absent|failing|fail-load N|fail-play",
     "the audio device stand-in (default present). absent: no device; failing: no buffer or play succeeds; "
     "fail-load N: the Nth buffer creation of the session fails (from 1); fail-play: every play fails from now on; "
     "present clears them",
     1, 2, Commands::audio},
    {"executable", "PATH", "the host executable's path (default /opt/sim/FS2000.exe)", 1, -1, Commands::executable},
    {"world", "FILE", "load a world file: stations and wind (README: world files)", 1, -1, Commands::world},
    {"aircraft", "LAT LON ALT HEADING SPEED", "place the aircraft: degrees, feet, degrees true, knots true", 5, 5,
     Commands::aircraft},
    {"attitude", "PITCH BANK", "hold this pitch and bank (degrees, nose up and right bank positive)", 2, 2,
     Commands::attitude},
    {"climb", "FPM", "hold this vertical speed (feet per minute)", 1, 1, Commands::climb},
    {"model", "flight|kinematics",
     "the aircraft model: kinematics (default) holds attitude, speed and climb; flight flies the controls, placed "
     "trimmed level here",
     1, 1, Commands::model},
    {"wind", "FROM SPEED", "wind from a true direction, knots", 2, 2, Commands::wind},
    {"route", "WAYPOINT...", "a GPS route from here: station idents of the world or LAT,LON (none: no route)", 0, -1,
     Commands::route},
    {"time", "HH:MM[:SS]", "the simulator's local time (night from 19:00 to 06:00 dims unlit elements)", 1, 1,
     Commands::time},
    {"picture", "FILE [window N | placement P]",
     "save a PNG of a panel window (number or name; default the focused one) or one placement", 1, 3,
     Commands::picture},
    {"sound-out", "FILE",
     "save the session's sound so far as a WAV file (16-bit mono, 22050 Hz; next to the pictures)", 1, -1,
     Commands::sound_out},
    {"show", "QUERY ...", "print one JSON object (queries below)", 1, -1, Commands::show},
};

}  // namespace

std::string script_help() {
  std::string text = "Scenario script commands (one per line; '#' starts a comment line):\n";
  for (const auto& c : kCommands) {
    std::string usage = "  " + std::string(c.name);
    if (!c.arguments.empty()) usage += " " + std::string(c.arguments);
    // Pads to column 38 so the help texts line up. A usage too long for that gets one space
    // instead: the 52 characters of the "audio" row become 53.
    usage.resize(std::max<std::size_t>(usage.size() + 1, 38), ' ');
    text += usage + std::string(c.help) + "\n";
  }
  return text + query_help();
}

void Commands::show(ScriptRunner& r, const Line& l) {
  // A query reads the bench as the run has made it: nothing to check before.
  if (r.checking()) return;
  // Leaves out the word "show", since a query expects its own name first.
  const std::vector<std::string_view> query_words(l.words.begin() + 1, l.words.end());
  // Called without QueryReads, so events, sounds and audio give what is new since the last show,
  // and showing them again gives only what came after. dump() without an indent keeps the object
  // on one line.
  r.out_ << query(r.host(), query_words).dump() << '\n';
}

// ---------------------------------------------------------------------------

void ScriptRunner::run_file(const std::string& path) {
  std::string text;
  try {
    text = read_text_file(path);
  } catch (const RunError& e) {
    // A script that cannot be read is reported as a ParseError, unlike a file named inside the
    // script, whose RunError arises while a line is being run.
    throw ParseError(e.what());
  }
  // Files named in the script are looked for beside the script. For a bare "x.scn" the folder is
  // empty, and names are then relative to the working directory.
  run(text, path, std::filesystem::path(path).parent_path().string());
}

namespace {

// Where each comment block of a script starts, with its first line: the
// headings of its parts.
std::vector<std::pair<std::size_t, std::string_view>> headings(std::string_view text) {
  // The headings are views into text, which must outlive them.
  std::vector<std::pair<std::size_t, std::string_view>> out;
  bool in_comment = false;
  for (std::string_view rest = text; !rest.empty();) {
    // Taken before next_line() moves rest on, so it is the offset at which this line starts.
    const std::size_t at = static_cast<std::size_t>(rest.data() - text.data());
    const std::string_view line = trim(next_line(rest));
    const bool comment = !line.empty() && line.front() == '#';
    // Only the first line of a block counts. A blank line or a command ends the block, so comments
    // after a blank line start a new heading.
    if (comment && !in_comment) {
      // Extra '#' and spaces at the front are dropped: "## Climb" becomes "Climb".
      std::string_view heading = line.substr(1);
      while (!heading.empty() && (heading.front() == '#' || heading.front() == ' ')) heading.remove_prefix(1);
      out.emplace_back(at, trim(heading));
    }
    in_comment = comment;
  }
  return out;
}

}  // namespace

// Estimates the bench time of a whole script without running it, as the total against which
// progress is shown. Only update, advance and hold add to it: "update 36", "advance 10" and "hold
// 0 5 5 18" at the default step give 2 + 10 + 1 = 13 seconds.
double ScriptRunner::planned_seconds(std::string_view text) {
  double seconds = 0;
  for_each_line(text, "", [&](std::string_view content) {
    const Line line{content, words(content)};
    try {
      if (line.words[0] == "update") {
        const UpdateArguments u = update_arguments(line);
        seconds += u.count * u.dt;
      } else if (line.words[0] == "advance" && line.words.size() == 2) {
        // The size is tested here because advanced_seconds and held_updates index their words
        // directly, and no table check has been made. update_arguments tests its own.
        seconds += advanced_seconds(line);
      } else if (line.words[0] == "hold" && line.words.size() == 5) {
        seconds += held_updates(line) * Host::kDefaultStep;
      }
    } catch (const RunError&) {
      // Counted as nothing; the run itself stops there with the message.
    }
  });
  return seconds;
}

void ScriptRunner::run(std::string_view text, const std::string& file_name, const std::string& base_dir) {
  base_dir_ = base_dir;
  // Without a listener no headings, estimate or observer are needed.
  if (!progress_) {
    // A panel or world file's own errors name their file and line too.
    for_each_line(text, file_name, [&](std::string_view line) { command(line); });
    return;
  }
  const auto heads = headings(text);
  Progress progress{0, planned_seconds(text), {}};
  // The host's clock may already have run, so progress is measured from here and starts at 0.
  const double start = host_->now();
  const auto tell = [&] {
    progress.time = host_->now() - start;
    progress_(progress);
  };
  // Lets a single long line, such as "update 5000", report while it runs rather than only at its
  // end.
  host_->set_update_observer(tell);
  auto next_heading = heads.begin();  // lines come in file order
  try {
    for_each_line(text, file_name, [&](std::string_view line) {
      const std::size_t at = static_cast<std::size_t>(line.data() - text.data());
      // Passes every heading that lies above this line; with several in a row the last one stands.
      // The offset is right only because line is a view into text.
      for (; next_heading != heads.end() && next_heading->first < at; ++next_heading) progress.phase = next_heading->second;
      command(line);
      // Also reports after lines that cause no panel update, so a new phase shows at once.
      tell();
    });
  } catch (...) {
    // The observer refers to locals of this function, so it must be taken off on this way out as
    // well; a later update would otherwise call into a dead stack frame.
    host_->set_update_observer({});
    throw;
  }
  host_->set_update_observer({});
}

void ScriptRunner::load_panel(const std::string& path) {
  // Qualified because the member of the same name would hide the free function. Warnings go to
  // stderr, apart from the JSON that "show" writes to out_.
  const LoadedPanel loaded = bench::load_panel(*host_, path);
  for (const std::string& w : loaded.warnings) std::cerr << "warning: " << w << '\n';
}

Renderer& ScriptRunner::renderer() {
  // Made at the first picture and kept for the later ones.
  if (!renderer_) renderer_ = std::make_unique<Renderer>(*host_);
  return *renderer_;
}

// The focused window if there is one (a negative ident means none), else the first in the host's
// list.
int ScriptRunner::default_window() const {
  if (host_->focused_window() >= 0) return host_->focused_window();
  if (!host_->windows().empty()) return host_->windows().front().ident;
  throw RunError("no panel window to draw: load a panel, or name a placement");
}

// Takes the path as it stands; the "world" command joins its name to the script's folder first.
void ScriptRunner::load_world(const std::string& path) {
  host_->simulation().load_world(read_text_file(path), path);
}

Host& ScriptRunner::host() {
  // A checking runner has no host, so a routine that forgets to return while checking ends in this
  // error rather than a null pointer.
  if (!host_) throw RunError("a check runs nothing on a bench");  // checking() routines return before
  return *host_;
}

namespace {

// The command a line names, its number of arguments checked; RunError
// otherwise.
const ScriptRunner::Command& command_of(const ScriptRunner::Line& line) {
  const std::string_view verb = line.words[0];
  for (const ScriptRunner::Command& c : kCommands) {
    if (c.name != verb) continue;
    // The command's name is not an argument.
    const int args = static_cast<int>(line.words.size()) - 1;
    if (args < c.min_args || (c.max_args >= 0 && args > c.max_args)) {
      // With no upper limit only too few words can bring a line here, so the message names what is
      // missing: "show" alone gives that it needs QUERY and what follows. A row with limits states
      // its range, as "1 to 2" for "audio".
      if (c.max_args < 0) throw RunError(quote_word(verb) + " needs " + std::string(c.arguments));
      throw RunError(quote_word(verb) + " takes " +
                     (c.min_args == c.max_args ? std::to_string(c.min_args)
                                               : std::to_string(c.min_args) + " to " + std::to_string(c.max_args)) +
                     " arguments (see gaugebench --help)");
    }
    return c;
  }
  throw RunError("unknown command " + quote_word(verb) + " (see gaugebench --help)");
}

}  // namespace

void ScriptRunner::command(std::string_view text) {
  const Line line{text, words(text)};
  // The argument count is settled in command_of before the routine runs. Runs and checks both pass
  // through here.
  command_of(line).run(*this, line);
}

void ScriptRunner::spend(std::uint64_t updates, double seconds) {
  if (!check_) return;  // running: the host's own limits hold
  // Totals run over all lines of the script, so many small updates reach the limit as surely as
  // one large one. Exactly the limit is still allowed.
  check_->updates += updates;
  check_->seconds += seconds;
  if (check_->updates > check_->max_updates)
    throw RunError("the scenario would pass its limit of " + std::to_string(check_->max_updates) + " panel updates");
  if (check_->seconds > check_->max_seconds) {
    // A stream prints 600 as "600", where std::to_string would give "600.000000".
    std::ostringstream limit;
    limit << check_->max_seconds;
    throw RunError("the scenario would pass its limit of " + limit.str() + " bench seconds");
  }
}

std::string ScriptRunner::path_of(std::string_view name) const {
  // An absolute name replaces the base folder, as the path's '/' operator does.
  return (std::filesystem::path(base_dir_) / std::string(name)).string();
}

// Goes through every line on a separate runner that has no host, and throws at the first one that
// is malformed or passes a limit. Files named by "panel" and "world" lines are read and parsed on
// the way, so they must exist by now.
void ScriptRunner::check(std::string_view text, const std::string& file_name, const std::string& base_dir,
                         std::uint64_t max_updates, double max_seconds) {
  Check check;
  check.max_updates = max_updates;
  check.max_seconds = max_seconds;
  std::ostringstream nothing;  // checking prints nothing
  ScriptRunner checker(nothing);
  // Points to a local, which is enough as the checker does not outlive this call. Setting it is
  // what makes the routines stop after reading their arguments and spend() count.
  checker.check_ = &check;
  checker.base_dir_ = base_dir;
  for_each_line(text, file_name, [&](std::string_view line) { checker.command(line); });
}

}  // namespace bench
