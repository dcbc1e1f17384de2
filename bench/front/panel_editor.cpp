/*
 * Keeps a panel file as a history of whole documents and lets a change through only for a caller
 * that names the current revision. Each edit runs on a copy, which is parsed again and becomes the
 * current document only if it still reads as a panel and brings no new warnings. Callers name
 * windows and gauges by line numbers, looked up in the configuration parsed from the current text,
 * so document and configuration must change together. Undo and redo move through the history, and
 * the file on disk changes only on save.
 */
#include "bench/front/panel_editor.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "bench/base/file_names.h"
#include "bench/base/text.h"

namespace bench {

namespace {

namespace fs = std::filesystem;

// A warning without its "file:line: " start, which edits move about.
std::string warning_message(const std::string& warning) {
  // "panel.cfg:12: no such key" gives "no such key"; a warning without ": " is used whole.
  std::size_t colon = warning.find(": ");
  return colon == std::string::npos ? warning : warning.substr(colon + 2);
}

std::map<std::string, int> warning_counts(const PanelConfig& config) {
  std::map<std::string, int> counts;
  // Counted rather than just collected, so that one more warning with the same words is noticed.
  for (const std::string& w : config.warnings) ++counts[warning_message(w)];
  return counts;
}

void check_place(const GaugePlace& p) {
  const auto within = [](int v, int low) { return v >= low && v <= PanelEditor::kLargest; };
  // A position may be negative, a size may not; both share the upper limit.
  if (!within(p.x, -PanelEditor::kLargest) || !within(p.y, -PanelEditor::kLargest))
    throw RunError("a gauge is placed from " + std::to_string(-PanelEditor::kLargest) + " to " +
                   std::to_string(PanelEditor::kLargest));
  if ((p.width && !within(*p.width, 0)) || (p.height && !within(*p.height, 0)))
    throw RunError("a gauge's size is from 0 to " + std::to_string(PanelEditor::kLargest));
}

}  // namespace

PanelEditor::PanelEditor(std::string path, GaugeCheck gauge_exists)
    : path_(std::move(path)), gauge_exists_(std::move(gauge_exists)) {
  // The history starts with the file as read. The configuration is parsed from the document's own
  // text, so the line numbers of the two agree.
  history_.emplace_back(read_text_file(path_));
  config_ = parse_panel(history_.back().text(), path_);
}

// A line number means something only for the revision it was seen at, since an added or removed
// line moves those below it.
void PanelEditor::check_seen(std::uint64_t seen) const {
  if (seen != revision_)
    throw StaleRevision("the panel has changed since revision " + std::to_string(seen) + " (it is at revision " +
                        std::to_string(revision_) + "): look at the panel as it is now and make the change again");
}

// Nothing of the editor's state changes until all checks have passed, so an exception from the
// change or from the parser leaves document, configuration and history as they were.
std::uint64_t PanelEditor::edit(std::uint64_t seen, const std::function<void(PanelDocument&)>& change) {
  check_seen(seen);
  PanelDocument edited = document();
  change(edited);
  const std::string text = edited.text();
  // A change that alters no text is no step: the revision stays and undone steps can still be
  // redone.
  if (text == document().text()) return revision_;
  PanelConfig config;
  try {
    config = parse_panel(text, path_);
  } catch (const ParseError& e) {
    throw RunError(std::string("the change would leave no panel file: ") + e.what());
  }
  // The designer's own warnings stay; an edit adds none.
  const auto before = warning_counts(config_);
  for (const auto& [message, n] : warning_counts(config)) {
    const auto had = before.find(message);
    // Two warnings with the same message before and two after are fine; a third, or a message not
    // seen before, refuses the edit.
    if (had == before.end() || had->second < n) throw RunError("the change is refused: " + message);
  }
  // Drops the steps that were undone. At position 1 of four documents, numbers 2 and 3 go and the
  // new one becomes number 2.
  history_.erase(history_.begin() + static_cast<std::ptrdiff_t>(at_ + 1), history_.end());
  history_.push_back(std::move(edited));
  ++at_;
  config_ = std::move(config);
  return ++revision_;
}

const PanelWindowConfig& PanelEditor::window_at(int section_line) const {
  for (const auto* list : {&config_.windows, &config_.vcockpits}) {
    for (const PanelWindowConfig& w : *list)
      if (w.line == section_line) return w;
  }
  throw RunError("no panel window has its section on line " + std::to_string(section_line));
}

namespace {

// Looks in the parsed configuration, so a line the parser did not take as a window's or virtual
// cockpit's gauge is refused here.
const PanelGaugeLine& gauge_at(const PanelConfig& config, int line) {
  for (const auto* list : {&config.windows, &config.vcockpits}) {
    for (const PanelWindowConfig& w : *list)
      for (const PanelGaugeLine& g : w.gauges)
        if (g.line == line) return g;
  }
  throw RunError("no gauge of the panel is on line " + std::to_string(line));
}

}  // namespace

std::uint64_t PanelEditor::place_gauge(std::uint64_t seen, int line, const GaugePlace& place) {
  // edit() checks this again, but without the check here a stale line number would be reported as
  // a missing gauge, or looked up on the wrong line.
  check_seen(seen);
  gauge_at(config_, line);
  check_place(place);
  return edit(seen, [&](PanelDocument& d) { d.place_gauge(line, place); });
}

std::uint64_t PanelEditor::set_parameters(std::uint64_t seen, int line, const std::optional<std::string>& parameters) {
  check_seen(seen);
  gauge_at(config_, line);
  return edit(seen, [&](PanelDocument& d) { d.set_parameters(line, parameters); });
}

std::uint64_t PanelEditor::remove_gauge(std::uint64_t seen, int line) {
  check_seen(seen);
  gauge_at(config_, line);
  return edit(seen, [&](PanelDocument& d) { d.remove_gauge(line); });
}

std::uint64_t PanelEditor::add_gauge(std::uint64_t seen, int section_line, const std::string& module_and_gauge,
                                     const GaugePlace& place, const std::optional<std::string>& parameters) {
  check_seen(seen);
  window_at(section_line);
  check_place(place);
  // Asked only for a gauge being added; the other edits do not ask about those already in the
  // panel.
  if (!gauge_exists_(module_and_gauge)) throw RunError("there is no gauge " + quote_word(module_and_gauge));
  return edit(seen, [&](PanelDocument& d) { d.add_gauge(section_line, module_and_gauge, place, parameters); });
}

std::uint64_t PanelEditor::set_window_key(std::uint64_t seen, int section_line, const std::string& key,
                                          const std::optional<std::string>& value) {
  check_seen(seen);
  const PanelWindowConfig& window = window_at(section_line);
  if (value && same_name(trim(key), "ident") && !window.vcockpit) {
    const auto named = panel_window_name(*value);
    const auto number = parse_integer(*value);
    // An ident may be given by name or as a number, and both are compared as numbers. A value that
    // is neither matches no window and goes on to the checks in edit().
    const std::optional<long long> ident = named ? std::optional<long long>(*named) : number;
    for (const PanelWindowConfig& w : config_.windows) {
      // The window's own line is left out, so giving it the ident it already has is no conflict.
      if (ident && w.line != section_line && w.ident == *ident)
        throw RunError("window ident " + std::to_string(*ident) + " is [" + w.section + "]'s");
    }
  }
  return edit(seen, [&](PanelDocument& d) { d.set_section_key(section_line, key, value); });
}

std::uint64_t PanelEditor::set_window_title(std::uint64_t seen, int section_line, const std::string& title) {
  check_seen(seen);
  window_at(section_line);
  return edit(seen, [&](PanelDocument& d) { d.set_window_title(section_line, title); });
}

std::uint64_t PanelEditor::add_window(std::uint64_t seen, const std::string& title,
                                      const std::vector<std::pair<std::string, std::string>>& keys) {
  // There is no line to look up first, so the revision check in edit() is enough.
  return edit(seen, [&](PanelDocument& d) { d.add_window(title, keys); });
}

std::uint64_t PanelEditor::remove_window(std::uint64_t seen, int section_line) {
  check_seen(seen);
  window_at(section_line);
  return edit(seen, [&](PanelDocument& d) { d.remove_window(section_line); });
}

std::uint64_t PanelEditor::undo(std::uint64_t seen) {
  check_seen(seen);
  if (!can_undo()) throw RunError("there is nothing to undo");
  --at_;
  config_ = parse_panel(document().text(), path_);
  // The revision goes up, not back: undoing at revision 3 gives 4, so line numbers seen at 3 are
  // refused afterwards.
  return ++revision_;
}

std::uint64_t PanelEditor::redo(std::uint64_t seen) {
  check_seen(seen);
  if (!can_redo()) throw RunError("there is nothing to redo");
  ++at_;
  config_ = parse_panel(document().text(), path_);
  return ++revision_;
}

std::string PanelEditor::save(std::uint64_t seen, const std::string& name) {
  check_seen(seen);
  const fs::path panel(path_);
  if (!name.empty() && (name.find_first_of("/\\") != std::string::npos || leads_outside(name) || name == "." ||
                        name.find('\0') != std::string::npos))
    throw RunError("a panel is saved beside the one the session loaded, under a file name: " + quote_word(name) +
                   " is refused");
  // An empty name saves over the loaded file. Saving under another name leaves path_ as it is, so
  // a later save without a name still goes to the loaded file.
  const fs::path target = name.empty() ? panel : panel.parent_path() / name;
  std::error_code ec;
  if (fs::is_directory(target, ec)) throw RunError(target.string() + " is a folder");
  // The file there before, once a session.
  if (fs::exists(target, ec) && !backed_up_.count(target.string())) {
    fs::copy_file(target, fs::path(target.string() + ".bak"), fs::copy_options::overwrite_existing, ec);
    if (ec) throw RunError("cannot keep " + target.string() + " as " + target.string() + ".bak: " + ec.message());
    backed_up_.insert(target.string());
  }
  // The text goes to ".panel.cfg.saving" beside "panel.cfg" first, so a failed write leaves the
  // target as it was.
  const fs::path temporary =
      target.parent_path() / ("." + target.filename().string() + ".saving");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    const std::string text = document().text();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushed before the test, so that an error in writing out the buffer is seen there. The
    // stream closes at the end of the block, before the rename.
    out.flush();
    if (!out) {
      fs::remove(temporary, ec);
      throw RunError("cannot write " + temporary.string());
    }
  }
  fs::rename(temporary, target, ec);
  if (ec) {
    // A separate code for the clean-up, so that `ec` still holds the rename's error for the
    // message.
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw RunError("cannot write " + target.string() + ": " + ec.message());
  }
  return target.string();
}

}  // namespace bench
