/*
 * Turns the text of a panel file into a PanelConfig in one pass over its lines, then two short
 * passes over the windows it found. The latest section header decides how each key=value line is
 * read, and keys of a [WindowNN] section go to the window that header opened. Malformed input ends
 * the parse with a ParseError, while unknown or repeated window keys only add a warning. Titles
 * and the check for shared idents wait until the end, because both need every section to have been
 * read.
 */
#include "bench/front/panel.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

#include "framework/panel_names.h"

namespace bench {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// plain char can hold for bytes above 0x7F.
std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// "window07" -> 7, for keys like WindowNN and gaugeNN.
std::optional<int> numbered(std::string_view key, std::string_view prefix) {
  // Only the key is lowered, so callers must give the prefix in lower case. A key no longer than
  // the prefix has no digits and is no match.
  if (key.size() <= prefix.size() || lower(key.substr(0, prefix.size())) != prefix) return std::nullopt;
  const std::string_view digits = key.substr(prefix.size());
  // At most four digits pass, so the result lies in 0 to 9999 and fits an int. "window7" and
  // "window07" both give 7.
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) || digits.size() > 4)
    return std::nullopt;
  return static_cast<int>(*parse_integer(digits));
}

// A field made of digits after an optional sign: a number, well formed or
// not, never the start of a parameters string.
bool looks_numeric(std::string_view field) {
  // A lone sign is left empty here and so isn't numeric. "-5" is numeric and later fails the
  // height's range check, while "5a" counts as parameters.
  if (!field.empty() && (field.front() == '-' || field.front() == '+')) field.remove_prefix(1);
  return !field.empty() && std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Window keys of the panel format the bench has no use for: no warning.
const std::set<std::string, std::less<>> kOtherWindowKeys = {
    "position", "background_color", "window_size", "window_pos", "window_size_ratio", "file", "file_1024",
    "zorder",   "sizeable",         "nomenu",      "child_3d",   "alpha",             "type", "no_luminous"};

}  // namespace

