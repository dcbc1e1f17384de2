/*
 * Runs bench scripts: text is split into lines, each line into words, and the first word picks the
 * Host call to make. Queries read the host back and print one JSON object per line. Errors raised
 * while a line runs come out as ParseError with the script's name and line number, and end the
 * run; what earlier lines did to the host remains. The conversion from Windows Latin-1 to UTF-8 is
 * here too, as JSON output needs valid UTF-8.
 */
#include "bench/script.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "bench/panel.h"

namespace bench {

namespace {

using Json = nlohmann::ordered_json;

// The names stand in the order of the element kind numbers 0 to 6, so a new kind needs its entry
// at the matching place and a higher bound below.
const char* kind_name(std::uint32_t kind) {
  static const char* const kNames[] = {"static", "needle", "string", "slider", "icon", "moving", "sprite"};
  return kind < 7 ? kNames[kind] : "unknown";
}

// Splits at spaces and tabs; runs of them count as one gap, so no word is empty. The results are
// views into the caller's text and must not outlive it.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  for (;;) {
    text = trim(text);
    if (text.empty()) return out;
    std::size_t end = 0;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    out.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
}

// Bench times to the microsecond, and drawn pixels and angles to 1e-9,
// without the sums' rounding noise.
double microseconds(double seconds) { return std::round(seconds * 1e6) / 1e6; }
double drawn(double value) { return std::round(value * 1e9) / 1e9; }

// Reads the whole file in binary mode, so line ends arrive unchanged. A file that cannot be opened
// raises RunError, which callers turn into a ParseError.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RunError("cannot open " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// Converts byte by byte; each input byte becomes one to three output bytes. Bytes outside
// 0x80..0x9F already equal their Unicode code: 0xE9 gives C3 A9. The others go through the table:
// 0x80 maps to 0x20AC and gives E2 82 AC.
std::string windows_latin1_to_utf8(std::string_view text) {
  // 0x80..0x9F of the Windows Latin-1 code page; 0 where the page has none.
  static const char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  std::string out;
  for (unsigned char c : text) {
    std::uint32_t code = c;
    // A byte the page leaves unassigned becomes the replacement character U+FFFD, so 0x81 gives EF
    // BF BD and the output stays valid UTF-8.
    if (c >= 0x80 && c < 0xA0) code = kHigh[c - 0x80] ? kHigh[c - 0x80] : 0xFFFD;
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      // No code here exceeds 0xFFFF, so a four-byte form is not needed after the three-byte one.
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return out;
}

// The text has to be kept in step with command() by hand: its verbs, argument counts and JSON keys
// are written out separately there.
const char* script_help() {
  return R"(Scenario script commands (one per line; '#' starts a comment line):
  panel FILE                          load a panel configuration: windows, gauges installed in
                                      file order, then connected
  place Module!Gauge name [| PARAMS]  place and install one gauge (no '|': no parameters string)
  remove P                            remove placement P (service code 12)
  connect                             connect every placement (service code 14)
  set TOKEN VALUE                     pin a simulation variable (decimal or 0x hex) over the simulation
  unset TOKEN                         give the variable back to the simulation
  update [N] [dt SECONDS]             N panel updates (default 1) of SECONDS each (default 1/18)
  advance SECONDS                     run the clock without panel updates; timers fire
  click P X Y                         click at gauge pixel X,Y of placement P
  hold P X Y N                        press there for N updates (repeating rectangles repeat)
  drag P X1 Y1 X2 Y2 STEPS            press at X1,Y1 and move to X2,Y2 in STEPS moves
  event EVENT [PARAM]                 send a key event as the host would (keyboard, menus)
  window IDENT open|close|toggle      change a panel window as the simulator's menu would
  hostwindow FS98MAIN|MSCFSMAIN|none  the host main window's class (default FS98MAIN)
  audio present|absent|failing        the audio device stand-in (default present)
  executable PATH                     the host executable's path (default /opt/sim/FS2000.exe)
Queries print one JSON object per line and report what the last update computed:
  show value P E      {"show":"value","placement":P,"element":E,"kind":K,"value":V,"hidden":B,"lit":B,"draw":{...}}
  show text P E       {"show":"text","placement":P,"element":E,"text":T,"change":N}
  show events         {"show":"events","events":[{"event":N,"param":N},...]}  since the last show events
  show windows        {"show":"windows","visible":[IDENT,...],"focus":IDENT}
  show sounds         {"show":"sounds","sounds":[{"resource":N,"volume":N,"time":T},...]}  since the last show sounds
  show audio          {"show":"audio","audio":[{"call":C,"handle":N,"resource":N,"value":N,"time":T},...]}
                      every device and buffer creation, play, volume and release since the last show audio
  show var TOKEN      {"show":"var","token":N,"value":V}
  show cursor P X Y   {"show":"cursor","cursor":N,"help":N}
  show timers         {"show":"timers","timers":[{"window":N,"id":N,"period":MS},...]}
  show time           {"show":"time","time":SECONDS,"updates":N}
)";
}

// Panel files named in the script are looked up from the script's own folder. For a bare file name
// the parent path is empty, which leaves such names relative to the working directory.
void ScriptRunner::run_file(const std::string& path) {
  std::string text;
  try {
    text = read_file(path);
  } catch (const RunError& e) {
    throw ParseError(e.what());
  }
  run(text, path, std::filesystem::path(path).parent_path().string());
}

// Executes the lines in order and stops at the first that fails. Blank and comment lines are
// skipped but still counted, so reported numbers match the file as an editor shows it.
void ScriptRunner::run(std::string_view text, const std::string& file_name, const std::string& base_dir) {
  base_dir_ = base_dir;
  int line_number = 0;
  while (!text.empty()) {
    ++line_number;
    const std::size_t eol = text.find('\n');
    const std::string_view line = trim(text.substr(0, eol));
    // The last line may lack a newline. Without the npos case, eol + 1 would wrap to 0 and the
    // same text would be run again without end.
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    if (line.empty() || line.front() == '#') continue;
    try {
      command(line);
    } catch (const ParseError& e) {
      // A panel file's own errors already name their file and line.
      throw ParseError(file_name + ":" + std::to_string(line_number) + ": " + e.what());
    } catch (const std::exception& e) {
      // Any standard exception, also one thrown by the JSON library or by a conversion, ends up as
      // a ParseError that names the script line.
      throw ParseError(file_name + ":" + std::to_string(line_number) + ": " + e.what());
    }
  }
}

// Works in three passes: all windows are added, then gauges are placed in file order, then
// everything is connected once. Thus every window of the file exists before the first gauge is
// installed, and gauges are connected only when all of them are in place.
void ScriptRunner::load_panel(const std::string& path) {
  const PanelConfig config = parse_panel(read_file(path), path);
  for (const PanelWindowConfig& w : config.windows) host_.add_window(w.ident, w.visible, w.title);
  for (const PanelWindowConfig& w : config.windows) {
    for (const PanelGaugeLine& g : w.gauges) {
      try {
        host_.place(g.module_and_gauge, g.parameters, w.ident, g.x, g.y, g.width, g.height);
      } catch (const RunError& e) {
        // Names the panel file's line of the failing gauge; run() then puts the script's file and
        // line in front of it.
        throw ParseError(path + ":" + std::to_string(g.line) + ": " + e.what());
      }
    }
  }
  host_.connect();
}

void ScriptRunner::command(std::string_view line) {
  // The line must hold at least one word, since w[0] is read unchecked; run() sees to that by
  // skipping blank lines.
  const std::vector<std::string_view> w = words(line);
  const std::string_view verb = w[0];
  // Checks the number of arguments, the verb not counted: count(1, 2) accepts two or three words.
  // It has to run before the other helpers, which index w without a check of their own.
  const auto count = [&](std::size_t low, std::size_t high) {
    if (w.size() < low + 1 || w.size() > high + 1)
      throw RunError("\"" + std::string(verb) + "\" takes " +
                     (low == high ? std::to_string(low) : std::to_string(low) + " to " + std::to_string(high)) +
                     " arguments (see gaugebench --help)");
  };
  // Whole numbers, decimal or 0x hexadecimal (BCD frequencies read best in hex).
  const auto integer = [&](std::size_t i, const char* what) {
    const auto v = parse_number(w[i]);
    // The range covers both signed and unsigned 32-bit numbers, so -1 and 0xFFFFFFFF both pass.
    // Comparing with trunc refuses fractions such as 1.5, and NaN too, as it differs from itself.
    // The cast below is therefore exact.
    if (!v || *v != std::trunc(*v) || *v < -2147483648.0 || *v > 4294967295.0)
      throw RunError(std::string("bad ") + what + " \"" + std::string(w[i]) + "\"");
    return static_cast<long long>(*v);
  };
  const auto number = [&](std::size_t i, const char* what) {
    const auto v = parse_number(w[i]);
    if (!v) throw RunError(std::string("bad ") + what + " \"" + std::string(w[i]) + "\"");
    return *v;
  };
  const auto token = [&](std::size_t i) {
    // Tokens are unsigned, so the negative half that integer() lets through is refused before the
    // cast could wrap it.
    const auto t = integer(i, "variable token");
    if (t < 0) throw RunError("bad variable token \"" + std::string(w[i]) + "\"");
    return static_cast<std::uint32_t>(t);
  };
  const auto placement = [&](std::size_t i) { return static_cast<int>(integer(i, "placement")); };
  const auto pixel = [&](std::size_t i) { return static_cast<int>(integer(i, "pixel")); };

  if (verb == "panel") {
    if (w.size() < 2) throw RunError("\"panel\" needs a file");
    const std::string file(trim(line.substr(line.find(w[1]))));
    // A relative name is joined to the script's folder; an absolute one replaces it, as the path
    // operator does.
    load_panel((std::filesystem::path(base_dir_) / file).string());
  } else if (verb == "place") {
    std::string_view rest = trim(line.substr(verb.size()));
    // No '|' leaves this unset, meaning no parameters string at all, while a '|' with nothing
    // after it passes an empty string. Only the first '|' splits, so parameters may contain more
    // of them, and their leading blanks are dropped.
    std::optional<std::string> parameters;
    if (const std::size_t bar = rest.find('|'); bar != std::string_view::npos) {
      std::string_view p = rest.substr(bar + 1);
      while (!p.empty() && (p.front() == ' ' || p.front() == '\t')) p.remove_prefix(1);
      parameters = std::string(p);
      rest = trim(rest.substr(0, bar));
    }
    if (rest.empty()) throw RunError("\"place\" needs Module!Gauge name");
    host_.place(std::string(rest), parameters);
  } else if (verb == "remove") {
    count(1, 1);
    host_.remove(placement(1));
  } else if (verb == "connect") {
    count(0, 0);
    host_.connect();
  } else if (verb == "set") {
    count(2, 2);
    host_.variables().pin(token(1), number(2, "value"));
  } else if (verb == "unset") {
    count(1, 1);
    host_.variables().unpin(token(1));
  } else if (verb == "update") {
    count(0, 3);
    long long n = 1;
    double dt = Host::kDefaultStep;
    std::size_t i = 1;
    // The count may be left out: "update dt 0.1" goes straight to the step and keeps n at 1. In
    // "update 5 dt 0.1" the count is taken first and i moves on to 2.
    if (i < w.size() && w[i] != "dt") {
      n = integer(i++, "update count");
      // The upper bound also keeps the later cast to int in range; a count of 0 is passed on.
      if (n < 0 || n > 10000000) throw RunError("bad update count");
    }
    if (i < w.size()) {
      // "dt" must be followed by exactly one more word, the last on the line. With four words and
      // i at 2, i + 2 equals 4 and the form is accepted.
      if (w[i] != "dt" || i + 1 >= w.size() || i + 2 != w.size()) throw RunError("expected: update [N] [dt SECONDS]");
      dt = number(i + 1, "time step");
    }
    host_.update(static_cast<int>(n), dt);
  } else if (verb == "advance") {
    count(1, 1);
    const double s = number(1, "time");
    if (s < 0 || s > 1e7) throw RunError("bad time \"" + std::string(w[1]) + "\"");
    host_.advance(s);
  } else if (verb == "click") {
    count(3, 3);
    host_.click(placement(1), pixel(2), pixel(3));
  } else if (verb == "hold") {
    count(4, 4);
    const auto n = integer(4, "update count");
    // At least one update is required, unlike "update", which takes 0. The limit keeps the cast to
    // int in range.
    if (n < 1 || n > 1000000) throw RunError("bad update count");
    host_.hold(placement(1), pixel(2), pixel(3), static_cast<int>(n));
  } else if (verb == "drag") {
    count(6, 6);
    const auto steps = integer(6, "step count");
    if (steps < 1 || steps > 100000) throw RunError("bad step count");
    host_.drag(placement(1), pixel(2), pixel(3), pixel(4), pixel(5), static_cast<int>(steps));
  } else if (verb == "event") {
    count(1, 2);
    const auto event = integer(1, "key event");
    const auto param = w.size() > 2 ? integer(2, "parameter") : 0;
    // A negative parameter wraps to its unsigned 32-bit pattern: -1 is sent as 4294967295.
    host_.send_event(static_cast<std::uint32_t>(event), static_cast<std::uint32_t>(param));
  } else if (verb == "window") {
    count(2, 2);
    const auto ident = static_cast<std::uint32_t>(integer(1, "window ident"));
    unsigned slot = 0;
    if (w[2] == "open") slot = gauge::kSlotPanelWindowOpenIdent;
    if (w[2] == "close") slot = gauge::kSlotPanelWindowCloseIdent;
    if (w[2] == "toggle") slot = gauge::kSlotPanelWindowToggle;
    // A slot still at 0 means that none of the three words matched.
    if (slot == 0) throw RunError("expected open, close or toggle");
    host_.request_window(slot, ident);
  } else if (verb == "hostwindow") {
    count(1, 1);
    if (w[1] != "FS98MAIN" && w[1] != "MSCFSMAIN" && w[1] != "none")
      throw RunError("expected FS98MAIN, MSCFSMAIN or none");
    // "none" is handed to the host as an empty class name.
    host_.set_host_window_class(w[1] == "none" ? "" : std::string(w[1]));
  } else if (verb == "audio") {
    count(1, 1);
    if (w[1] == "present") host_.set_audio(AudioMode::kPresent);
    else if (w[1] == "absent") host_.set_audio(AudioMode::kAbsent);
    else if (w[1] == "failing") host_.set_audio(AudioMode::kFailing);
    else throw RunError("expected present, absent or failing");
  } else if (verb == "executable") {
    if (w.size() < 2) throw RunError("\"executable\" needs a path");
    host_.set_executable_path(std::string(trim(line.substr(verb.size()))));
  } else if (verb == "show") {
    if (w.size() < 2) throw RunError("\"show\" needs what to show");
    const std::string_view what = w[1];
    Json j;
    // The ordered JSON type keeps keys in the order they are added, so "show" comes first in every
    // answer and the output can be compared as text.
    j["show"] = std::string(what);
    // Finds an element by its position in the placement's flattened list, where 0 is the root and
    // children follow their parent. The reference points into that list, so it must not be kept
    // past a change to the placement.
    const auto element = [&](std::size_t pi, std::size_t ei) -> const ElementState& {
      Placement& p = host_.placement(placement(pi));
      const auto e = integer(ei, "element");
      if (e < 0 || static_cast<std::size_t>(e) >= p.elements.size())
        throw RunError("placement " + std::to_string(p.index) + " has no element " + std::string(w[ei]));
      return p.elements[static_cast<std::size_t>(e)];
    };
    if (what == "value") {
      if (w.size() != 4) throw RunError("expected: show value P E");
      const ElementState& s = element(2, 3);
      const std::uint32_t kind = s.element->kind;
      j["placement"] = placement(2);
      j["element"] = integer(3, "element");
      j["kind"] = kind_name(kind);
      // These kinds are driven by two values and report x and y, a sprite its angle as well; the
      // rest report a single value.
      if (kind == gauge::kSlider || kind == gauge::kMovingImage || kind == gauge::kSprite) {
        j["x"] = s.x;
        j["y"] = s.y;
        if (kind == gauge::kSprite) j["angle"] = s.angle;
      } else {
        j["value"] = s.value;
      }
      // Both flags are read from the element's record at the time of the query, not from a value
      // saved in the state.
      j["hidden"] = (s.element->image_flags & gauge::kHidden) != 0;
      j["lit"] = (s.element->image_flags & gauge::kLit) != 0;
      // "value" above is the input, "draw" what came of it on screen. Kinds without a case below,
      // such as strings and static images, report an empty object, so the key is present for every
      // kind.
      Json draw = Json::object();
      switch (kind) {
        case gauge::kNeedle: draw["angle"] = drawn(s.needle_angle); break;
        case gauge::kIcon: draw["picture"] = s.picture; break;
        case gauge::kSlider: draw["dx"] = drawn(s.dx); draw["dy"] = drawn(s.dy); break;
        case gauge::kSprite: draw["dx"] = drawn(s.dx); draw["dy"] = drawn(s.dy); draw["angle"] = drawn(s.draw_angle); break;
        case gauge::kMovingImage: draw["offset"] = drawn(s.offset); break;
        default: break;
      }
      j["draw"] = draw;
    } else if (what == "text") {
      if (w.size() != 4) throw RunError("expected: show text P E");
      const ElementState& s = element(2, 3);
      if (s.element->kind != gauge::kString) throw RunError("element " + std::string(w[3]) + " is not a string");
      j["placement"] = placement(2);
      j["element"] = integer(3, "element");
      // The buffer is read up to its terminating zero; one without any storage counts as an empty
      // text. The conversion matters, since dump() throws on bytes that are not valid UTF-8.
      j["text"] = windows_latin1_to_utf8(s.text.empty() ? std::string_view() : std::string_view(s.text.data()));
      j["change"] = s.change;
    } else if (what == "events") {
      Json list = Json::array();
      for (const KeyEventRecord& e : host_.take_events()) list.push_back({{"event", e.event}, {"param", e.parameter}});
      j["events"] = list;
    } else if (what == "windows") {
      j["visible"] = host_.visible_windows();
      j["focus"] = host_.focused_window();
    } else if (what == "sounds") {
      Json list = Json::array();
      for (const SoundPlayRecord& s : host_.take_sounds())
        list.push_back({{"resource", s.resource}, {"volume", s.volume}, {"time", microseconds(s.time)}});
      j["sounds"] = list;
    } else if (what == "audio") {
      // Indexed directly by the record's kind, without a bounds check, so the order must match the
      // kind numbers and a new kind needs a name here.
      static const char* const kKinds[] = {"device", "buffer", "play", "volume", "release buffer", "release device"};
      Json list = Json::array();
      for (const AudioRecord& a : host_.take_audio()) {
        list.push_back({{"call", kKinds[a.kind]}, {"handle", a.handle}, {"resource", a.resource}, {"value", a.value},
                        {"time", microseconds(a.time)}});
      }
      j["audio"] = list;
    } else if (what == "var") {
      if (w.size() != 3) throw RunError("expected: show var TOKEN");
      const std::uint32_t t = token(2);
      j["token"] = t;
      // Integer variables go out as JSON integers and the others as floating-point numbers, so a
      // whole-number value does not gain a ".0".
      if (variable_type(t) == VarType::kInteger) {
        j["value"] = host_.variables().get_int(t);
      } else {
        j["value"] = host_.variables().get(t);
      }
    } else if (what == "cursor") {
      if (w.size() != 5) throw RunError("expected: show cursor P X Y");
      const Host::PointerInfo info = host_.pointer_at(placement(2), pixel(3), pixel(4));
      j["cursor"] = info.cursor;
      j["help"] = info.help;
    } else if (what == "timers") {
      Json list = Json::array();
      for (const Host::TimerInfo& t : host_.timers())
        list.push_back({{"window", t.window}, {"id", t.id}, {"period", t.period_ms}});
      j["timers"] = list;
    } else if (what == "time") {
      j["time"] = microseconds(host_.now());
      j["updates"] = host_.update_count();
    } else {
      throw RunError("unknown query \"" + std::string(what) + "\" (see gaugebench --help)");
    }
    // Written only once the answer is complete: a query that throws prints nothing. dump() without
    // an indent keeps the object on one line, with newlines inside texts escaped.
    out_ << j.dump() << '\n';
  } else {
    throw RunError("unknown command \"" + std::string(verb) + "\" (see gaugebench --help)");
  }
}

}  // namespace bench
