/*
 * Edits a panel file as a list of lines, each kept with the ending it was read with, so that
 * joining them again gives the text back. A gauge edit takes its line apart into head, fields and
 * tail, changes the fields and joins the line again; section and title edits replace only the
 * value after the '='. Callers count lines from 1, while the private helpers for sections count
 * indexes from 0. Arguments are checked before the first change to the lines. Only the last line
 * may lack an ending, and code that inserts or erases lines relies on that. Inserting or erasing a
 * line moves the numbers of the lines below it.
 */
#include "bench/front/panel_document.h"

#include <algorithm>
#include <map>

#include "bench/base/run_error.h"
#include "bench/base/text.h"
#include "bench/front/panel_syntax.h"

namespace bench {

namespace {

using namespace panel_syntax;

// Line breaks need no test here, since a line's text is held apart from its ending.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// "gauge07" -> 7 (any case); nullopt for other keys.
std::optional<int> gauge_number(std::string_view key) { return numbered(trim(key), "gauge"); }

// A section header line: its name, or nullopt.
std::optional<std::string_view> section_name(std::string_view line) {
  line = trim(line);
  // A header without its closing bracket still counts: "[Window00" and "[Window00]" both give
  // "Window00". Text after the bracket is left out of the name.
  if (line.empty() || line.front() != '[') return std::nullopt;
  const std::size_t close = line.find(']');
  return trim(line.substr(1, (close == std::string_view::npos ? line.size() : close) - 1));
}

// The key of a key=value line (trimmed, lower case), or nullopt.
std::optional<std::string> key_of(std::string_view line) {
  const std::size_t equals = line.find('=');
  // An '=' inside a comment makes no key: in "; size=3" the comment starts at 0, before the '=' at
  // 6, so the line has none.
  if (equals == std::string_view::npos || equals > comment_start(line)) return std::nullopt;
  return lower(trim(line.substr(0, equals)));
}

// "window07" -> 7 and the like: the number after a word, blanks between
// allowed ("Window 01").
std::optional<int> number_after(std::string_view text, std::string_view word) { return numbered(trim(text), word, true); }

// A value a key=value line can hold: one line, no comment marks.
void check_value(std::string_view what, std::string_view value) {
  // A line break would split the line in two, and a comment mark would cut the value short when
  // the file is read again.
  if (value.find_first_of("\r\n") != std::string_view::npos || value.find(';') != std::string_view::npos ||
      value.find("//") != std::string_view::npos)
    throw RunError(std::string(what) + " in a panel file holds no line break, ';' or \"//\": " + quote_word(value));
}

// The text with the run of digits after `from` written as `number`, as
// wide as it was.
std::string renumbered(const std::string& text, std::size_t from, int number) {
  // The text must have a digit at or after `from`; callers pass text in which a window number was
  // found. With the number 2, "[Window03]" becomes "[Window02]".
  const std::size_t begin = text.find_first_of("0123456789", from);
  const std::size_t end = text.find_first_not_of("0123456789", begin);
  const std::size_t width = (end == std::string::npos ? text.size() : end) - begin;
  std::string digits = std::to_string(number);
  // Zeros fill up to the old width, but a longer number is never cut: 10 written over "9" gives
  // "10".
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return text.substr(0, begin) + digits + (end == std::string::npos ? "" : text.substr(end));
}

// The value of a key=value line replaced, its key, blanks and comment as
// written.
std::string with_value(const std::string& line, std::string_view value) {
  // The line must have an '=' before any comment, which callers know from key_of. "size = 640  //
  // wide" given 800 becomes "size = 800  // wide": begin stops at the 6, end goes back over the
  // blanks before the comment.
  std::size_t begin = line.find('=') + 1;
  while (begin < line.size() && is_blank(line[begin])) ++begin;
  std::size_t end = comment_start(line);
  while (end > begin && is_blank(line[end - 1])) --end;
  return line.substr(0, begin) + std::string(value) + line.substr(end);
}

}  // namespace

// A gauge line taken apart: the text before its value (key, '=' and the
// blanks after it), the value's fields, each with the blanks around it, and
// what follows the value (blanks and a comment).  The parameters string is
// one field, commas and all.
struct PanelDocument::GaugeFields {
  // The three parts joined give the field's text back exactly; an edit normally replaces only the
  // content, so the blanks stay.
  struct Field {
    std::string before, content, after;  // blanks before and after the content
  };
  // The line is head + value() + tail. The head ends after the blanks that follow '=', and the
  // tail starts with the blanks before a comment.
  std::string head, tail;
  std::vector<Field> fields;  // 0 name, 1 x, 2 y, then width, height, parameters
  // True when the fifth field is a height, even an empty one, so that parameters can only start at
  // the sixth. False when the line has fewer than five fields or its parameters start at the
  // fifth.
  bool has_height_slot = false;
  bool has_parameters = false;
  std::string separator;  // the blanks after a comma, as the line writes them

