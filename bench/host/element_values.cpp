/*
 * Turns an element's sources and routine results into the numbers kept in its ElementState. An
 * element is prepared before its first update, because the string buffer and strip travel set then
 * are used at every later update. An update refreshes the sources, lets the element's routines
 * replace the values read, and then derives the angle, picture, shift or offset from what is left.
 */
#include "bench/host/element_values.h"

#include <algorithm>
#include <cmath>

#include "bench/host/module.h"
#include "bench/host/module_code.h"
#include "framework/needle_angle.h"

namespace bench {

namespace {

// An element update routine, marked as module code.
template <typename Routine, typename Element>
double run(Routine routine, Element* element) {
  return call_module(routine, element);
}


// Where a value puts the strip along one axis, in pixels.
double strip_offset(double value, double minimum, double maximum, double travel) {
  const double span = maximum - minimum;
  // An empty range would divide by zero, and the negated test turns away a NaN travel as well as
  // zero. A reversed range needs no case of its own: value 25 from minimum 100 to maximum 0 gives
  // -75 / -100 = 0.75, so a travel of 200 yields 150.
  if (span == 0 || !(travel > 0)) return 0.0;
  return std::clamp((value - minimum) / span, 0.0, 1.0) * travel;
}

}  // namespace

void prepare_element(const LoadedModule& module, ElementState& s) {
  gauge::ElementHeader* e = s.element;
  if (e->kind == gauge::kString) {
    auto* str = reinterpret_cast<gauge::GaugeString*>(e);
    // One byte more than max_length holds the terminator, so a length of 10 gives 11 bytes and
    // back() has a character to work on even at length 0.
    s.text.assign(std::size_t{str->max_length} + 1, '\0');
  }
  if (e->kind == gauge::kMovingImage) {
    const auto strip = module.bitmap_size(e->bitmap);
    const auto window = module.bitmap_size(e->bitmap + 1);
    if (strip && window) {
      // A window larger than its strip gives zero travel, not a negative one.
      s.travel_x = std::max(0, strip->first - window->first);
      s.travel_y = std::max(0, strip->second - window->second);
    }
  }
}

void update_element(ElementState& s, ElementReads& reads) {
  gauge::ElementHeader* e = s.element;
  // A source without a token draws what its record holds.
  const auto refresh = [&](gauge::VariableRecord& r) { return r.token != 0 ? reads.refresh(&r) : r.value.f; };
  // A position's two sources, x first.
  const auto refresh_xy = [&](gauge::VariableRecord& x, gauge::VariableRecord& y) {
    s.x = refresh(x);
    s.y = refresh(y);
  };
  switch (e->kind) {
    case gauge::kStaticImage: break;
    case gauge::kNeedle: {
      auto* n = reinterpret_cast<gauge::GaugeNeedle*>(e);
      s.value = refresh(n->source);
      if (n->routine) s.value = run(n->routine, n);
      // The unfolded scale is kept between updates and rebuilt when is_of no longer matches. The
      // test follows the routine, so a table the routine changes counts in the same update.
      if (!s.scale.is_of(n->nonlinearity, n->nonlinearity_count, e->x, e->y))
        s.scale.unfold(n->nonlinearity, n->nonlinearity_count, e->x, e->y);
      s.needle_angle = s.scale.angle(s.value);
      break;
    }
    case gauge::kString: {
      auto* str = reinterpret_cast<gauge::GaugeString*>(e);
      const double first = refresh(str->source[0]);
      refresh(str->source[1]);
      refresh(str->source[2]);
      // The record gets its buffer before the routine runs, since the routine may write through
      // it. Without a routine the first source alone gives the value.
      str->text = s.text.data();
      s.value = str->routine ? run(str->routine, str) : first;
      s.text.back() = '\0';  // the buffer always ends within itself
      s.change = s.value;
      break;
    }
    case gauge::kSlider: {
      auto* sl = reinterpret_cast<gauge::GaugeSlider*>(e);
      refresh_xy(sl->source_x, sl->source_y);
      if (sl->routine_x) s.x = run(sl->routine_x, sl);
      if (sl->routine_y) s.y = run(sl->routine_y, sl);
      s.dx = s.x * sl->scale_x;
      s.dy = s.y * sl->scale_y;
      break;
    }
    case gauge::kIcon: {
      auto* icon = reinterpret_cast<gauge::GaugeIcon*>(e);
      s.value = refresh(icon->source);
      if (icon->routine) s.value = run(icon->routine, icon);
      // The range is tested before the cast, since converting an unrepresentable double to int is
      // undefined. With 4 pictures, 2.7 selects picture 2, while 4, -0.5 and NaN give -1.
      s.picture = (s.value < 0 || !(s.value < icon->picture_count)) ? -1 : static_cast<int>(s.value);
      break;
    }
    case gauge::kMovingImage: {
      auto* m = reinterpret_cast<gauge::GaugeMovingImage*>(e);
      refresh_xy(m->source_x, m->source_y);
      if (m->routine_y) s.y = run(m->routine_y, m);
      s.offset_x = strip_offset(s.x, m->min_x, m->max_x, s.travel_x);
      s.offset = strip_offset(s.y, m->min_y, m->max_y, s.travel_y);
      break;
    }
    case gauge::kSprite: {
      auto* sp = reinterpret_cast<gauge::GaugeSprite*>(e);
      refresh_xy(sp->source_x, sp->source_y);
      s.angle = refresh(sp->source_angle);
      // All three sources are refreshed before the first routine, so each routine finds the whole
      // record current.
      if (sp->routine_x) s.x = run(sp->routine_x, sp);
      if (sp->routine_y) s.y = run(sp->routine_y, sp);
      if (sp->routine_angle) s.angle = run(sp->routine_angle, sp);
      s.dx = s.x * sp->scale_x;
      s.dy = s.y * sp->scale_y;
      s.draw_angle = s.angle * sp->scale_angle;
      break;
    }
    default: break;
  }
  s.updated = true;
}


}  // namespace bench
