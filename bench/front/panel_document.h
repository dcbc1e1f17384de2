// A panel file as its designer wrote it, for editing: its lines with their
// own endings, comments and spacing.  An edit changes only the lines it
// must, in place, in the style of the lines around it, and a document that
// no edit touched gives back its bytes unchanged.
//
// Lines are numbered as the panel reader numbers them (bench/front/panel.h),
// so that a gauge is named by the line the reader gave it; after an edit
// the document is read again for the new numbers.  Every edit checks what
// it is given first and throws RunError, the document unchanged, for what
// it cannot do.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// Where a gauge line places its gauge: x, y, then a width and a height
// when the line gives them (absent: the default size, the proportions).
struct GaugePlace {
  int x = 0, y = 0;
  std::optional<int> width, height;
  bool operator==(const GaugePlace&) const = default;
};

class PanelDocument {
 public:
  explicit PanelDocument(std::string bytes);

  // The file as it would be saved.
  std::string text() const;
  std::size_t line_count() const { return lines_.size(); }
  // The text of line `n` (from 1) without its ending.
  const std::string& line(int n) const;

  // The gauge line `n`: its gauge placed again, or given another
  // parameters string (nullopt: none).  The rest of the line, its key,
  // comment and spacing, stays as written.
  void place_gauge(int n, const GaugePlace& place);
  void set_parameters(int n, const std::optional<std::string>& parameters);
  // Takes gauge line `n` out of the file.
  void remove_gauge(int n);
  // A new gauge line in the section of the window or virtual cockpit whose
  // header is on line `section_line`, after its last gauge line, under the
  // section's next free gaugeNN key; returns the new line's number.
  int add_gauge(int section_line, const std::string& module_and_gauge, const GaugePlace& place,
                const std::optional<std::string>& parameters);

 private:
  struct Line {
    std::string text;
    std::string ending;  // "\r\n", "\n", "\r", or "" for a last line without one
  };
  struct GaugeFields;
  Line& gauge_line(int n);
  GaugeFields fields_of_gauge_line(int n) const;
  void write_gauge_line(int n, const GaugeFields& fields);
  // The file's own line ending: the one most of its lines end with.
  std::string usual_ending() const;

  std::string byte_order_mark_;
  std::vector<Line> lines_;
};

}  // namespace bench