  // Commas go only between fields; those inside the parameters are part of that field's content.
  std::string value() const {
    std::string v;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) v += ',';
      v += fields[i].before + fields[i].content + fields[i].after;
    }
    return v;
  }
};

PanelDocument::PanelDocument(std::string bytes) {
  // Split as the reader splits, each line's ending kept.
  std::string_view rest = without_byte_order_mark(bytes);
  // The mark is kept apart so that the first line's text starts with its own first character and
  // can be recognized as a header or a key.
  byte_order_mark_ = bytes.substr(0, bytes.size() - rest.size());
  while (!rest.empty()) {
    const std::string_view before = rest;
    const std::string_view text = next_line(rest);
    // The ending is what next_line took beyond the text. For "a\r\nb", 4 characters are there
    // before and 1 after, and the text has 1, which leaves 2 for "\r\n".
    lines_.push_back({std::string(text), std::string(before.substr(text.size(), before.size() - rest.size() - text.size()))});
  }
}

std::string PanelDocument::text() const {
  std::string out = byte_order_mark_;
  for (const Line& l : lines_) out += l.text + l.ending;
  return out;
}

const std::string& PanelDocument::line(int n) const {
  // The test for n < 1 comes first, because a negative number cast to size_t would turn into a
  // huge one.
  if (n < 1 || static_cast<std::size_t>(n) > lines_.size())
    throw RunError("the panel file has no line " + std::to_string(n));
  return lines_[static_cast<std::size_t>(n - 1)].text;
}

// Goes through line(), so a number out of range throws as well. The gauge edits below start from
// this check, directly or through fields_of_gauge_line.
const PanelDocument::Line& PanelDocument::gauge_line(int n) const {
  const auto key = key_of(line(n));
  if (!key || !gauge_number(*key)) throw RunError("line " + std::to_string(n) + " of the panel file is no gauge line");
  return lines_[static_cast<std::size_t>(n - 1)];
}

