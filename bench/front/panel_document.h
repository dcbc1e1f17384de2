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
#include <utility>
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

  // The keys of the section whose header is on line `section_line` and
  // their values (trimmed, without comments), gauge lines left out, in
  // file order; the first of a repeated key counts.  Keys in lower case.
  std::vector<std::pair<std::string, std::string>> section_keys(int section_line) const;

  // A key of the section whose header is on line `section_line` (ident,
  // size_mm, position, visible ...) given a value: in place where the
  // section has the key, else on a new line before its gauge lines;
  // nullopt takes the key's line out.
  void set_section_key(int section_line, std::string_view key, const std::optional<std::string>& value);
  // The title the [Window Titles] list gives the window, written in the
  // file's own encoding (UTF-8, or Windows Latin-1 for a file that is not
  // UTF-8).
  void set_window_title(int section_line, const std::string& title);
  // A new window section at the end of the file with these keys, under
  // the number the simulator makes a window for (the list's next one, with
  // its title, where the file has a list); returns its header's line.
  int add_window(const std::string& title, const std::vector<std::pair<std::string, std::string>>& keys);
  // Takes a window section out, with its title; the windows listed after
  // it are numbered down, so that the simulator still makes them.
  void remove_window(int section_line);

 private:
  struct Line {
    std::string text;
    std::string ending;  // "\r\n", "\n", "\r", or "" for a last line without one
  };
  struct GaugeFields;
  // Line `n`, or RunError when it is no gauge line.
  const Line& gauge_line(int n) const;
  GaugeFields fields_of_gauge_line(int n) const;
  void write_gauge_line(int n, const GaugeFields& fields);
  // The file's own line ending: the one most of its lines end with.
  std::string usual_ending() const;
  // Index of the line after the section whose header is at index `header`.
  std::size_t section_end(std::size_t header) const;
  // The header index of the section named so (any case), or npos.
  std::size_t find_section(std::string_view name) const;
  // A title in the file's encoding, or RunError.
  std::string encoded_title(const std::string& title) const;
  // The [Window Titles] line of window `number`, or npos.
  std::size_t title_line(std::size_t titles_header, int number) const;
  // Inserts a line at `index` with the file's ending, the line before it
  // given an ending where it was the last without one.
  void insert_line(std::size_t index, std::string text);

  std::string byte_order_mark_;
  std::vector<Line> lines_;
};

}  // namespace bench
