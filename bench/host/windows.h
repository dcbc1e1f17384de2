// The panel windows of the bench: the ones the panel file declares, which of
// them are open, and which one has the focus.
//
// Gauges open, close and toggle windows through the service table; the
// pilot does it through the menu (the script's "window" command) and
// through the panel-stepping key events, which move the focus: the next
// window of the panel file, the previous one (both wrap around and open the
// window they reach), or back to the first.  The focused window is the last
// one clicked or opened, at first the first open one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct PanelWindow {
  int ident;
  bool visible;
  std::string title;
  int width = 0, height = 0;  // as declared (size_mm), one panel unit a pixel; 0 unknown
};

class PanelWindows {
 public:
  // Declares a window, or changes one declared before.
  void add(int ident, bool visible, std::string title = {}, int width = 0, int height = 0);
  bool visible(int ident) const;
  std::vector<int> visible_idents() const;
  const std::vector<PanelWindow>& all() const { return windows_; }
  int focus() const { return focus_; }  // -1 for none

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

 private:
  std::vector<PanelWindow> windows_;
  std::vector<Request> requests_;
  int focus_ = -1;
};

}  // namespace bench