// Splits at every comma first and then decides where the parameters start, since they may hold
// commas themselves. "M!G,1,2,100,a,b" gives four fields and the parameters "a,b";
// "M!G,1,2,100,50,a,b" gives five and the same parameters.
PanelDocument::GaugeFields PanelDocument::fields_of_gauge_line(int n) const {
  const std::string& text = gauge_line(n).text;
  GaugeFields g;
  std::size_t begin = text.find('=') + 1;
  while (begin < text.size() && is_blank(text[begin])) ++begin;
  std::size_t end = comment_start(text);
  while (end > begin && is_blank(text[end - 1])) --end;
  g.head = text.substr(0, begin);
  g.tail = text.substr(end);
  const std::string_view value = std::string_view(text).substr(begin, end - begin);

  std::vector<std::string_view> raw;
  for (std::string_view rest = value;;) {
    const std::size_t comma = rest.find(',');
    // With no comma left the count is npos and the piece is the whole rest, so an empty last field
    // is kept too.
    raw.push_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  const auto field = [](std::string_view f) {
    const std::string_view content = trim(f);
    // A field of blanks only puts them all in `before`; otherwise the distance between the two
    // views is the number of leading blanks.
    const std::size_t lead = content.empty() ? f.size() : static_cast<std::size_t>(content.data() - f.data());
    return GaugeFields::Field{std::string(f.substr(0, lead)), std::string(content),
                              std::string(f.substr(lead + content.size()))};
  };
  // The fields the reader reads: the parameters start at the fifth field
  // when it is no number (and not empty), else at the sixth.
  std::size_t parameters = raw.size();
  if (raw.size() > 4) {
    const std::string_view fifth = trim(raw[4]);
    // An empty fifth field counts as a height left out: in "M!G,1,2,,,a" the parameters are the
    // sixth field, "a".
    g.has_height_slot = fifth.empty() || looks_numeric(fifth);
    parameters = g.has_height_slot ? 5 : 4;
  }
  for (std::size_t i = 0; i < std::min(parameters, raw.size()); ++i) g.fields.push_back(field(raw[i]));
  if (parameters < raw.size()) {
    // The pieces are views into `value`, so the pointer difference is an offset in it, and taking
    // the text from there on brings the parameters' own commas back.
    const std::size_t at = static_cast<std::size_t>(raw[parameters].data() - value.data());
    g.fields.push_back(field(value.substr(at)));
    g.has_parameters = !g.fields.back().content.empty();
    // Blank parameters after a last comma are dropped, so the line loses that comma if it is
    // written again.
    if (!g.has_parameters) g.fields.pop_back();
  }
  // Name, x and y are the least a line needs; this also makes the read of fields[1] below valid.
  if (g.fields.size() < 3) throw RunError("line " + std::to_string(n) + " of the panel file places no gauge");
  // The blanks before x stand for the line's style and go before each field an edit adds.
  g.separator = g.fields[1].before;
  return g;
}

void PanelDocument::write_gauge_line(int n, const GaugeFields& g) {
  // Called for its check alone; the line's ending is not touched.
  gauge_line(n);
  lines_[static_cast<std::size_t>(n - 1)].text = g.head + g.value() + g.tail;
}

namespace {

// An absent number becomes an empty field, which holds its position between the commas.
std::string number_text(const std::optional<int>& v) { return v ? std::to_string(*v) : std::string(); }

void check_parameters(const std::string& p) { check_value("a parameters string", p); }

void check_place(const GaugePlace& place) {
  if (place.width && *place.width < 0) throw RunError("a gauge's width is 0 or more");
  if (place.height && *place.height < 0) throw RunError("a gauge's height is 0 or more");
}

}  // namespace

// Rewrites fields 1 to 4 and puts the parameters back behind them. For "M!G,1,2,100,a", a new x of
// 5 gives "M!G,5,2,100,a", and adding a height of 50 gives "M!G,5,2,100,50,a".
void PanelDocument::place_gauge(int n, const GaugePlace& place) {
  check_place(place);
  GaugeFields g = fields_of_gauge_line(n);
  const std::string wanted[] = {std::to_string(place.x), std::to_string(place.y), number_text(place.width),
                                number_text(place.height)};
  // Leaves the parameters out, so that content() gives an empty string for a slot the line does
  // not have rather than the parameters.
  const std::size_t numbers = g.fields.size() - (g.has_parameters ? 1 : 0);  // name and number fields
  const auto content = [&](std::size_t slot) { return slot < numbers ? g.fields[slot].content : std::string(); };
  // The comparison is by text, so "010" differs from a wanted 10 and is written again as "10".
  if (content(1) == wanted[0] && content(2) == wanted[1] && content(3) == wanted[2] &&
      (content(4) == wanted[3] || (!g.has_height_slot && wanted[3].empty())))
    return;  // as written already

  std::optional<GaugeFields::Field> parameters;
  if (g.has_parameters) {
    parameters = g.fields.back();
    g.fields.pop_back();
  }
  // Parameters in the fifth field stay there while no height comes
  // between.
  const bool parameters_fifth = parameters && !g.has_height_slot;
  for (std::size_t slot = 1; slot <= 4; ++slot) {
    if (slot < g.fields.size()) {
      // Only the content changes; the blanks the line had around the number stay.
      g.fields[slot].content = wanted[slot - 1];
    } else if (slot < 4 || !wanted[3].empty() || !parameters_fifth) {
      // An empty width or height is added as well, so that the fields after it keep their
      // positions. If no parameters follow, the loop below takes empty ones off the end again.
      g.fields.push_back({g.separator, wanted[slot - 1], ""});
    }
  }
  // Empty slots at the end say nothing.
  if (parameters) {
    // Counted before the parameters go back: five fields are name, x, y, width and height.
    g.has_height_slot = g.fields.size() == 5;
    g.fields.push_back(*parameters);
  } else {
    while (g.fields.size() > 3 && g.fields.back().content.empty()) g.fields.pop_back();
    g.has_height_slot = g.fields.size() > 4;
  }
  write_gauge_line(n, g);
}

void PanelDocument::set_parameters(int n, const std::optional<std::string>& wanted) {
  // Parameters of blanks only count as none, and others lose the blanks around them, so the
  // comparison below sees the form in which the line holds them.
  const std::optional<std::string> p = wanted && !trim(*wanted).empty() ? std::optional(std::string(trim(*wanted)))
                                                                         : std::nullopt;
  if (p) check_parameters(*p);
  GaugeFields g = fields_of_gauge_line(n);
  const std::optional<std::string> had =
      g.has_parameters ? std::optional(g.fields.back().content) : std::optional<std::string>();
  if (had == p) return;
  // New parameters get the blanks of the line's style; existing ones keep their own, since their
  // field is taken over whole.
  GaugeFields::Field field{g.separator, "", ""};
  if (g.has_parameters) {
    field = g.fields.back();
    g.fields.pop_back();
  }
  if (!p) {
    while (g.fields.size() > 3 && g.fields.back().content.empty()) g.fields.pop_back();
    g.has_parameters = false;
  } else {
    // At the fifth field only where the line had them there and they read
    // as no number; else after a width and a height field, empty or not.
    const std::string_view first = trim(std::string_view(*p).substr(0, p->find(',')));
    // A line with a width, no height and no parameters counts too: "M!G,1,2,100" given "a" becomes
    // "M!G,1,2,100,a". Given "5,a" it becomes "M!G,1,2,100,,5,a", as the 5 would otherwise be read
    // as the height. "M!G,1,2" given "a" becomes "M!G,1,2,,,a".
    const bool fifth = !g.has_height_slot && g.fields.size() == 4 && !looks_numeric(first);
    while (g.fields.size() < (fifth ? 4u : 5u)) g.fields.push_back({g.separator, "", ""});
    field.content = *p;
    g.fields.push_back(field);
    g.has_parameters = true;
  }
  write_gauge_line(n, g);
}

void PanelDocument::remove_gauge(int n) {
  // Read before the erase, which takes the line and its ending away. The other gauge lines keep
  // their numbers, so a gap may stay in the section.
  const bool last_without_ending = gauge_line(n).ending.empty();
  lines_.erase(lines_.begin() + (n - 1));
  // The file keeps ending as it did.
  if (last_without_ending && !lines_.empty() && static_cast<std::size_t>(n - 1) == lines_.size())
    lines_.back().ending.clear();
}

std::string PanelDocument::usual_ending() const {
  std::map<std::string, int> count;
  for (const Line& l : lines_)
    if (!l.ending.empty()) ++count[l.ending];
  std::string usual = "\r\n";  // as the simulator's own files end their lines
  int most = 0;
  for (const auto& [ending, n] : count) {
    // On a tie the first in the map's order wins, so "\n" goes before "\r" and "\r" before "\r\n".
    // Lines without an ending are not counted, and a file with none keeps the default.
    if (n > most) {
      most = n;
      usual = ending;
    }
  }
  return usual;
}

int PanelDocument::add_gauge(int section_line, const std::string& module_and_gauge, const GaugePlace& place,
                             const std::optional<std::string>& parameters) {
  const std::string& header = line(section_line);
  if (!section_name(header)) throw RunError("line " + std::to_string(section_line) + " of the panel file is no section");
  // Both sides of the '!' must have text, and a comma is refused because it would end the name
  // field and shift the numbers after it.
  const std::size_t bang = module_and_gauge.find('!');
  if (bang == std::string::npos || bang == 0 || bang + 1 == module_and_gauge.size() ||
      module_and_gauge.find_first_of(",;\r\n") != std::string::npos || module_and_gauge.find("//") != std::string::npos)
    throw RunError("expected Module!Gauge name, got " + quote_word(module_and_gauge));
  if (parameters) check_parameters(*parameters);
  check_place(place);

  // The section's lines, its last gauge line, its highest gauge number and
  // the way its gauge lines are written.
  std::size_t end = static_cast<std::size_t>(section_line);  // index after the section's last line
  while (end < lines_.size() && !section_name(lines_[end].text)) ++end;
  std::size_t after = static_cast<std::size_t>(section_line);  // insert before this index
  // With no gauge in the section this stays -1, so the first key gets number 0 and is written
  // "gauge00".
  int highest = -1;
  std::string key_word = "gauge", separator = " ", assign = "=";
  std::size_t digits = 2;
  for (std::size_t i = static_cast<std::size_t>(section_line); i < end; ++i) {
    const std::string& t = lines_[i].text;
    const std::size_t equals = t.find('=');
    if (equals == std::string::npos || equals > comment_start(t)) continue;
    const std::string_view key = trim(std::string_view(t).substr(0, equals));
    const auto number = gauge_number(key);
    if (!number) continue;
    highest = std::max(highest, *number);
    // Each gauge line overwrites the position and the style, so the last one decides both, while
    // the number comes from the highest anywhere in the section.
    after = i + 1;
    // The key is the five letters of the word, in the case the line has them, and then digits:
    // "Gauge07" gives "Gauge" and a width of 2.
    key_word = std::string(key.substr(0, 5));
    digits = key.size() - 5;
    const GaugeFields g = fields_of_gauge_line(static_cast<int>(i + 1));
    separator = g.separator;
    // What stands between the key and the value, such as " = ". An indent before the key is
    // skipped and not carried over to the new line.
    assign = g.head.substr(t.find_first_not_of(" \t") + key.size());
  }
  if (highest < 0) {
    // No gauge yet: after the section's last line that is not blank.
    after = end;
    while (after > static_cast<std::size_t>(section_line) && trim(lines_[after - 1].text).empty()) --after;
  }
  std::string key = std::to_string(highest + 1);
  // After 07 comes "08"; after 99 comes "100", as the width is only a minimum.
  if (key.size() < digits) key.insert(0, digits - key.size(), '0');

  const std::string head = key_word + key + assign;
  // The line goes in with its head alone, which is enough for write_gauge_line to accept it as a
  // gauge line.
  Line added{head, usual_ending()};
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after), added);
  const int n = static_cast<int>(after + 1);
  // The line before, when it was the file's last without an ending, gets
  // one, and the new last line goes without.
  if (n >= 2 && lines_[static_cast<std::size_t>(n - 2)].ending.empty()) {
    // A line before the new one can lack an ending only if it was the file's last, so the new line
    // is now at the back and is the one cleared.
    lines_[static_cast<std::size_t>(n - 2)].ending = added.ending;
    lines_.back().ending.clear();
  }
  GaugeFields g;
  g.head = head;
  g.separator = separator;
  g.fields = {{"", module_and_gauge, ""}, {separator, std::to_string(place.x), ""}, {separator, std::to_string(place.y), ""}};
  write_gauge_line(n, g);
  // x and y are written already, so this changes the line only when a width or a height is given.
  // The parameters follow after it, since their position depends on those fields.
  place_gauge(n, place);
  if (parameters) set_parameters(n, parameters);
  return n;
}

