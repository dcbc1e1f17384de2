/*
 * Keeps the panel's windows in the order they were declared, with one focus among them.
 * Declarations, service requests, clicks and stepping events all change the same list and
 * `focus_`, which holds an ident, or -1 for none. Virtual-cockpit panels share the list, so the
 * code that opens, closes or focuses windows has to pass over them.
 */
#include "bench/host/windows.h"

#include <cstddef>

#include "framework/services.h"
#include "framework/sim_names.h"

namespace bench {

// Sets no background, so declaring a window again this way keeps the one it had.
void PanelWindows::add(int ident, bool visible, std::string title, int width, int height) {
  PanelWindow w{ident, visible, std::move(title)};
  w.width = width;
  w.height = height;
  add(std::move(w));
}

void PanelWindows::add(PanelWindow window) {
  if (!window.vcockpit.empty()) window.visible = true;
  for (PanelWindow& w : windows_) {
    if (w.ident == window.ident) {
      w.visible = window.visible;
      // Only what the new declaration gives replaces the old: an empty title, an unknown size or a
      // missing background leaves the earlier value. Visibility is always taken over.
      if (!window.title.empty()) w.title = std::move(window.title);
      if (window.width > 0 && window.height > 0) w.width = window.width, w.height = window.height;
      if (window.background) w.background = std::move(window.background);
      if (window.background_color) w.background_color = window.background_color;
      return;
    }
  }
  // Both values are read before the move below empties `window`.
  const bool can_take_focus = window.visible && window.vcockpit.empty();
  const int ident = window.ident;
  windows_.push_back(std::move(window));
  if (focus_ < 0 && can_take_focus) focus_ = ident;
}

const PanelWindow* PanelWindows::find(int ident) const {
  for (const PanelWindow& w : windows_) {
    if (w.ident == ident) return &w;
  }
  return nullptr;
}

bool PanelWindows::visible(int ident) const {
  const PanelWindow* w = find(ident);
  return w != nullptr && w->visible;
}

std::vector<int> PanelWindows::visible_idents() const {
  std::vector<int> idents;
  for (const PanelWindow& w : windows_) {
    if (w.visible && w.vcockpit.empty()) idents.push_back(w.ident);
  }
  return idents;
}

void PanelWindows::clear() {
  windows_.clear();
  placeholders_.clear();
  warnings_.clear();
  focus_ = -1;
}

void PanelWindows::request(unsigned slot, std::uint32_t ident) {
  requests_.push_back({slot, ident});
  for (PanelWindow& w : windows_) {
    if (w.ident != static_cast<int>(ident) || !w.vcockpit.empty()) continue;
    if (slot == gauge::kSlotPanelWindowToggle) w.visible = !w.visible;
    if (slot == gauge::kSlotPanelWindowOpenIdent) w.visible = true;
    if (slot == gauge::kSlotPanelWindowCloseIdent) w.visible = false;
    if (w.visible) focus_ = w.ident;
  }
  // Closing the focused window passes the focus to the first open one in declaration order, or to
  // none. This also covers a focus of -1.
  if (!visible(focus_)) {
    const std::vector<int> open = visible_idents();
    focus_ = open.empty() ? -1 : open.front();
  }
}

void PanelWindows::clicked(int ident) {
  const PanelWindow* w = find(ident);
  if (w != nullptr && w->vcockpit.empty()) focus_ = ident;
}

bool PanelWindows::step_focus(std::uint32_t event) {
  if (event != keyevent::kPanelStepForward && event != keyevent::kPanelStepBack && event != keyevent::kPanelStepZero)
    return false;
  std::vector<PanelWindow*> steps;  // the windows, without the virtual cockpits
  for (PanelWindow& w : windows_) {
    if (w.vcockpit.empty()) steps.push_back(&w);
  }
  // The event is a stepping event even with nothing to step to, so it still counts as handled.
  if (steps.empty()) return true;
  // Signed, so that stepping back from the first window can go below zero before it wraps: with
  // three windows, (0 - 1 + 3) % 3 is 2, and forward from the last, (2 + 1) % 3 is 0.
  const auto n = static_cast<std::ptrdiff_t>(steps.size());
  std::ptrdiff_t at = -1;
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    if (steps[static_cast<std::size_t>(i)]->ident == focus_) at = i;
  }
  // Stays 0 for the step-to-first event. Without a current focus, forward starts at the first
  // window and back at the last.
  std::ptrdiff_t next = 0;
  if (event == keyevent::kPanelStepForward) next = at < 0 ? 0 : (at + 1) % n;
  if (event == keyevent::kPanelStepBack) next = at < 0 ? n - 1 : (at - 1 + n) % n;
  PanelWindow& w = *steps[static_cast<std::size_t>(next)];
  // The window reached is opened, while the one left keeps its state.
  w.visible = true;
  focus_ = w.ident;
  return true;
}

}  // namespace bench
