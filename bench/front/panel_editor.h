// The panel a live session edits: the one copy of the panel file every page
// edits, with a revision number, an undo history, and saving.
//
// A page sends each edit with the revision it last saw; an edit or a save
// from a page that has not seen the latest revision is refused
// (StaleRevision), never merged.  Every edit is checked whole before it
// counts: what it cannot do is a RunError and the panel stays as it was.
// Each edit, undo and redo makes a new revision.
//
// Saving writes the panel file the session loaded, or a file of another
// name in its folder, and nothing else: the file there before is kept once
// a session as NAME.bak, and the new one is written to a temporary file in
// the folder and renamed over the old, so that a crash mid-save leaves one
// whole file or the other.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bench/base/run_error.h"
#include "bench/front/panel.h"
#include "bench/front/panel_document.h"

namespace bench {

struct StaleRevision : RunError {
  using RunError::RunError;
};

class PanelEditor {
 public:
  // Whether a Module!Gauge name names a gauge the session can place.
  using GaugeCheck = std::function<bool(const std::string& module_and_gauge)>;
  // Reads the panel file; ParseError for one that is no panel file.
  PanelEditor(std::string path, GaugeCheck gauge_exists);

  const std::string& path() const { return path_; }
  std::uint64_t revision() const { return revision_; }
  const PanelDocument& document() const { return history_[at_]; }
  // The panel as the reader reads the current document.
  const PanelConfig& config() const { return config_; }
  bool can_undo() const { return at_ > 0; }
  bool can_redo() const { return at_ + 1 < history_.size(); }

  // Edits; each returns the new revision.  Gauges are named by their line,
  // windows by their section's header line, as config() gives them.
  std::uint64_t place_gauge(std::uint64_t seen, int line, const GaugePlace& place);
  std::uint64_t set_parameters(std::uint64_t seen, int line, const std::optional<std::string>& parameters);
  std::uint64_t remove_gauge(std::uint64_t seen, int line);
  std::uint64_t add_gauge(std::uint64_t seen, int section_line, const std::string& module_and_gauge,
                          const GaugePlace& place, const std::optional<std::string>& parameters);
  std::uint64_t set_window_key(std::uint64_t seen, int section_line, const std::string& key,
                               const std::optional<std::string>& value);
  std::uint64_t set_window_title(std::uint64_t seen, int section_line, const std::string& title);
  std::uint64_t add_window(std::uint64_t seen, const std::string& title,
                           const std::vector<std::pair<std::string, std::string>>& keys);
  std::uint64_t remove_window(std::uint64_t seen, int section_line);
  std::uint64_t undo(std::uint64_t seen);
  std::uint64_t redo(std::uint64_t seen);

  // Writes the file (`name`: a file name in the panel file's folder, empty
  // for the panel file itself); returns the path written.
  std::string save(std::uint64_t seen, const std::string& name = {});

  // The largest coordinate or size an edit may give, as the reader reads them.
  static constexpr int kLargest = 100000;

 private:
  void check_seen(std::uint64_t seen) const;
  // Applies `change` to a copy of the document and keeps it when the
  // reader reads it; a no-op change keeps the revision.
  std::uint64_t edit(std::uint64_t seen, const std::function<void(PanelDocument&)>& change);
  const PanelWindowConfig& window_at(int section_line) const;

  std::string path_;
  GaugeCheck gauge_exists_;
  std::vector<PanelDocument> history_;
  std::size_t at_ = 0;
  PanelConfig config_;
  std::uint64_t revision_ = 1;
  std::set<std::string> backed_up_;  // files kept as .bak this session
};

}  // namespace bench