// ---------------------------------------------------------------------------
// Windows.

std::size_t PanelDocument::section_end(std::size_t header) const {
  // The last section ends at lines_.size(), so the result is also a valid place to insert.
  std::size_t end = header + 1;
  while (end < lines_.size() && !section_name(lines_[end].text)) ++end;
  return end;
}

std::size_t PanelDocument::find_section(std::string_view name) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto found = section_name(lines_[i].text);
    // The first section of that name counts if there are several.
    if (found && lower(*found) == lower(name)) return i;
  }
  return std::string::npos;
}

std::size_t PanelDocument::title_line(std::size_t titles_header, int number) const {
  for (std::size_t i = titles_header + 1; i < section_end(titles_header); ++i) {
    const auto key = key_of(lines_[i].text);
    // Numbers are compared, not text, so "Window 01" and "window01" both stand for window 1. A key
    // without a number gives nullopt, which equals no number.
    if (key && number_after(*key, "window") == number) return i;
  }
  return std::string::npos;
}

std::string PanelDocument::encoded_title(const std::string& title) const {
  check_value("a window title", title);
  if (!valid_utf8(title)) throw RunError("a window title is given in UTF-8: " + quote_word(title));
  // The whole file decides. Plain ASCII is valid UTF-8, so a file of ASCII alone takes the title
  // in UTF-8.
  if (valid_utf8(text())) return title;
  const auto latin1 = utf8_to_windows_latin1(title);
  if (!latin1)
    throw RunError("the panel file is written in Windows Latin-1, which cannot hold the title " + quote_word(title));
  return *latin1;
}

