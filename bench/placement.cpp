/*
 * Handles the element trees of placed gauges: it sizes and deep-copies the records, flattens a
 * tree into a placement's indexed list of states, and turns a value into an angle on a nonlinear
 * scale. RecordCopy owns the blocks it allocates, and the copied header, elements and child lists
 * point at one another.
 */
#include "bench/placement.h"

#include <cmath>
#include <cstring>

namespace bench {

std::size_t element_record_size(std::uint32_t kind) {
  switch (kind) {
    case gauge::kStaticImage: return sizeof(gauge::GaugeStatic);
    case gauge::kNeedle: return sizeof(gauge::GaugeNeedle);
    case gauge::kString: return sizeof(gauge::GaugeString);
    case gauge::kSlider: return sizeof(gauge::GaugeSlider);
    case gauge::kIcon: return sizeof(gauge::GaugeIcon);
    case gauge::kMovingImage: return sizeof(gauge::GaugeMovingImage);
    case gauge::kSprite: return sizeof(gauge::GaugeSprite);
    default: return sizeof(gauge::ElementHeader);
  }
}

RecordCopy::RecordCopy(const gauge::GaugeHeader& original) : header_(original) {
  if (original.root != nullptr && *original.root != nullptr) root_ = copy_element(*original.root);
  // The header points at this object's own root_, and the copied elements point at header_, so
  // those pointers hold only while the object stays at its address.
  header_.root = &root_;
  if (original.mouse_rects != nullptr) {
    for (const gauge::MouseRect* r = original.mouse_rects;; ++r) {
      mouse_.push_back(*r);
      if (r->kind == gauge::kMouseEndOfList) break;
    }
    // Taken after the loop, because push_back may move the array. The end-of-list record is copied
    // as well, since readers of the list stop at it.
    header_.mouse_rects = mouse_.data();
  }
}

gauge::ElementHeader* RecordCopy::copy_element(const gauge::ElementHeader* e) {
  const std::size_t size = element_record_size(e->kind);
  // Whole 64-bit words keep the record aligned: 20 bytes become (20 + 7) / 8 = 3 words. Growing
  // storage_ moves only the owning pointers, so addresses already handed out stay valid during the
  // recursion.
  storage_.push_back(std::make_unique<std::uint64_t[]>((size + 7) / 8));
  auto* copy = reinterpret_cast<gauge::ElementHeader*>(storage_.back().get());
  std::memcpy(static_cast<void*>(copy), e, size);
  copy->gauge = &header_;
  if (e->next != nullptr) {
    std::size_t n = 0;
    while (e->next[n] != nullptr) ++n;
    storage_.push_back(std::make_unique<std::uint64_t[]>(n + 1));
    auto** list = reinterpret_cast<gauge::ElementHeader**>(storage_.back().get());
    for (std::size_t i = 0; i < n; ++i) list[i] = copy_element(e->next[i]);
    list[n] = nullptr;
    copy->next = list;
  }
  return copy;
}

void Placement::index_elements() {
  elements.clear();
  if (header == nullptr || header->root == nullptr) return;
  struct Walk {
    std::vector<ElementState>& out;
    void visit(gauge::ElementHeader* e, int depth) {
      ElementState s;
      s.element = e;
      s.depth = depth;
      out.push_back(std::move(s));
      if (e->next == nullptr) return;
      for (std::size_t i = 0; e->next[i] != nullptr; ++i) visit(e->next[i], depth + 1);
    }
  } walk{elements};
  if (*header->root != nullptr) walk.visit(*header->root, 0);
}

double nonlinear_angle(const gauge::Nonlinearity* table, std::uint32_t count, double value, double pivot_x,
                       double pivot_y) {
  if (table == nullptr || count == 0) return value;
  // A point's angle: clockwise from pointing right, as needle bitmaps are drawn.
  const auto point_angle = [&](std::uint32_t i) {
    return std::atan2(table[i].y - pivot_y, table[i].x - pivot_x) * 180.0 / 3.14159265358979323846;
  };
  const auto reduce = [](double a) { return a - std::floor(a / 360.0) * 360.0; };
  if (count == 1) return reduce(point_angle(0));
  const bool rising = table[count - 1].value >= table[0].value;
  double a0 = point_angle(0);
  for (std::uint32_t i = 0; i + 1 < count; ++i) {
    // Neighbouring points are joined the short way round, so a scale may
    // pass through 0 degrees.
    double step = point_angle(i + 1) - point_angle(i);
    // Brings the step into -180 up to but not including 180. From 170 to -170 the raw step is
    // -340, which becomes +20, so a1 is 190 and the halfway value gives 180.
    step -= std::floor(step / 360.0 + 0.5) * 360.0;
    const double a1 = a0 + step;
    const double v0 = table[i].value, v1 = table[i + 1].value;
    const bool beyond = rising ? value > v1 : value < v1;
    // Values outside the table extend the first or last segment's line instead of stopping at its
    // end point.
    if (!beyond || i + 2 == count) {
      if (v1 == v0) return reduce(beyond ? a1 : a0);
      return reduce(a0 + (value - v0) / (v1 - v0) * (a1 - a0));
    }
    a0 = a1;
  }
  return reduce(a0);
}

}  // namespace bench
