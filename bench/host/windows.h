// The panel windows of the bench: the ones the panel file declares, which of
// them are open, and which one has the focus.
//
// Gauges open, close and toggle windows through the service table; the
// pilot does it through the menu (the script's "window" command) and
// through the panel-stepping key events, which move the focus: the next
// window of the panel file, the previous one (both wrap around and open the
// window they reach), or back to the first.  The focused window is the last
// one clicked or opened, at first the first open one.
//
// A panel's virtual-cockpit panels are windows too, flagged as such: always
// shown (their gauges run and can be clicked), never opened, closed or
// stepped to, never the focus, not among the visible windows' idents.
//
// Beside the windows the bench keeps what the panel file showed that is not
// a placement: the placeholders standing where a gauge could not be placed,
// and the file's warnings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/base/bitmap_file.h"

namespace bench {

struct PanelWindow {
  int ident;
  bool visible;
  std::string title;
  int width = 0, height = 0;  // as declared (size_mm), one panel unit a pixel; 0 unknown
  std::string vcockpit;       // a virtual-cockpit panel's section name; empty for a window
  std::string texture;        // a virtual-cockpit panel's texture name
  // The background bitmap (drawn to the window's size; see-through where
  // it is pure black) and the colour that fills a window without one
  // (0xRRGGBB).
  std::shared_ptr<const PixelImage> background;
  std::optional<std::uint32_t> background_color;
};

// A gauge the panel names that the bench could not place (its module or
// its name is not there): a labelled box at the place and size its line
// gives, drawn in file order among the placements.
struct Placeholder {
  int window = -1;
  int x = 0, y = 0, width = 0, height = 0;
  std::string gauge;   // Module!Gauge name as the line writes it
  std::string reason;  // why it could not be placed
  int line = 0;
  std::size_t before_placement = 0;  // the number of placements made before it
};

class PanelWindows {
 public:
  // Declares a window, or changes one declared before.
  void add(int ident, bool visible, std::string title = {}, int width = 0, int height = 0);
  void add(PanelWindow window);
  const PanelWindow* find(int ident) const;
  bool visible(int ident) const;
  std::vector<int> visible_idents() const;
  const std::vector<PanelWindow>& all() const { return windows_; }
  int focus() const { return focus_; }  // -1 for none

  // Forgets the windows, placeholders and warnings (a panel loaded again);
  // the requests made stay recorded.
  void clear();

  // A request through service slot 35 (toggle), 45 (close) or 46 (open).
  // Windows the panel does not declare are left alone; the request is
  // recorded either way.
  struct Request {
    unsigned slot;
    std::uint32_t ident;
  };
  void request(unsigned slot, std::uint32_t ident);
  const std::vector<Request>& requests() const { return requests_; }

  // A click on a gauge of the window gives it the focus.
  void clicked(int ident);
  // The panel-stepping key events; false for any other event.
  bool step_focus(std::uint32_t event);

  // What the panel file showed besides its windows.
  void add_placeholder(Placeholder p) { placeholders_.push_back(std::move(p)); }
  const std::vector<Placeholder>& placeholders() const { return placeholders_; }
  void add_warnings(const std::vector<std::string>& warnings) {
    warnings_.insert(warnings_.end(), warnings.begin(), warnings.end());
  }
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  std::vector<PanelWindow> windows_;
  std::vector<Placeholder> placeholders_;
  std::vector<std::string> warnings_;
  std::vector<Request> requests_;
  int focus_ = -1;
};

}  // namespace bench