void PanelDocument::insert_line(std::size_t index, std::string text) {
  // Asked before the insert, so that the new line does not count itself. An index of lines_.size()
  // appends.
  const std::string ending = usual_ending();
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), Line{std::move(text), ending});
  if (index > 0 && lines_[index - 1].ending.empty()) {
    lines_[index - 1].ending = ending;
    lines_.back().ending.clear();
  }
}

std::vector<std::pair<std::string, std::string>> PanelDocument::section_keys(int section_line) const {
  line(section_line);
  const std::size_t header = static_cast<std::size_t>(section_line - 1);
  if (!section_name(lines_[header].text))
    throw RunError("line " + std::to_string(section_line) + " of the panel file is no section");
  std::vector<std::pair<std::string, std::string>> keys;
  for (std::size_t i = header + 1; i < section_end(header); ++i) {
    const std::string& text = lines_[i].text;
    const auto key = key_of(text);
    if (!key || gauge_number(*key)) continue;
    // Keeps the first of a repeated key, the same one set_section_key changes.
    if (std::any_of(keys.begin(), keys.end(), [&](const auto& k) { return k.first == *key; })) continue;
    const std::size_t equals = text.find('=');
    // The comment is cut off before the value is taken; key_of has made sure that the '=' comes
    // before it.
    const std::string_view value = std::string_view(text).substr(0, comment_start(text)).substr(equals + 1);
    keys.emplace_back(*key, std::string(trim(value)));
  }
  return keys;
}

