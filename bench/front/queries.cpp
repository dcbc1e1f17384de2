/*
 * Answers "show" queries about a running host as JSON objects. query finds the first word in the
 * kQueries table and calls that row's routine, which checks its words, reads the host and fills in
 * the fields; query_help prints the same table. Bad input ends in a RunError, so no half-filled
 * object is returned. Queries over a log either take its records or, when the reads carry a
 * `since`, read from that place and report where to go on.
 */
#include "bench/front/queries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bench/base/run_error.h"
#include "bench/base/text.h"
#include "bench/front/arguments.h"
#include "bench/host/host.h"
#include "bench/output/panel_layout.h"
#include "framework/panel_names.h"
#include "framework/sim_names.h"

namespace bench {

namespace {

using Words = std::vector<std::string_view>;

// The table is indexed by the kind number, so its order must follow the numbering of the gauge
// kinds; 7 and above give "unknown".
const char* kind_name(std::uint32_t kind) {
  static const char* const kNames[] = {"static", "needle", "string", "slider", "icon", "moving", "sprite"};
  return kind < 7 ? kNames[kind] : "unknown";
}

// Bench times to the microsecond, and drawn pixels and angles to 1e-9,
// without the sums' rounding noise.
double microseconds(double seconds) { return std::round(seconds * 1e6) / 1e6; }
// A sum such as 0.1 + 0.2 comes out as 0.3 and not 0.30000000000000004.
double drawn(double value) { return std::round(value * 1e9) / 1e9; }
double round6(double v) { return std::round(v * 1e6) / 1e6; }

Json colour(std::uint32_t c) {
  char text[8];
  // The mask drops the top byte, so 0x120000FF prints as "0000FF". It also holds the text to six
  // digits, which fit the buffer with the terminator.
  std::snprintf(text, sizeof text, "%06X", c & 0xFFFFFFu);
  return text;
}

// A removed placement still has its slot and number in the host, so it is refused here by its flag
// and not by a range check.
Placement& live_placement(Host& host, std::string_view word) {
  Placement& p = host.placement(placement_number(word));
  if (p.removed) throw RunError("placement " + std::to_string(p.index) + " was removed");
  return p;
}

const ElementState& element(Host& host, std::string_view placement_word, std::string_view element_word) {
  Placement& p = live_placement(host, placement_word);
  // The sign is tested before the cast, since a negative number turned into size_t would be a huge
  // index. The reference returned points into the host's placement.
  const auto e = integer(element_word, "element");
  if (e < 0 || static_cast<std::size_t>(e) >= p.elements.size())
    throw RunError("placement " + std::to_string(p.index) + " has no element " + std::string(element_word));
  return p.elements[static_cast<std::size_t>(e)];
}

// A log's records for one reader: taken (a script), or read from a place,
// with where to read from next.
template <typename Record, typename Take>
std::vector<Record> records(const Log<Record>& log, Take&& take, const QueryReads& reads,
                            std::optional<std::uint64_t>& next) {
  // Without `since` the records are taken and `next` stays empty, so put_list writes no "next"
  // field.
  if (!reads.since) return take();
  std::uint64_t after = 0;
  // One read returns at most kMostRead records; `after` receives the place to pass as `since` the
  // next time, which is how a reader works through a longer log.
  std::vector<Record> list = log.read(*reads.since, QueryReads::kMostRead, &after);
  next = after;
  return list;
}

// The list of a query of what happened, then where to read from next.
void put_list(Json& j, const char* name, Json list, const std::optional<std::uint64_t>& next) {
  j[name] = std::move(list);
  if (next) j["next"] = *next;
}

// ---------------------------------------------------------------------------
// The queries, one routine each: the words (name first) and the reads in,
// the fields after "show" into `j`.

void value(Host& host, const Words& w, const QueryReads&, Json& j) {
  if (w.size() != 3) throw RunError("expected: show value P E");
  const ElementState& s = element(host, w[1], w[2]);
  // The kind decides which fields follow: sliders, moving images and sprites report x and y (a
  // sprite its angle as well), the rest a single value. "draw" then holds what was worked out for
  // drawing, and stays an empty object for a kind without a case below.
  const std::uint32_t kind = s.element->kind;
  j["placement"] = placement_number(w[1]);
  j["element"] = integer(w[2], "element");
  j["kind"] = kind_name(kind);
  if (kind == gauge::kSlider || kind == gauge::kMovingImage || kind == gauge::kSprite) {
    j["x"] = s.x;
    j["y"] = s.y;
    if (kind == gauge::kSprite) j["angle"] = s.angle;
  } else {
    j["value"] = s.value;
  }
  j["hidden"] = (s.element->image_flags & gauge::kHidden) != 0;
  j["lit"] = (s.element->image_flags & gauge::kLit) != 0;
  Json draw = Json::object();
  switch (kind) {
    case gauge::kNeedle: draw["angle"] = drawn(s.needle_angle); break;
    case gauge::kIcon: draw["picture"] = s.picture; break;
    case gauge::kSlider: draw["dx"] = drawn(s.dx); draw["dy"] = drawn(s.dy); break;
    case gauge::kSprite: draw["dx"] = drawn(s.dx); draw["dy"] = drawn(s.dy); draw["angle"] = drawn(s.draw_angle); break;
    case gauge::kMovingImage: draw["offset"] = drawn(s.offset); draw["offset_x"] = drawn(s.offset_x); break;
    case gauge::kString: {
      // The attributes as the gauge's records hold them now.
      const auto* str = reinterpret_cast<const gauge::GaugeString*>(s.element);
      // The font name sits in a fixed array that may be full with no terminator, so the search is
      // bounded by the array's size.
      const std::size_t n = std::find(str->font_face, str->font_face + sizeof str->font_face, '\0') - str->font_face;
      draw["font"] = windows_latin1_to_utf8(std::string_view(str->font_face, n));
      draw["colour"] = colour(str->text_colour);
      draw["background"] = colour(str->background_colour);
      draw["highlight"] = colour(str->highlight_colour);
      Json highlights = Json::array();
      // Highlights are a flat array of triples: selection, first, last. A selection of 0 ends it,
      // so {1, 0, 4, 0} gives one entry; the limit of 64 triples stops the walk when no 0 comes,
      // and a null pointer means an empty list.
      for (std::size_t i = 0; str->highlights != nullptr && i < 64 && str->highlights[3 * i] != 0; ++i) {
        highlights.push_back({{"selection", str->highlights[3 * i]},
                              {"first", str->highlights[3 * i + 1]},
                              {"last", str->highlights[3 * i + 2]}});
      }
      draw["highlights"] = highlights;
      break;
    }
    default: break;
  }
  j["draw"] = draw;
}

void text(Host& host, const Words& w, const QueryReads&, Json& j) {
  if (w.size() != 3) throw RunError("expected: show text P E");
  const ElementState& s = element(host, w[1], w[2]);
  // Only string elements have text to show; other kinds are refused rather than answered with an
  // empty one.
  if (s.element->kind != gauge::kString) throw RunError("element " + std::string(w[2]) + " is not a string");
  j["placement"] = placement_number(w[1]);
  j["element"] = integer(w[2], "element");
  // The text is read up to its first NUL and not to the buffer's full size, so the buffer must
  // hold one. An empty buffer has no character to read and is handled apart.
  j["text"] = windows_latin1_to_utf8(s.text.empty() ? std::string_view() : std::string_view(s.text.data()));
  j["change"] = s.change;
}

void events(Host& host, const Words&, const QueryReads& reads, Json& j) {
  Json list = Json::array();
  std::optional<std::uint64_t> next;
  // The taking is passed as a lambda so that it runs only for a reader without `since`. Called up
  // front, it would use up the records for a reader that merely looks.
  for (const KeyEventRecord& e : records(host.events(), [&] { return host.take_events(); }, reads, next))
    list.push_back({{"event", e.event}, {"param", e.parameter}});
  put_list(j, "events", std::move(list), next);
}

void windows(Host& host, const Words&, const QueryReads&, Json& j) {
  j["visible"] = host.visible_windows();
  j["focus"] = host.focused_window();
  j["windows"] = windows_list(host);
  Json warnings = Json::array();
  // Warnings can quote bytes from the panel file, so they are converted to UTF-8 before they go
  // into the JSON.
  for (const std::string& w : host.panel_warnings()) warnings.push_back(text_as_utf8(w));
  j["warnings"] = std::move(warnings);
}

void sounds(Host& host, const Words&, const QueryReads& reads, Json& j) {
  Json list = Json::array();
  std::optional<std::uint64_t> next;
  for (const SoundPlayRecord& s : records(host.sounds(), [&] { return host.take_sounds(); }, reads, next))
    list.push_back({{"resource", s.resource}, {"volume", s.volume}, {"time", microseconds(s.time)}});
  put_list(j, "sounds", std::move(list), next);
}

void audio(Host& host, const Words&, const QueryReads& reads, Json& j) {
  // Both tables are indexed directly by the record's kind and outcome, with no range check, so a
  // new value in either needs its name added here in the same position.
  static const char* const kKinds[] = {"device", "buffer",  "play",     "volume", "release buffer", "release device",
                                       "cooperative level", "position", "status"};
  static const char* const kOutcomes[] = {"done", "failed", "still playing"};
  Json list = Json::array();
  std::optional<std::uint64_t> next;
  for (const AudioRecord& a : records(host.audio_calls(), [&] { return host.take_audio(); }, reads, next)) {
    list.push_back({{"call", kKinds[a.kind]}, {"handle", a.handle}, {"resource", a.resource}, {"value", a.value},
                    {"time", microseconds(a.time)}, {"result", kOutcomes[a.outcome]}});
  }
  put_list(j, "audio", std::move(list), next);
}

void var(Host& host, const Words& w, const QueryReads&, Json& j) {
  if (w.size() != 2) throw RunError("expected: show var TOKEN");
  const std::uint32_t t = variable_token(w[1]);
  j["token"] = t;
  // The token's type picks the getter, so an integer variable is read as an integer and not
  // through the general one.
  if (sim::value_type(t) == sim::ValueType::kInteger) {
    j["value"] = host.variables().get_int(t);
  } else {
    j["value"] = host.variables().get(t);
  }
}

void cursor(Host& host, const Words& w, const QueryReads&, Json& j) {
  if (w.size() != 4) throw RunError("expected: show cursor P X Y");
  // live_placement comes first so that a removed gauge is refused before the pointer lookup; X and
  // Y go through pixel, which reads them from the words.
  const Host::PointerInfo info = host.pointer_at(live_placement(host, w[1]).index, pixel(w[2]), pixel(w[3]));
  j["cursor"] = info.cursor;
  j["help"] = info.help;
}

void timers(Host& host, const Words&, const QueryReads&, Json& j) {
  Json list = Json::array();
  for (const Host::TimerInfo& t : host.timers()) {
    list.push_back({{"window", t.window}, {"id", t.id}, {"period", t.period_ms}, {"fired", t.fired}});
  }
  j["timers"] = list;
}

void time(Host& host, const Words&, const QueryReads&, Json& j) {
  // The time is rounded as in the sound and audio records, so the times of these queries can be
  // compared.
  j["time"] = microseconds(host.now());
  j["updates"] = host.update_count();
}

void aircraft(Host& host, const Words&, const QueryReads&, Json& j) {
  const AircraftState& a = host.simulation().aircraft();
  // The aircraft's values are rounded to six decimals, which for a latitude is about a tenth of a
  // metre on the ground.
  j["latitude"] = round6(a.latitude);
  j["longitude"] = round6(a.longitude);
  j["altitude"] = round6(a.altitude);
  j["heading"] = round6(a.heading);
  j["pitch"] = round6(a.pitch);
  j["bank"] = round6(a.bank);
  j["airspeed"] = round6(a.airspeed);
  j["ground_speed"] = round6(a.ground_speed);
  j["track"] = round6(a.track);
  j["vertical_speed"] = round6(a.vertical_speed);
  j["turn_rate"] = round6(a.turn_rate);
}

// One row of the query table. `name` is matched against the first word, `usage` and `prints` feed
// the help text, and `run` gets the words with the name still in front, which is why "show value P
// E" checks for three. A new query needs a routine and a row, and nothing else in the dispatch.
struct Query {
  std::string_view name;
  std::string_view usage;
  std::string_view prints;
  void (*run)(Host&, const Words&, const QueryReads&, Json&);
};

// clang-format off
const Query kQueries[] = {
    {"value", "show value P E",
     R"({"show":"value","placement":P,"element":E,"kind":K,"value":V,"hidden":B,"lit":B,"draw":{...}})", value},
    {"text", "show text P E", R"({"show":"text","placement":P,"element":E,"text":T,"change":N})", text},
    {"events", "show events", R"({"show":"events","events":[{"event":N,"param":N},...]}  since the last show events)", events},
    {"windows", "show windows",
     R"({"show":"windows","visible":[IDENT,...],"focus":IDENT,"windows":[{"ident":N,"title":T,...,"placements":[P,...],"placeholders":[...]},...],"warnings":[W,...]})",
     windows},
    {"sounds", "show sounds",
     R"({"show":"sounds","sounds":[{"resource":N,"volume":N,"time":T},...]}  since the last show sounds)", sounds},
    {"audio", "show audio",
     R"({"show":"audio","audio":[{"call":C,"handle":N,"resource":N,"value":N,"time":T,"result":R},...]}  since the last show audio)",
     audio},
    {"var", "show var TOKEN", R"({"show":"var","token":N,"value":V})", var},
    {"cursor", "show cursor P X Y", R"({"show":"cursor","cursor":N,"help":N})", cursor},
    {"timers", "show timers", R"({"show":"timers","timers":[{"window":N,"id":N,"period":MS,"fired":N},...]})", timers},
    {"time", "show time", R"({"show":"time","time":SECONDS,"updates":N})", time},
    {"aircraft", "show aircraft",
     R"({"show":"aircraft","latitude":D,"longitude":D,"altitude":FT,"heading":D,"pitch":D,"bank":D,"airspeed":KT,"ground_speed":KT,"track":D,"vertical_speed":FPM,"turn_rate":DPS})",
     aircraft},
};
// clang-format on

}  // namespace

// Gives the empty string for an ident that is not among the standard panel names.
std::string standard_window_name(int ident) {
  for (const auto& p : gauge::kPanelNames) {
    if (p.ident == ident) return std::string(p.name);
  }
  return {};
}

// Lists the host's windows in host order with what stands in them. Placements and placeholders are
// kept for the whole host, so both lists are scanned once per window and filtered by its ident.
Json windows_list(Host& host) {
  Json list = Json::array();
  for (const PanelWindow& w : host.windows()) {
    const auto [width, height] = window_size(host, w.ident);
    Json placements = Json::array();
    for (std::size_t i = 0; i < host.placement_count(); ++i) {
      const Placement& p = host.placement(static_cast<int>(i));
      // The host-wide index is listed, not a position within the window, so a number from here can
      // be used as P in the other queries. Removed placements leave gaps: with 1 removed, 0 and 2
      // remain.
      if (!p.removed && p.window == w.ident) placements.push_back(i);
    }
    Json placeholders = Json::array();
    for (const Placeholder& p : host.placeholders()) {
      if (p.window != w.ident) continue;
      placeholders.push_back({{"gauge", text_as_utf8(p.gauge)}, {"x", p.x}, {"y", p.y}, {"width", p.width},
                              {"height", p.height}, {"line", p.line}, {"reason", text_as_utf8(p.reason)}});
    }
    // A virtual cockpit gets no standard name, because its ident was made up at load time; its
    // section and texture name it instead.
    list.push_back({{"ident", w.ident},
                    {"name", w.vcockpit.empty() ? standard_window_name(w.ident) : std::string()},
                    {"title", w.title},
                    {"open", w.visible},
                    {"focus", host.focused_window() == w.ident},
                    {"width", width},
                    {"height", height},
                    {"vcockpit", text_as_utf8(w.vcockpit)},
                    {"texture", text_as_utf8(w.texture)},
                    {"background", w.background != nullptr},
                    {"placements", std::move(placements)},
                    {"placeholders", std::move(placeholders)}});
  }
  return list;
}

Json query(Host& host, const Words& words, const QueryReads& reads) {
  // The check must come before words[0] is read, which an empty list does not have.
  if (words.empty()) throw RunError("\"show\" needs a query (see gaugebench --help)");
  const std::string_view what = words[0];
  for (const Query& q : kQueries) {
    if (q.name != what) continue;
    Json j;
    j["show"] = std::string(what);
    // The words are passed on whole, and each routine decides how many it accepts. "show" is
    // already set, so it comes from here for each query.
    q.run(host, words, reads, j);
    return j;
  }
  throw RunError("unknown query " + quote_word(what) + " (see gaugebench --help)");
}

std::string query_help() {
  std::string text = "Queries print one JSON object per line and report what the last update computed:\n";
  for (const auto& q : kQueries) {
    std::string usage = "  " + std::string(q.usage);
    // Pads the usage to 22 columns, or by one blank when it is longer: "  show time" has 11
    // characters and gets 11 blanks, while a usage of 30 would get one.
    usage.resize(std::max<std::size_t>(usage.size() + 1, 22), ' ');
    text += usage + std::string(q.prints) + "\n";
  }
  return text;
}

}  // namespace bench
