/*
 * Turns the text of a panel file into a PanelConfig with a list of warnings. parse_panel walks the
 * lines once, keeping track of the section it is in, and hands the keys of window and
 * virtual-cockpit sections to a Reader, which fills in the current window. After the last line it
 * settles which windows exist, their order and their idents, steps that need the whole file. A bad
 * value or line costs only itself and a warning, while a NUL byte or a file without any window
 * section throws ParseError. Where a section, key or title is repeated, the first one counts.
 */
#include "bench/front/panel.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "bench/front/panel_syntax.h"
#include "framework/panel_names.h"

namespace bench {

namespace {

using namespace panel_syntax;

// The line without its comment: "//" or ';' start one anywhere.
std::string_view without_comment(std::string_view line) { return trim(line.substr(0, comment_start(line))); }

// The comma-separated fields of a value, each trimmed.
std::vector<std::string_view> fields_of(std::string_view value) {
  // There is at least one field, so callers may read the first without asking: an empty value
  // gives one empty field, and "3,,5" gives three with an empty one in the middle. The fields are
  // views into the value, which has to outlive them.
  std::vector<std::string_view> fields;
  while (true) {
    const std::size_t comma = value.find(',');
    fields.push_back(trim(value.substr(0, comma)));
    if (comma == std::string_view::npos) return fields;
    value.remove_prefix(comma + 1);
  }
}

// Window keys of the panel format the bench has no use for: no warning.
const std::set<std::string, std::less<>> kOtherWindowKeys = {
    "position", "window_size", "window_pos", "window_size_ratio", "zorder",   "sizeable", "nomenu",
    "child_3d", "alpha",       "type",       "no_luminous",       "render_3d_window", "emissive", "location"};

// Names of windows the format takes for an ident besides the standard
// panels the gauges open by name: the mini panel of older aircraft.
constexpr gauge::PanelName kMoreWindowNames[] = {{"MINIPANEL", 100}};

// The section number is added to this: [Window03] without an ident answers to 10003.
constexpr int kDefaultIdentBase = 10000;  // windows without ident=
// The bound also keeps sums within an int: a place and a size at their largest add up to 200000.
constexpr int kLargestCoordinate = 100000;

// kNone holds before the first header, kSkipped inside a repeated section, whose lines are dropped
// without further warnings, and kOther inside sections of no use here apart from [fltsim].
enum class Section { kNone, kTitles, kPanel, kSkipped, kOther };

// Gathers the result while the file is read. The caller sets line_number before each line, and
// warnings without a line of their own take it from there. The file name is held by reference and
// must outlive the reader.
struct Reader {
  const std::string& file_name;
  PanelConfig config;
  int line_number = 0;

  void warn(int line, const std::string& message) {
    config.warnings.push_back(file_name + ":" + std::to_string(line) + ": " + message);
  }
  void warn(const std::string& message) { warn(line_number, message); }

  // A whole number from low to high, or a warning naming `what` and nullopt.
  std::optional<int> integer(std::string_view field, const char* what, long long low, long long high) {
    const auto value = parse_integer(field);
    // The range is tested before the cast to int, so a number too large for an int is refused and
    // not wrapped round.
    if (!value || *value < low || *value > high) {
      warn(std::string("bad ") + what + " " + quote_word(trim(field)) + ": passed over");
      return std::nullopt;
    }
    return static_cast<int>(*value);
  }

  // "w,h" or "w": each side 0 when absent.
  void size_pair(std::string_view value, const char* what, int& width, int& height) {
    // "640,480" sets both sides, while "640" sets the width and leaves the height as it stood.
    // ",480" is refused whole, and a width that is no number warns and becomes 0.
    const auto f = fields_of(value);
    if (f.size() > 2 || f[0].empty()) {
      warn(std::string("bad ") + what + " " + quote_word(value) + ": expected WIDTH,HEIGHT or WIDTH");
      return;
    }
    width = integer(f[0], what, 0, kLargestCoordinate).value_or(0);
    if (f.size() == 2 && !f[1].empty()) height = integer(f[1], what, 0, kLargestCoordinate).value_or(0);
  }

  std::optional<std::uint32_t> colour(std::string_view value) {
    const auto f = fields_of(value);
    std::uint32_t rgb = 0;
    // Starting from the field count keeps the loop from reading past the end when there are fewer
    // than three. Each part is shifted in from the right: 16,32,48 gives 0x10, 0x1020, then
    // 0x102030.
    bool good = f.size() == 3;
    for (std::size_t i = 0; good && i < 3; ++i) {
      const auto c = parse_integer(f[i]);
      good = c && *c >= 0 && *c <= 255;
      if (good) rgb = rgb << 8 | static_cast<std::uint32_t>(*c);
    }
    if (!good) {
      warn("bad background colour " + quote_word(value) + ": expected RED,GREEN,BLUE from 0 to 255");
      return std::nullopt;
    }
    return rgb;
  }

