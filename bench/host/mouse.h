// The mouse over a placed gauge.  A point finds the first child rectangle
// that contains it (a 0 x 0 parent covers the gauge, child boxes are
// relative to their parent); pressing there sends the child's key event
// from the host, or calls its mouse routine with the point relative to the
// child's box.  Holding repeats a repeating rectangle once per panel
// update; dragging calls a dragging rectangle's routine for every move.
// The pointer shows the child's cursor and the innermost parent's help id.
#pragma once

#include <cstdint>
#include <functional>

#include "bench/host/placement.h"

namespace bench {

class Mouse {
 public:
  // `send_key_event` is how the host sends a rectangle's key event.
  explicit Mouse(std::function<void(std::uint32_t)> send_key_event) : send_key_event_(std::move(send_key_event)) {}

  void click(Placement& p, int x, int y);
  // Presses for `updates` panel updates; `update` runs one.
  void hold(Placement& p, int x, int y, int updates, const std::function<void()>& update);
  void drag(Placement& p, int x1, int y1, int x2, int y2, int steps);
  // Whether the rectangle at the point repeats while held.
  bool repeats(const Placement& p, int x, int y) const;

  struct PointerInfo {
    std::int32_t cursor = -1;
    std::uint32_t help = 0;
  };
  PointerInfo pointer(const Placement& p, int x, int y) const;

  // The box on the gauge of every child rectangle, in list order, within
  // the gauge and its parents (a point at its middle reaches it unless an
  // earlier child covers it).
  struct Box {
    std::int64_t x, y, w, h;
    const gauge::MouseRect* rect = nullptr;  // the child (for parents: null)
  };
  static std::vector<Box> child_boxes(const Placement& p);

 private:
  struct Hit {
    const gauge::MouseRect* child = nullptr;
    std::int64_t child_x = 0, child_y = 0;  // the child's box on the gauge
    std::uint32_t help = 0;
  };
  static Hit hit_test(const Placement& p, int x, int y);
  void press(const Hit& hit, std::int64_t x, std::int64_t y, std::uint32_t flags);

  std::function<void(std::uint32_t)> send_key_event_;
};

}  // namespace bench
