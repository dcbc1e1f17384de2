/*
 * Builds the gauge reference by joining what running each gauge shows with what its notes say. For
 * each module it checks the notes against the published names, gathers each gauge's facts, saves
 * its pictures, and passes one Section to both the HTML and the Markdown writer. A module's
 * Markdown file is written when its gauges are done, while the single HTML page is held in memory
 * and written last. An error on the way therefore leaves the files already written but no new
 * index.html.
 */
#include "bench/output/catalogue.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/base/run_error.h"
#include "bench/output/gauge_facts.h"
#include "bench/output/reference_notes.h"
#include "framework/sim_names.h"

namespace bench {

namespace {

namespace fs = std::filesystem;

// Escaping the double quote as well lets the result stand inside the double-quoted attributes
// below. Other bytes pass unchanged, so UTF-8 text survives.
std::string html(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Markdown table cells: no line breaks, no bars.
std::string cell(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // The backslash keeps the bar as text, where a bare one would start a new column.
    if (c == '|') out += "\\|";
    else if (c == '\n') out += ' ';
    else out += c;
  }
  return out;
}

// Pads but never cuts: 7 gives 07, 12 gives 12 and 100 gives 100.
std::string two_digits(std::size_t i) { return (i < 10 ? "0" : "") + std::to_string(i); }

std::string event_name(std::uint32_t number) {
  // An event without a known name is still listed, by its number.
  const sim::KeyEventInfo* e = sim::find_key_event(number);
  return e ? std::string(e->name) : "key event " + std::to_string(number);
}

// What a click on the area does, in words.
std::string action(const GaugeArea& a) {
  std::string what;
  // A non-zero key_event is one the host sends itself, and gauge_facts collects no events for such
  // an area. Only areas with 0 are described by what was seen when they were clicked.
  if (a.key_event != 0) {
    what = "sends " + event_name(a.key_event);
  } else if (a.events.empty()) {
    what = "changes the gauge's own state (no key event)";
  } else {
    what = "the gauge sends";
    // The first name follows a space and the others a comma, as in "the gauge sends A, B".
    for (std::size_t i = 0; i < a.events.size(); ++i) what += (i ? ", " : " ") + event_name(a.events[i]);
  }
  if (a.repeats) what += "; repeats while held";
  if (a.drags) what += "; follows a drag";
  return what;
}

// Help id 0 means no tooltip and leaves the cell empty. Any other id must have a text: a gap in
// the notes stops the whole run instead of leaving a blank for the reader to puzzle over.
std::string tooltip(const ModuleNotes& notes, std::uint32_t help, const std::string& gauge) {
  if (help == 0) return "";
  const auto found = notes.help.find(help);
  if (found == notes.help.end())
    throw RunError(notes.module + "!" + gauge + ": help id " + std::to_string(help) + " has no text in its notes");
  return found->second;
}

// All that the two writers need for one gauge. The note is borrowed from the module's notes and
// must outlive the section. The picture paths run parallel to facts.pictures, so entry i of one
// belongs to entry i of the other.
struct Section {
  GaugeFacts facts;
  const GaugeNote* note;
  std::string id;                     // the page's anchor
  std::vector<std::string> pictures;  // relative to out_dir
};

// Text from the notes and the gauge's records goes through html, while numbers and the id go out
// as they are. The id must match the link written in the contents.
void write_html_section(std::ostream& o, const Section& s, const ModuleNotes& notes) {
  const GaugeFacts& f = s.facts;
  o << "<section class=\"gauge\" id=\"" << s.id << "\">\n<h3>" << html(f.module + "!" + f.name) << "</h3>\n";
  o << "<p>" << html(s.note->summary) << "</p>\n";
  o << "<p class=\"facts\">Module " << html(f.module) << "; default size " << f.width_mm << " &times; " << f.height_mm
    << " mm (" << f.width << " &times; " << f.height << " gauge pixels).</p>\n<div class=\"pictures\">\n";
  for (std::size_t i = 0; i < s.pictures.size(); ++i)
    o << "<figure><img src=\"" << html(s.pictures[i]) << "\" alt=\"" << html(f.name + ", " + f.pictures[i].caption)
      << "\"><figcaption>" << html(f.pictures[i].caption) << "</figcaption></figure>\n";
  o << "</div>\n<h4>Parameters string</h4>\n";
  if (s.note->parameters.empty()) {
    o << "<p>Reads none.</p>\n";
  } else {
    o << "<table><tr><th>Option</th><th>Example</th><th>Effect</th></tr>\n";
    for (const ParameterNote& n : s.note->parameters)
      o << "<tr><td>" << html(n.option) << "</td><td><code>" << html(n.example) << "</code></td><td>" << html(n.effect)
        << "</td></tr>\n";
    o << "</table>\n";
  }
  o << "<h4>Clickable areas</h4>\n";
  if (f.areas.empty()) {
    o << "<p>None.</p>\n";
  } else {
    o << "<table><tr><th>Box (x, y, w &times; h)</th><th>Click</th><th>Cursor</th><th>Tooltip</th></tr>\n";
    // The order is kept because the events shown for an area may depend on the clicks before it.
    for (const GaugeArea& a : f.areas)
      o << "<tr><td>" << a.x << ", " << a.y << ", " << a.w << " &times; " << a.h << "</td><td>" << html(action(a))
        << "</td><td>" << html(cursor_name(a.cursor)) << "</td><td>" << html(tooltip(notes, a.help, f.name))
        << "</td></tr>\n";
    o << "</table>\n";
  }
  o << "<h4>Variables read</h4>\n<ul class=\"variables\">\n";
  for (const std::uint32_t token : f.variables) {
    const sim::VariableInfo* v = sim::find_variable(token);
    // Only the name and meaning are escaped, so that the code tags round the name stay markup. A
    // token without a known name is shown by its number.
    o << "<li>" << (v ? "<code>" + html(v->name) + "</code> (" + std::to_string(token) + "): " + html(v->meaning)
                      : "token " + std::to_string(token))
      << "</li>\n";
  }
  o << "</ul>\n<p><a href=\"#contents\">Back to the contents</a></p>\n</section>\n";
}

// Gives the same facts as the HTML section. Only table cells go through cell, because a bar or
// line break does harm only there; headings and the summary are written as they stand.
void write_markdown_section(std::ostream& o, const Section& s, const ModuleNotes& notes) {
  const GaugeFacts& f = s.facts;
  o << "## " << f.module << "!" << f.name << "\n\n" << s.note->summary << "\n\n";
  o << "Default size " << f.width_mm << " x " << f.height_mm << " mm (" << f.width << " x " << f.height
    << " gauge pixels).\n\n";
  // The paths are relative to out_dir, where the Markdown file itself is put, so they work as
  // links unchanged.
  for (std::size_t i = 0; i < s.pictures.size(); ++i)
    o << "![" << f.name << ", " << f.pictures[i].caption << "](" << s.pictures[i] << ") ";
  // The blank line ends the paragraph of pictures; without it the next heading would run on from
  // the last one.
  if (!s.pictures.empty()) o << "\n\n";
  o << "**Parameters string**";
  if (s.note->parameters.empty()) {
    o << ": reads none.\n\n";
  } else {
    // Markdown needs the blank line before the header row to see a table.
    o << "\n\n| Option | Example | Effect |\n|---|---|---|\n";
    for (const ParameterNote& n : s.note->parameters)
      o << "| " << cell(n.option) << " | `" << cell(n.example) << "` | " << cell(n.effect) << " |\n";
    o << "\n";
  }
  o << "**Clickable areas**";
  if (f.areas.empty()) {
    o << ": none.\n\n";
  } else {
    o << "\n\n| Box (x, y, w x h) | Click | Cursor | Tooltip |\n|---|---|---|---|\n";
    for (const GaugeArea& a : f.areas)
      o << "| " << a.x << ", " << a.y << ", " << a.w << " x " << a.h << " | " << cell(action(a)) << " | "
        << cursor_name(a.cursor) << " | " << cell(tooltip(notes, a.help, f.name)) << " |\n";
    o << "\n";
  }
  o << "**Variables read**:";
  for (std::size_t i = 0; i < f.variables.size(); ++i) {
    const sim::VariableInfo* v = sim::find_variable(f.variables[i]);
    o << (i ? ", " : " ") << (v ? "`" + std::string(v->name) + "`" : "token " + std::to_string(f.variables[i]));
  }
  o << (f.variables.empty() ? " none.\n\n" : ".\n\n");
}

// Goes into the page's style element unescaped. The pieces join into one string without line
// breaks.
constexpr const char* kStyle =
    "body{font-family:sans-serif;max-width:70em;margin:auto;padding:1em;color:#222}"
    "table{border-collapse:collapse;margin:.5em 0}td,th{border:1px solid #bbb;padding:.2em .5em;vertical-align:top}"
    "th{background:#eee}.pictures{display:flex;flex-wrap:wrap;gap:1em}figure{margin:0}"
    "figcaption{font-size:.85em;color:#555}section.gauge{border-top:2px solid #888;margin-top:2em}"
    "ul.variables{columns:2;font-size:.9em}";

}  // namespace

std::vector<std::string> write_catalogue(const std::string& gauges_dir, const std::vector<std::string>& modules,
                                         const std::string& out_dir) {
  std::vector<std::string> written;
  // The contents and the sections grow side by side in streams of their own, because the page
  // opens with the gauge total, known only after the last module.
  std::ostringstream page, contents;
  contents << "<nav id=\"contents\"><h2>Contents</h2>\n";
  std::ostringstream body;
  std::size_t total = 0;
  for (const std::string& module : modules) {
    const ModuleNotes& notes = module_notes(module);
    const std::vector<std::string> names = published_gauges(gauges_dir, module);
    // Catches notes left behind for a gauge that was renamed or removed. The opposite case, a
    // gauge without notes, is caught in the loop below.
    for (const GaugeNote& n : notes.gauges)
      if (std::find(names.begin(), names.end(), n.name) == names.end())
        throw RunError(module + " notes: \"" + n.name + "\" is no gauge the module publishes");
    // Creates out_dir as well, as a parent, which the Markdown files and the page rely on.
    fs::create_directories(fs::path(out_dir) / "pictures" / module);
    std::ostringstream markdown;
    markdown << "# " << module << "\n\nThe gauges of " << module << ".gau in the order the module publishes them. "
             << "Place one with a panel line such as `gauge00=" << module << "!" << names.front()
             << ", X, Y, WIDTH[, HEIGHT[, PARAMETERS]]`.\n\n";
    // The list counts from 0 so that its numbers agree with those in the anchors and picture
    // names.
    contents << "<h3>" << html(module) << "</h3>\n<ol start=\"0\">\n";
    body << "<h2 id=\"" << html(module) << "\">" << html(module) << "</h2>\n";
    for (std::size_t i = 0; i < names.size(); ++i) {
      const GaugeNote* note = notes.gauge(names[i]);
      if (!note) throw RunError(module + "!" + names[i] + ": no notes in docs/reference/" + module + ".json");
      // The last argument asks for pictures. The section's own list of paths starts empty and is
      // filled as the files are saved.
      Section s{gauge_facts(gauges_dir, module, names[i], true), note, module + "-" + two_digits(i), {}};
      for (std::size_t k = 0; k < s.facts.pictures.size(); ++k) {
        // One relative path serves as link and, joined to out_dir, as file name. The second
        // picture of the third gauge ends in 02-1.png.
        const std::string relative = "pictures/" + module + "/" + two_digits(i) + "-" + std::to_string(k) + ".png";
        s.facts.pictures[k].image.write_png((fs::path(out_dir) / relative).string());
        written.push_back((fs::path(out_dir) / relative).string());
        s.pictures.push_back(relative);
      }
      contents << "<li><a href=\"#" << s.id << "\">" << html(names[i]) << "</a></li>\n";
      // Both writers come after the picture loop, since they walk the paths it has filled in.
      write_html_section(body, s, notes);
      write_markdown_section(markdown, s, notes);
      ++total;
    }
    contents << "</ol>\n";
    const fs::path md = fs::path(out_dir) / (module + ".md");
    std::ofstream(md) << markdown.str();
    written.push_back(md.string());
  }
  contents << "</nav>\n";
  page << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Gauge reference</title>\n<style>"
       << kStyle << "</style>\n</head>\n<body>\n<h1>Gauge reference</h1>\n<p>" << total
       << " gauges. Each is placed in a panel file by the name shown in its heading; the default size is what the "
          "gauge takes when the placement gives only its position. Pictures are drawn by the bench from the modules "
          "themselves. A clickable area's key event is the one the simulator sends for it; where the gauge's own "
          "routine answers the click, the events listed are those it sent when its areas were clicked in the order "
          "shown on a fresh bench, two panel updates after each.</p>\n"
       << contents.str() << body.str() << "</body>\n</html>\n";
  const fs::path index = fs::path(out_dir) / "index.html";
  std::ofstream out(index);
  out << page.str();
  // This also catches a file that could not be opened, as such a stream is already in a failed
  // state.
  if (!out) throw RunError(index.string() + ": cannot write");
  written.push_back(index.string());
  return written;
}

}  // namespace bench