  void ident(PanelWindowConfig& w, std::string_view value) {
    // Names are tried before numbers, so MINIPANEL gives 100. A word that is neither leaves the
    // ident set when the section was opened. Two windows may still share an ident here;
    // parse_panel sorts that out at its end.
    if (const auto named = panel_window_name(value)) {
      w.ident = *named;
    } else if (const auto n = parse_integer(value); n && *n >= 0 && *n <= 0x7FFFFFFF) {
      w.ident = static_cast<int>(*n);
    } else {
      warn("unknown window ident " + quote_word(value) + ": the window keeps ident " + std::to_string(w.ident));
    }
  }

  void gauge_line(PanelWindowConfig& w, std::string_view value) {
    const std::vector<std::string_view> f = fields_of(value);
    PanelGaugeLine g;
    g.line = line_number;
    g.module_and_gauge = std::string(f[0]);
    const std::size_t bang = g.module_and_gauge.find('!');
    // There must be text on both sides of the first exclamation mark: "A!B" passes, "!B" and "A!"
    // do not.
    if (bang == std::string::npos || bang == 0 || bang + 1 == g.module_and_gauge.size()) {
      warn("expected Module!Gauge name, got " + quote_word(g.module_and_gauge) + ": the gauge is left out");
      return;
    }
    if (f.size() < 3) {
      warn("gauge line needs Module!Gauge name, x, y: " + quote_word(g.module_and_gauge) + " is left out");
      return;
    }
    const auto x = integer(f[1], "x", -kLargestCoordinate, kLargestCoordinate);
    const auto y = integer(f[2], "y", -kLargestCoordinate, kLargestCoordinate);
    // The bad number has its own warning by now; this one says which gauge is lost through it.
    if (!x || !y) {
      warn(quote_word(g.module_and_gauge) + " is left out: it has no place");
      return;
    }
    g.x = *x;
    g.y = *y;
    // A bad width does not cost the gauge its place: it warns and leaves the width unset, as an
    // absent one does.
    if (f.size() > 3 && !f[3].empty()) g.width = integer(f[3], "width", 0, kLargestCoordinate);
    // Then an optional height and an optional parameters string: the rest
    // of the line after the height's comma, commas and all.
    std::size_t after = 0;  // where the parameters start in `value`
    if (f.size() > 4) {
      const std::string_view field = f[4];
      // After "M!G,10,20,100", the rest ",50,a,b" gives height 50 and parameters "a,b"; ",a,b"
      // gives no height and the same parameters; ",,a,b" skips the height by its empty field.
      // Parameters that start with a number therefore need the height's field before them.
      if (field.empty() || looks_numeric(field)) {
        if (!field.empty()) g.height = integer(field, "height", 0, kLargestCoordinate);
        // The offset comes from subtracting pointers, which holds only while fields_of returns
        // views into this same value and not copies.
        if (f.size() > 5) after = static_cast<std::size_t>(f[5].data() - value.data());
      } else {
        after = static_cast<std::size_t>(field.data() - value.data());
      }
    }
    // Zero can stand for no parameters because the gauge's name is at the start of the value.
    if (after > 0) {
      const std::string_view parameters = trim(value.substr(after));
      if (!parameters.empty()) g.parameters = std::string(parameters);
    }
    // Gauges are kept in the order of their lines, whatever the numbers in their keys say.
    w.gauges.push_back(std::move(g));
  }

