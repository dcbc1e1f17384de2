#include "bench/host/mouse.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

#include "bench/host/module.h"
#include "bench/host/module_code.h"
#include "bench/base/run_error.h"

namespace bench {

namespace {
// Ends the walk over a list without an end mark; later entries are ignored.
constexpr std::size_t kMaxRects = 4096;
}  // namespace

std::vector<Mouse::Box> Mouse::child_boxes(const Placement& p) {
  std::vector<Box> boxes;
  const gauge::MouseRect* r = p.header->mouse_rects;
  if (r == nullptr) return boxes;
  std::vector<Box> parents{{0, 0, p.background.first, p.background.second}};
  for (std::size_t i = 0; i < kMaxRects && r[i].kind != gauge::kMouseEndOfList; ++i) {
    const gauge::MouseRect& m = r[i];
    const Box& outer = parents.back();
    if (m.kind == gauge::kMouseParent) {
      parents.push_back(m.width != 0 || m.height != 0 ? Box{outer.x + m.x, outer.y + m.y, m.width, m.height} : outer);
    } else if (m.kind == gauge::kMouseEndOfParent) {
      if (parents.size() > 1) parents.pop_back();
    } else if (m.kind == gauge::kMouseChild) {
      // Clipped to every box around it.
      Box b{outer.x + m.x, outer.y + m.y, m.width, m.height};
      for (const Box& q : parents) {
        const std::int64_t x0 = std::max(b.x, q.x), y0 = std::max(b.y, q.y);
        const std::int64_t x1 = std::min(b.x + b.w, q.x + q.w), y1 = std::min(b.y + b.h, q.y + q.h);
        b = {x0, y0, std::max<std::int64_t>(0, x1 - x0), std::max<std::int64_t>(0, y1 - y0)};
      }
      b.rect = &m;
      if (b.w > 0 && b.h > 0) boxes.push_back(b);
    }
  }
  return boxes;
}

// The list is flat: a parent entry opens a level and an end-of-parent entry closes it. On a 100 x
// 100 gauge, a 50 x 50 parent at (10, 20) with a 10 x 10 child at (5, 5) puts the child's box at
// (15, 25). The point (18, 30) hits it, and the routine receives (3, 5).
Mouse::Hit Mouse::hit_test(const Placement& p, int x, int y) {
  Hit hit;
  const gauge::MouseRect* r = p.header->mouse_rects;
  if (r == nullptr) return hit;
  const auto [gauge_w, gauge_h] = p.background;
  // Boxes in 64 bits: a module's rectangles and a script's pixels may be
  // anything.
  struct Level {
    std::int64_t x, y, w, h;
    bool contains;
  };
  std::vector<Level> stack;
  const auto inside = [&](std::int64_t bx, std::int64_t by, std::int64_t bw, std::int64_t bh) {
    // The right and bottom edges are outside, so a box of zero width or height contains nothing.
    return x >= bx && y >= by && x < bx + bw && y < by + bh;
  };
  for (std::size_t i = 0; i < kMaxRects && r[i].kind != gauge::kMouseEndOfList; ++i) {
    const gauge::MouseRect& m = r[i];
    // Outside any parent the gauge's background is the level. A 0 x 0 background contains no
    // point, so no child is hit.
    const Level outer = stack.empty() ? Level{0, 0, gauge_w, gauge_h, inside(0, 0, gauge_w, gauge_h)} : stack.back();
    switch (m.kind) {
      case gauge::kMouseParent: {
        Level level = outer;
        if (m.width != 0 || m.height != 0) {
          level = {outer.x + m.x, outer.y + m.y, m.width, m.height, false};
          level.contains = outer.contains && inside(level.x, level.y, level.w, level.h);
        }
        // Inner parents come later in the list and overwrite the outer help id; one without an id
        // leaves it alone.
        if (level.contains && m.help_id != 0) hit.help = m.help_id;
        stack.push_back(level);
        break;
      }
      case gauge::kMouseEndOfParent:
        if (!stack.empty()) stack.pop_back();
        break;
      case gauge::kMouseChild:
        // The first matching child wins, but the walk goes on because later parents can still set
        // the help id.
        if (hit.child == nullptr && outer.contains && inside(outer.x + m.x, outer.y + m.y, m.width, m.height)) {
          hit.child = &m;
          hit.child_x = outer.x + m.x;
          hit.child_y = outer.y + m.y;
        }
        break;
      default: break;
    }
  }
  return hit;
}

namespace {
// A position as a mouse routine receives it: 32 bits, clamped.
std::int32_t clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}
}  // namespace

void Mouse::press(const Hit& hit, std::int64_t x, std::int64_t y, std::uint32_t flags) {
  if (hit.child->key_event != 0) {
    send_key_event_(hit.child->key_event);
  } else if (hit.child->mouse_routine != nullptr) {
    gauge::MousePosition where{clamp32(x - hit.child_x), clamp32(y - hit.child_y)};
    call_module(hit.child->mouse_routine, &where, flags);
  }
}

bool Mouse::repeats(const Placement& p, int x, int y) const {
  const Hit hit = hit_test(p, x, y);
  return hit.child != nullptr && (hit.child->mouse_flags & gauge::kMouseRepeat) != 0;
}

void Mouse::click(Placement& p, int x, int y) {
  const Hit hit = hit_test(p, x, y);
  if (hit.child) press(hit, x, y, gauge::kMouseLeftClick);
}

void Mouse::hold(Placement& p, int x, int y, int updates, const std::function<void()>& update) {
  if (updates < 1) throw RunError("hold needs at least one update");
  const Hit hit = hit_test(p, x, y);
  for (int i = 0; i < updates; ++i) {
    // The first press is made regardless of flags, later ones only for a repeating rectangle. The
    // update runs each time, even when nothing was hit.
    if (hit.child && (i == 0 || (hit.child->mouse_flags & gauge::kMouseRepeat))) press(hit, x, y, gauge::kMouseLeftClick);
    update();
  }
}

void Mouse::drag(Placement& p, int x1, int y1, int x2, int y2, int steps) {
  if (steps < 1) throw RunError("drag needs at least one step");
  const Hit hit = hit_test(p, x1, y1);
  if (hit.child == nullptr) return;
  press(hit, x1, y1, gauge::kMouseLeftClick);
  // Without the drag flag or a routine, the gesture ends as a plain click.
  if (!(hit.child->mouse_flags & gauge::kMouseDrag) || hit.child->mouse_routine == nullptr) return;
  for (int i = 1; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    // Going from 10 to 20 in four steps gives 13, 15, 18 and 20, halves rounding away from zero.
    // Converting to double before subtracting avoids integer overflow for far-apart points.
    const auto x = std::llround(x1 + (static_cast<double>(x2) - x1) * t);
    const auto y = std::llround(y1 + (static_cast<double>(y2) - y1) * t);
    press(hit, x, y, gauge::kMouseLeftClick | gauge::kMouseDrag);
  }
}

Mouse::PointerInfo Mouse::pointer(const Placement& p, int x, int y) const {
  const Hit hit = hit_test(p, x, y);
  return {hit.child ? hit.child->cursor : gauge::kCursorNone, hit.help};
}

}  // namespace bench