PanelConfig parse_panel(std::string_view text, const std::string& file_name) {
  PanelConfig config;
  // Kept apart by window number, since the titles section may stand before or after the windows it
  // names.
  std::map<int, std::string> titles;
  int line_number = 0;
  enum class Section { kNone, kTitles, kWindow, kOther } section = Section::kNone;
  // Points into config.windows, whose push_back may move the elements, so it is set again right
  // after each push and cleared at each header.
  PanelWindowConfig* window = nullptr;

  std::set<std::string> keys_seen;  // in the current window section
  const auto warn = [&](const std::string& message) {
    config.warnings.push_back(file_name + ":" + std::to_string(line_number) + ": " + message);
  };
  // Returns the error instead of throwing it, so that each caller writes "throw fail(...)" and the
  // end of the path is plain to see.
  const auto fail = [&](const std::string& message) -> ParseError {
    return ParseError(file_name + ":" + std::to_string(line_number) + ": " + message);
  };
  // The range is tested in long long before narrowing, so limits passed here must themselves fit
  // an int.
  const auto integer_field = [&](std::string_view field, const char* what, long long low, long long high) {
    const auto value = parse_integer(field);
    if (!value || *value < low || *value > high)
      throw fail(std::string("bad ") + what + " " + quote_word(trim(field)));
    return static_cast<int>(*value);
  };

  // A mark left in place would hide the first line's '[' or comment sign from the tests below.
  text = without_byte_order_mark(text);
  while (!text.empty()) {
    ++line_number;
    std::string_view line = trim(next_line(text));
    if (line.empty() || line.front() == ';' || line.substr(0, 2) == "//") continue;
    if (line.find('\0') != std::string_view::npos) throw fail("NUL byte in the panel file");

    if (line.front() == '[') {
      // A line of just "[" also ends in '[' and fails here, so size() - 2 below can't wrap around.
      if (line.back() != ']') throw fail("section header without a closing ]");
      const std::string_view name = trim(line.substr(1, line.size() - 2));
      window = nullptr;
      if (lower(name) == "window titles") {
        section = Section::kTitles;
      } else if (auto n = numbered(name, "window")) {
        section = Section::kWindow;
        for (const auto& w : config.windows) {
          if (w.number == *n) throw fail("window " + std::to_string(*n) + " is defined twice");
        }
        config.windows.push_back({});
        window = &config.windows.back();
        window->number = *n;
        // [Window07] starts with ident 10007; an ident= line in its section replaces it.
        window->ident = 10000 + *n;
        window->line = line_number;
        keys_seen.clear();
      } else {
        section = Section::kOther;
      }
      continue;
    }

    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      // Sections the bench skips may hold lines of other shapes. Before the first header, and in
      // titles or windows, a line without '=' is an error.
      if (section == Section::kOther) continue;
      throw fail("expected key=value");
    }
    const std::string key = lower(trim(line.substr(0, equals)));
    const std::string_view value = trim(line.substr(equals + 1));

    if (section == Section::kTitles) {
      if (auto n = numbered(key, "window")) titles[*n] = std::string(value);
      continue;
    }
    if (section != Section::kWindow) {
      if (numbered(key, "gauge")) throw fail("gauge line outside a [WindowNN] section");
      continue;
    }

    // Keys were lowered above, so "Gauge00" repeats "gauge00", but "gauge0" is a different key.
    // The set is cleared for each window.
    if (!keys_seen.insert(key).second) {
      warn("key " + quote_word(key) + " repeated; the first one counts");
      continue;
    }
    if (key == "ident") {
      int ident = -1;
      // Standard names are compared as written, case included. If none matches, ident stays -1 and
      // the value must be a number.
      for (const auto& p : gauge::kPanelNames) {
        if (value == p.name) ident = p.ident;
      }
      if (ident < 0) ident = integer_field(value, "window ident", 0, 0x7FFFFFFF);
      window->ident = ident;
    } else if (key == "visible") {
      window->visible = integer_field(value, "visible flag", 0, 1) != 0;
    } else if (key == "size_mm") {
      const std::size_t comma = value.find(',');
      // For "640" comma is npos, so substr takes the whole value and the height stays 0.
      window->width_mm = integer_field(value.substr(0, comma), "window width", 0, 100000);
      if (comma != std::string_view::npos) window->height_mm = integer_field(value.substr(comma + 1), "window height", 0, 100000);
    } else if (numbered(key, "gauge")) {
      PanelGaugeLine g;
      g.line = line_number;
      // Module!Gauge, x, y, width: the first four fields.
      std::string_view fields[4];
      std::string_view rest = value;
      for (int i = 0; i < 4; ++i) {
        const std::size_t comma = rest.find(',');
        // Three commas are required; the fourth field may end the line, which leaves rest empty.
        if (comma == std::string_view::npos && i < 3) throw fail("gauge line needs Module!Gauge name, x, y, width");
        fields[i] = trim(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      }
      g.module_and_gauge = std::string(fields[0]);
      const std::size_t bang = g.module_and_gauge.find('!');
      // Needs text on both sides of the first '!': "A!" has bang 1 and size 2, so it fails.
      if (bang == std::string::npos || bang == 0 || bang + 1 == g.module_and_gauge.size())
        throw fail("expected Module!Gauge name, got " + quote_word(g.module_and_gauge));
      g.x = integer_field(fields[1], "x", -100000, 100000);
      g.y = integer_field(fields[2], "y", -100000, 100000);
      g.width = integer_field(fields[3], "width", 0, 100000);
      // Then an optional height and an optional parameters string.
      if (!trim(rest).empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view field = trim(rest.substr(0, comma));
        // "100, 2" gives height 100 and parameters "2"; "abc, 2" is not numeric, so all of it
        // becomes the parameters.
        if (looks_numeric(field)) {
          g.height = integer_field(field, "height", 0, 100000);
          // "100," sets parameters to an empty string, which differs from "100", where they stay
          // unset.
          if (comma != std::string_view::npos) g.parameters = std::string(trim(rest.substr(comma + 1)));
        } else {
          g.parameters = std::string(trim(rest));
        }
      }
      window->gauges.push_back(std::move(g));
    } else if (!kOtherWindowKeys.count(key)) {
      warn("unknown key " + quote_word(key));
    }
  }
  for (auto& w : config.windows) {
    if (auto t = titles.find(w.number); t != titles.end()) w.title = t->second;
  }
  // Runs after the parse because an ident= line can collide with another window's default, such as
  // ident=10001 beside a [Window01] without one.
  for (std::size_t i = 0; i < config.windows.size(); ++i) {
    for (std::size_t j = i + 1; j < config.windows.size(); ++j) {
      if (config.windows[i].ident == config.windows[j].ident) {
        // fail() reports line_number, so it is moved back to the header of the later of the two
        // windows.
        line_number = config.windows[j].line;
        throw fail("window ident " + std::to_string(config.windows[j].ident) + " is used twice");
      }
    }
  }
  return config;
}

}  // namespace bench