  // One key=value line of a window or virtual-cockpit section.
  void panel_key(PanelWindowConfig& w, std::set<std::string>& keys_seen, const std::string& key, std::string_view value) {
    // The key is noted before its value is read, so a first line with a bad value still counts and
    // a later good one does not replace it.
    if (!keys_seen.insert(key).second) {
      warn("key " + quote_word(key) + " repeated; the first one counts");
      return;
    }
    // Some keys belong to one kind of section only: ident in a virtual cockpit, or texture and
    // pixel_size in a window, fall through to the unknown-key warning.
    if (key == "ident" && !w.vcockpit) {
      ident(w, value);
    } else if (key == "visible") {
      if (const auto v = integer(value, "visible flag", 0, 1)) w.visible = *v != 0;
    } else if (key == "size_mm") {
      size_pair(value, "size_mm", w.width_mm, w.height_mm);
    } else if (key == "pixel_size" && w.vcockpit) {
      size_pair(value, "pixel_size", w.pixel_width, w.pixel_height);
    } else if (key == "texture" && w.vcockpit) {
      w.texture = std::string(value);
    } else if (key == "background_color") {
      w.background_color = colour(value);
    } else if (key == "file" || (key.starts_with("file_") && all_digits(std::string_view(key).substr(5)))) {
      // The number after the underscore is the resolution: "file_1024" gives 1024 and plain "file"
      // gives 0.
      const int resolution = key == "file" ? 0 : static_cast<int>(parse_integer(key.substr(5)).value_or(0));
      if (!value.empty()) w.files.push_back({resolution, std::string(value), line_number});
    } else if (numbered(key, "gauge")) {
      gauge_line(w, value);
    } else if (!kOtherWindowKeys.count(key)) {
      warn("unknown key " + quote_word(key) + ": passed over");
    }
  }
};

}  // namespace

std::optional<int> panel_window_name(std::string_view word) {
  // The word is compared in capitals, so case does not matter. The unsigned char matters: toupper
  // is undefined for the negative values a plain char can hold.
  const std::string upper = [&] {
    std::string u(trim(word));
    std::transform(u.begin(), u.end(), u.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return u;
  }();
  for (const auto& p : gauge::kPanelNames) {
    if (upper == p.name) return p.ident;
  }
  for (const auto& p : kMoreWindowNames) {
    if (upper == p.name) return p.ident;
  }
  return std::nullopt;
}

PanelConfig parse_panel(std::string_view text, const std::string& file_name) {
  Reader r{file_name, {}};
  text = without_byte_order_mark(text);
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nul), '\n');
    throw ParseError(file_name + ":" + std::to_string(line) + ": a NUL byte: this is not a text panel file");
  }

  std::map<int, std::pair<std::string, int>> titles;  // WindowNN= of [Window Titles]: title, line
  bool has_titles = false;
  std::vector<PanelWindowConfig> sections;  // every [WindowNN], in file order
  std::optional<std::string> alias;         // [fltsim] alias=
  Section section = Section::kNone;
  // Points into a vector that may move its elements when it grows. That is sound because a window
  // is added only at a header, where the pointer is set anew.
  PanelWindowConfig* panel = nullptr;
  std::set<std::string> keys_seen;  // in the current panel section

  while (!text.empty()) {
    // Counted before anything is skipped, so blank and comment lines keep the numbers in the
    // warnings right.
    ++r.line_number;
    const std::string_view raw = trim(next_line(text));
    if (raw.empty() || raw.front() == ';' || raw.starts_with("//")) continue;

    if (raw.front() == '[') {
      std::size_t close = raw.find(']');
      if (close == std::string_view::npos) {
        r.warn("section header without a closing ]: read as far as the line goes");
        close = raw.size();
      }
      const std::string_view name = trim(raw.substr(1, close - 1));
      panel = nullptr;
      keys_seen.clear();
      const auto window = numbered(name, "window", true);
      const auto vcockpit = numbered(name, "vcockpit", true);
      if (lower(name) == "window titles") {
        section = Section::kTitles;
        has_titles = true;
      } else if (window || vcockpit) {
        std::vector<PanelWindowConfig>& list = window ? sections : r.config.vcockpits;
        const int n = window ? *window : *vcockpit;
        // Windows and virtual cockpits have separate lists, so [Window01] and [VCockpit01] can
        // stand side by side; only the same number within one kind is a repeat.
        if (std::any_of(list.begin(), list.end(), [&](const PanelWindowConfig& w) { return w.number == n; })) {
          r.warn("[" + std::string(name) + "] is defined a second time: its lines are passed over, the first counts");
          section = Section::kSkipped;
          continue;
        }
        section = Section::kPanel;
        list.push_back({});
        panel = &list.back();
        panel->vcockpit = vcockpit.has_value();
        panel->section = std::string(name);
        panel->number = n;
        panel->ident = kDefaultIdentBase + n;
        panel->line = r.line_number;
      } else {
        section = Section::kOther;
        if (lower(name) == "fltsim") alias.emplace();
      }
      continue;
    }

    // The comment goes before the equals sign is looked for, so one inside a comment makes no key.
    const std::string_view line = without_comment(raw);
    if (line.empty()) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      if (section == Section::kPanel || section == Section::kTitles) r.warn("expected key=value: passed over");
      continue;
    }
    // Only the first equals sign splits the line, so a gauge's parameters may hold more of them,
    // as in "a=b".
    const std::string key = lower(trim(line.substr(0, equals)));
    const std::string_view value = trim(line.substr(equals + 1));

    switch (section) {
      case Section::kTitles:
        if (const auto n = numbered(key, "window")) {
          if (!titles.emplace(*n, std::make_pair(text_as_utf8(value), r.line_number)).second)
            r.warn("key " + quote_word(key) + " repeated; the first one counts");
        }
        break;
      case Section::kPanel:
        // The pointer is set here: kPanel is entered only together with it, and each header clears
        // it.
        r.panel_key(*panel, keys_seen, key, value);
        break;
      case Section::kNone:
        if (numbered(key, "gauge")) r.warn("gauge line outside a [WindowNN] section: passed over");
        break;
      case Section::kOther:
        if (alias && key == "alias") alias = std::string(value);
        break;
      case Section::kSkipped:
        break;
    }
  }

  // Virtual cockpits alone are enough for a panel file. With neither kind, a file that names an
  // alias gets the message that tells where to look.
  if (sections.empty() && r.config.vcockpits.empty()) {
    if (alias && !alias->empty())
      throw ParseError(file_name + ": the panel is an alias of " + quote_word(*alias) +
                       ": open that aircraft's panel file instead");
    throw ParseError(file_name + ": no [WindowNN] or [VCockpitNN] section: this is not a panel file");
  }

  // The windows the simulator creates: the titled ones from Window00 up to
  // the list's first gap.
  const auto window_key = [](int n) { return std::string(n < 10 ? "Window0" : "Window") + std::to_string(n); };
  std::vector<int> created;
  if (has_titles) {
    // Titles for 0, 1 and 3 create windows 0 and 1 and stop at gap 2, so Window03 is left out with
    // a warning.
    int gap = 0;
    while (titles.count(gap)) created.push_back(gap++);
    for (const auto& [n, title] : titles) {
      if (n > gap)
        r.warn(title.second, window_key(n) + " is left out: the list of window titles stops before " + window_key(gap) +
                                 ", which it does not name");
    }
  }
  for (PanelWindowConfig& w : sections) {
    const bool listed = std::find(created.begin(), created.end(), w.number) != created.end();
    if (has_titles && !listed) {
      // A section whose title lies past the gap had its warning in the loop above; only one with
      // no title at all is reported here.
      if (!titles.count(w.number))
        r.warn(w.line, "[" + w.section + "] is left out: the list of window titles does not name it");
      continue;
    }
    if (has_titles) w.title = titles[w.number].first;
    r.config.windows.push_back(std::move(w));
  }
  if (has_titles) {
    // In the list's order, as the menu and the panel-stepping keys take them.
    std::stable_sort(r.config.windows.begin(), r.config.windows.end(),
                     [](const PanelWindowConfig& a, const PanelWindowConfig& b) { return a.number < b.number; });
    for (int n : created) {
      if (std::none_of(r.config.windows.begin(), r.config.windows.end(), [&](const auto& w) { return w.number == n; }))
        r.warn(titles[n].second, window_key(n) + " has no [" + window_key(n) + "] section: no window is made for it");
    }
  }

  // Two windows with one ident: the first answers to it, the other one is
  // given a free ident of its own.
  std::set<int> taken;
  // All idents are gathered before any is changed, so a fresh one cannot clash with that of a
  // window further down the list.
  for (const PanelWindowConfig& w : r.config.windows) taken.insert(w.ident);
  std::set<int> used;
  for (PanelWindowConfig& w : r.config.windows) {
    if (used.insert(w.ident).second) continue;
    const auto first = std::find_if(r.config.windows.begin(), r.config.windows.end(),
                                    [&](const PanelWindowConfig& o) { return o.ident == w.ident; });
    // If Window00 and Window02 both ask for ident 50, Window02 is given 10002, or 10003 when 10002
    // is taken.
    int fresh = kDefaultIdentBase + w.number;
    while (taken.count(fresh)) ++fresh;
    r.warn(w.line, "window ident " + std::to_string(w.ident) + " of [" + w.section + "] is also [" + first->section +
                       "]'s: [" + first->section + "] answers to it, [" + w.section + "] is given ident " +
                       std::to_string(fresh));
    w.ident = fresh;
    taken.insert(fresh);
    used.insert(fresh);
  }
  // A member of a local is not moved by a plain return, so without std::move the whole
  // configuration would be copied.
  return std::move(r.config);
}

}  // namespace bench