void PanelDocument::set_section_key(int section_line, std::string_view key, const std::optional<std::string>& value) {
  line(section_line);
  const std::size_t header = static_cast<std::size_t>(section_line - 1);
  if (!section_name(lines_[header].text))
    throw RunError("line " + std::to_string(section_line) + " of the panel file is no section");
  const std::string name = lower(trim(key));
  // These characters would end the key, start a comment or make the line a header. Gauge keys are
  // refused because gauge lines have edits of their own.
  if (name.empty() || name.find_first_of("=[];/ \t\r\n") != std::string::npos || number_after(name, "gauge"))
    throw RunError("no window key " + quote_word(key));
  if (value) check_value("a window key's value", *value);
  const std::size_t end = section_end(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    // Both sides are in lower case, and a line without a key never matches.
    if (key_of(lines_[i].text) != name) continue;
    if (!value) {
      const bool last_without_ending = lines_[i].ending.empty();
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
      if (last_without_ending && i == lines_.size() && !lines_.empty()) lines_.back().ending.clear();
    } else {
      lines_[i].text = with_value(lines_[i].text, *value);
    }
    // Only the first line with the key is changed or taken out.
    return;
  }
  if (!value) return;
  // Before the section's first gauge line, else after its last line that
  // is not blank.
  std::size_t at = header + 1;
  const auto is_gauge_line = [&](std::size_t i) {
    const auto k = key_of(lines_[i].text);
    return k && gauge_number(*k);
  };
  while (at < end && !is_gauge_line(at)) ++at;
  if (at == end) {
    while (at > header + 1 && trim(lines_[at - 1].text).empty()) --at;
  }
  // A new key keeps the caller's letter case and is written without blanks around the '='.
  insert_line(at, std::string(trim(key)) + "=" + *value);
}

void PanelDocument::set_window_title(int section_line, const std::string& title) {
  // A line that is no header gives an empty name and so no number; it fails the same way as a
  // section that is not a numbered window.
  const auto number = number_after(section_name(line(section_line)).value_or(""), "window");
  if (!number) throw RunError("line " + std::to_string(section_line) + " of the panel file is no window section");
  const std::size_t titles = find_section("window titles");
  const std::size_t at = titles == std::string::npos ? titles : title_line(titles, *number);
  if (at == std::string::npos)
    throw RunError("the panel file's [Window Titles] list does not name window " + std::to_string(*number));
  lines_[at].text = with_value(lines_[at].text, encoded_title(title));
}

