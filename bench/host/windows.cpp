/*
 * Keeps the panel's windows in declaration order together with the ident of the focused one. A
 * request that leaves a declared window open focuses it; when the focused window is closed by a
 * request, the first open window takes over, or -1 if none is open. The order matters, as stepping
 * and that fallback both follow it.
 */
#include "bench/host/windows.h"

#include <cstddef>

#include "framework/services.h"
#include "framework/sim_names.h"

namespace bench {

// For a known ident, an empty title or a size without both sides positive keeps the old value, and
// the focus stays.
void PanelWindows::add(int ident, bool visible, std::string title, int width, int height) {
  for (PanelWindow& w : windows_) {
    if (w.ident == ident) {
      w.visible = visible;
      if (!title.empty()) w.title = std::move(title);
      if (width > 0 && height > 0) w.width = width, w.height = height;
      return;
    }
  }
  windows_.push_back({ident, visible, std::move(title), width, height});
  if (focus_ < 0 && visible) focus_ = ident;
}

bool PanelWindows::visible(int ident) const {
  for (const PanelWindow& w : windows_) {
    if (w.ident == ident) return w.visible;
  }
  return false;
}

std::vector<int> PanelWindows::visible_idents() const {
  std::vector<int> idents;
  for (const PanelWindow& w : windows_) {
    if (w.visible) idents.push_back(w.ident);
  }
  return idents;
}

void PanelWindows::request(unsigned slot, std::uint32_t ident) {
  requests_.push_back({slot, ident});
  for (PanelWindow& w : windows_) {
    if (w.ident != static_cast<int>(ident)) continue;
    if (slot == gauge::kSlotPanelWindowToggle) w.visible = !w.visible;
    if (slot == gauge::kSlotPanelWindowOpenIdent) w.visible = true;
    if (slot == gauge::kSlotPanelWindowCloseIdent) w.visible = false;
    if (w.visible) focus_ = w.ident;
  }
  if (!visible(focus_)) {
    const std::vector<int> open = visible_idents();
    focus_ = open.empty() ? -1 : open.front();
  }
}

void PanelWindows::clicked(int ident) {
  if (ident >= 0) focus_ = ident;
}

bool PanelWindows::step_focus(std::uint32_t event) {
  if (event != keyevent::kPanelStepForward && event != keyevent::kPanelStepBack && event != keyevent::kPanelStepZero)
    return false;
  if (windows_.empty()) return true;
  const auto n = static_cast<std::ptrdiff_t>(windows_.size());
  std::ptrdiff_t at = -1;
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    if (windows_[static_cast<std::size_t>(i)].ident == focus_) at = i;
  }
  // With three windows, back from index 0 gives (0 - 1 + 3) % 3 = 2. When no window matches the
  // focus, forward gives the first and back the last; the zero event keeps 0.
  std::ptrdiff_t next = 0;
  if (event == keyevent::kPanelStepForward) next = at < 0 ? 0 : (at + 1) % n;
  if (event == keyevent::kPanelStepBack) next = at < 0 ? n - 1 : (at - 1 + n) % n;
  PanelWindow& w = windows_[static_cast<std::size_t>(next)];
  w.visible = true;
  focus_ = w.ident;
  return true;
}

}  // namespace bench