int PanelDocument::add_window(const std::string& title, const std::vector<std::pair<std::string, std::string>>& keys) {
  // The keys are checked in full before anything is inserted, as the lines are added one at a time
  // further down.
  for (const auto& [key, value] : keys) {
    const std::string name = lower(trim(key));
    if (name.empty() || name.find_first_of("=[];/ \t\r\n") != std::string::npos)
      throw RunError("no window key " + quote_word(key));
    check_value("a window key's value", value);
  }
  const std::size_t titles = find_section("window titles");
  // Without a list there is no line for the title, so it is neither encoded nor checked.
  const std::string encoded = titles == std::string::npos ? std::string() : encoded_title(title);
  // The number: the list's first gap, where the simulator makes the next
  // window; without a list, after every window section.
  std::map<int, std::size_t> sections;  // number -> header index
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (const auto name = section_name(lines_[i].text))
      if (const auto n = number_after(*name, "window")) sections.emplace(*n, i);
  }
  int number = 0;
  if (titles != std::string::npos) {
    while (title_line(titles, number) != std::string::npos) ++number;
    if (sections.count(number))
      throw RunError("[Window" + std::string(number < 10 ? "0" : "") + std::to_string(number) +
                     "] has no title in the list; a new window would take its number");
  } else if (!sections.empty()) {
    // The map is sorted, so its last entry has the highest number: sections 0 and 3 give 4.
    number = sections.rbegin()->first + 1;
  }
  if (number > 9999) throw RunError("the panel file has no window number left");
  const std::string digits = (number < 10 ? "0" : "") + std::to_string(number);

  if (titles != std::string::npos) {
    // After the list's last line that is not blank, in its style.
    std::size_t at = section_end(titles);
    while (at > titles + 1 && trim(lines_[at - 1].text).empty()) --at;
    std::string key = "Window" + digits + "=";
    if (number > 0) {
      // This line exists, because `number` is the list's first gap and each number below it has a
      // title.
      const std::size_t previous = title_line(titles, number - 1);
      const std::string& t = lines_[previous].text;
      // Copies the previous key's spelling up to the '=': "Window 01=" gives "Window 02=". The key
      // is built before the insert, which may invalidate the reference `t`.
      key = renumbered(t.substr(0, t.find('=') + 1), 0, number);
    }
    insert_line(at, key + encoded);
  }
  // A blank line sets the new section apart, unless the file already ends with one.
  if (!lines_.empty() && !trim(lines_.back().text).empty()) insert_line(lines_.size(), "");
  insert_line(lines_.size(), "[Window" + digits + "]");
  // The header has just been appended, so the line count is its number. The title had to go in
  // before, as it moves the lines below it.
  const int header = static_cast<int>(lines_.size());
  for (const auto& [key, value] : keys) insert_line(lines_.size(), std::string(trim(key)) + "=" + value);
  // insert_line hands a missing last ending on to each line it appends; this makes the file end
  // with a line ending in either case.
  lines_.back().ending = usual_ending();
  return header;
}

void PanelDocument::remove_window(int section_line) {
  const auto number = number_after(section_name(line(section_line)).value_or(""), "window");
  if (!number) throw RunError("line " + std::to_string(section_line) + " of the panel file is no window section");
  const std::size_t header = static_cast<std::size_t>(section_line - 1);
  const std::size_t titles = find_section("window titles");
  std::vector<Line> kept(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(header));
  kept.insert(kept.end(), lines_.begin() + static_cast<std::ptrdiff_t>(section_end(header)), lines_.end());
  // Whether the file's last line had no ending, taken before the lines are replaced so that the
  // file can end the same way afterwards.
  const bool ended = lines_.back().ending.empty();
  lines_ = std::move(kept);
  if (ended && !lines_.empty()) lines_.back().ending.clear();
  if (titles == std::string::npos) return;
  // The list closes up: its title goes, the later windows move down one.
  const std::size_t list = find_section("window titles");
  const std::size_t at = title_line(list, *number);
  if (at != std::string::npos) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(at));
  // Headers and titles have to move together, or a title would name another window. With window 1
  // removed, [Window02] becomes [Window01] and the title key "Window02=" becomes "Window01=".
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    std::string& t = lines_[i].text;
    if (const auto name = section_name(t)) {
      const auto n = number_after(*name, "window");
      if (n && *n > *number) t = renumbered(t, t.find('['), *n - 1);
    } else if (i > list && i < section_end(list)) {
      const auto key = key_of(t);
      const auto n = key ? number_after(*key, "window") : std::nullopt;
      if (n && *n > *number) t = renumbered(t, 0, *n - 1);
    }
  }
}

}  // namespace bench
