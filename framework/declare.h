// Builders that let a gauge file declare its records as tables: one row per
// element, mouse rectangle, failure record or scale point.  Every builder
// starts from a zeroed record, so host working fields are zero by
// construction and a row shows only what the gauge chooses.
//
// An element tree reads top-down in drawing order:
//
//   extern GaugeHeader gauge;
//   extern GaugeIcon lit_face, lamp;
//   constexpr ElementRows row{&gauge};
//   constinit GaugeStatic face   = row.static_image(200, at(0, 0), 0x3, next_list<lit_face>);
//   constinit GaugeIcon lit_face = row.icon(200, 1, at(0, 0), 0x7, failures<fail(20, 2)>,
//                                           var(10, lit_face_update), next_list<lamp>);
//   constinit GaugeIcon lamp     = row.icon(210, 2, at(8, 9), 0x7, no_failures, var(354));
//   constinit GaugeHeader gauge  = gauge_header("Example", root<face>, 100, mouse_rects);
//
// All of it is constant-initialised: a module does no work when it loads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "framework/linkage.h"
#include "framework/records.h"

namespace gauge {

// ---------------------------------------------------------------------------
// Small value types used in rows.

struct Point {
  std::int32_t x, y;
};
constexpr Point at(std::int32_t x, std::int32_t y) { return {x, y}; }
constexpr Point pivot(std::int32_t x, std::int32_t y) { return {x, y}; }

struct Size {
  std::int32_t width, height;
};
constexpr Size box(std::int32_t width, std::int32_t height) { return {width, height}; }

// One driven axis: a variable token (0 for none) and an optional routine.
template <typename Routine>
struct Source {
  std::uint32_t token;
  Routine routine;
};
constexpr Source<std::nullptr_t> var(std::uint32_t token) { return {token, nullptr}; }
template <typename Routine>
constexpr Source<Routine*> var(std::uint32_t token, Routine* routine) {
  return {token, routine};
}
template <typename Routine>
constexpr Source<Routine*> computed(Routine* routine) {
  return {0, routine};
}
inline constexpr Source<std::nullptr_t> no_source{0, nullptr};

// ---------------------------------------------------------------------------
// Lists with static storage, named inline in a row.

// A failure record list ended by key 0: failures<fail(20, 2), fail(21, 3)>.
struct Failure {
  std::uint32_t key;
  std::uint32_t action;
};
constexpr Failure fail(std::uint32_t key, std::uint32_t action) { return {key, action}; }

template <Failure... F>
struct FailureList {
  static inline constinit FailureRecord records[] = {{F.key, F.action, 0}..., {0, 0, 0}};
};
template <Failure... F>
inline constexpr FailureRecord* failures = FailureList<F...>::records;
inline constexpr FailureRecord* no_failures = nullptr;

// A null-terminated next-element list: next_list<first_child, second_child>.
template <auto&... Element>
struct ElementList {
  static inline constinit ElementHeader* elements[] = {&Element.header..., nullptr};
};
template <auto&... Element>
inline constexpr ElementHeader** next_list = ElementList<Element...>::elements;

// The gauge header's root: a pointer to one element pointer.
template <auto& Element>
struct RootSlot {
  static inline constinit ElementHeader* element = &Element.header;
};
template <auto& Element>
inline constexpr ElementHeader** root = &RootSlot<Element>::element;

// A needle's nonlinearity table: nonlinear(kTable) takes pointer and count.
struct NonlinearityTable {
  Nonlinearity* entries;
  std::uint32_t count;
};
template <std::size_t N>
constexpr NonlinearityTable nonlinear(Nonlinearity (&table)[N]) {
  return {table, static_cast<std::uint32_t>(N)};
}
template <std::size_t N>
constexpr NonlinearityTable nonlinear(std::array<Nonlinearity, N>& table) {
  return {table.data(), static_cast<std::uint32_t>(N)};
}
inline constexpr NonlinearityTable linear{nullptr, 0};

constexpr Nonlinearity scale_point(std::int32_t x, std::int32_t y, double value) {
  Nonlinearity n{};
  n.x = x;
  n.y = y;
  n.value = value;
  return n;
}

// ---------------------------------------------------------------------------
// String attributes shared by groups of strings.

struct TextStyle {
  const char* font_face;
  std::uint32_t text_colour, background_colour, highlight_colour;
  std::uint32_t font_weight = 400;
  std::uint32_t character_set = 1;
  std::uint32_t format = 0x25;  // centred, vertically centred, single line
  // Highlight list: (selection, first character, last character) triples
  // ended by a zero triple, or null.
  std::uint32_t* highlights = nullptr;
};

struct TextVariables {
  std::uint32_t tokens[3];
};
constexpr TextVariables text_vars(std::uint32_t a = 0, std::uint32_t b = 0, std::uint32_t c = 0) {
  return {{a, b, c}};
}

// ---------------------------------------------------------------------------
// Element rows.  One ElementRows per gauge supplies the owning header.

struct ElementRows {
  GaugeHeader* gauge;

  constexpr ElementHeader header(ElementKind kind, std::int32_t bitmap, Point position, std::uint32_t flags,
                                 FailureRecord* failure_list, ElementHeader** next) const {
    ElementHeader h{};
    h.kind = kind;
    h.bitmap = bitmap;
    h.x = position.x;
    h.y = position.y;
    h.gauge = gauge;
    h.next = next;
    h.failures = failure_list;
    h.image_flags = flags;
    return h;
  }

  // The header of an element whose bitmap turns about `offset` in it: a
  // needle's pivot, a sprite's centre.
  constexpr ElementHeader turning_header(ElementKind kind, std::int32_t bitmap, Point position, Point offset,
                                         std::uint32_t flags, FailureRecord* failure_list,
                                         ElementHeader** next) const {
    ElementHeader h = header(kind, bitmap, position, flags, failure_list, next);
    h.offset_x = offset.x;
    h.offset_y = offset.y;
    return h;
  }

  // A source's variable into the element's record, its routine into the
  // element's routine slot.
  template <typename Slot, typename R>
  static constexpr void bind(VariableRecord& record, Slot& routine, Source<R> source) {
    record.token = source.token;
    routine = source.routine;
  }

  constexpr GaugeStatic static_image(std::int32_t bitmap, Point position, std::uint32_t flags,
                                     ElementHeader** next = nullptr,
                                     FailureRecord* failure_list = nullptr) const {
    GaugeStatic e{};
    e.header = header(kStaticImage, bitmap, position, flags, failure_list, next);
    return e;
  }

  template <typename R>
  constexpr GaugeNeedle needle(std::int32_t bitmap, Point position, Point pivot_in_bitmap, std::uint32_t flags,
                               FailureRecord* failure_list, Source<R> source, NonlinearityTable table = linear,
                               ElementHeader** next = nullptr) const {
    GaugeNeedle e{};
    e.header = turning_header(kNeedle, bitmap, position, pivot_in_bitmap, flags, failure_list, next);
    bind(e.source, e.routine, source);
    e.nonlinearity = table.entries;
    e.nonlinearity_count = table.count;
    return e;
  }

  template <typename R>
  constexpr GaugeString string(Point position, Size size, std::uint32_t flags, FailureRecord* failure_list,
                               TextVariables variables, R routine, const TextStyle& style,
                               std::uint32_t max_length, ElementHeader** next = nullptr) const {
    GaugeString e{};
    e.header = header(kString, -1, position, flags, failure_list, next);
    for (int i = 0; i < 3; ++i) e.source[i].token = variables.tokens[i];
    e.box_width = size.width;
    e.box_height = size.height;
    e.text_colour = style.text_colour;
    e.background_colour = style.background_colour;
    e.highlight_colour = style.highlight_colour;
    for (std::size_t i = 0; style.font_face && style.font_face[i] && i + 1 < sizeof(e.font_face); ++i) {
      e.font_face[i] = style.font_face[i];
    }
    e.font_weight = style.font_weight;
    e.character_set = style.character_set;
    e.format = style.format;
    e.max_length = max_length;
    e.highlights = style.highlights;
    e.routine = routine;
    return e;
  }

  template <typename RX, typename RY>
  constexpr GaugeSlider slider(std::int32_t bitmap, Point position, std::uint32_t flags,
                               FailureRecord* failure_list, Source<RX> x, double scale_x, Source<RY> y,
                               double scale_y, ElementHeader** next = nullptr) const {
    GaugeSlider e{};
    e.header = header(kSlider, bitmap, position, flags, failure_list, next);
    bind(e.source_x, e.routine_x, x);
    e.scale_x = scale_x;
    bind(e.source_y, e.routine_y, y);
    e.scale_y = scale_y;
    return e;
  }

  template <typename R>
  constexpr GaugeIcon icon(std::int32_t bitmap, std::uint32_t pictures, Point position, std::uint32_t flags,
                           FailureRecord* failure_list, Source<R> source, ElementHeader** next = nullptr) const {
    GaugeIcon e{};
    e.header = header(kIcon, bitmap, position, flags, failure_list, next);
    bind(e.source, e.routine, source);
    e.scale = 1.0;
    e.picture_count = pictures;
    return e;
  }

  template <typename RY>
  constexpr GaugeMovingImage moving_image(std::int32_t bitmap, Point position, std::uint32_t flags,
                                          FailureRecord* failure_list, Source<std::nullptr_t> x, double min_x,
                                          double max_x, Source<RY> y, double min_y, double max_y,
                                          ElementHeader** next = nullptr) const {
    GaugeMovingImage e{};
    e.header = header(kMovingImage, bitmap, position, flags, failure_list, next);
    e.source_x.token = x.token;
    e.min_x = min_x;
    e.max_x = max_x;
    bind(e.source_y, e.routine_y, y);
    e.min_y = min_y;
    e.max_y = max_y;
    return e;
  }

  template <typename RX, typename RY, typename RA>
  constexpr GaugeSprite sprite(std::int32_t bitmap, Point position, Point centre, std::uint32_t flags,
                               FailureRecord* failure_list, Source<RX> x, double scale_x, Source<RY> y,
                               double scale_y, Source<RA> angle, double scale_angle, float texture_x = 1.0f,
                               float texture_y = 1.0f, ElementHeader** next = nullptr) const {
    GaugeSprite e{};
    e.header = turning_header(kSprite, bitmap, position, centre, flags, failure_list, next);
    bind(e.source_x, e.routine_x, x);
    e.scale_x = scale_x;
    bind(e.source_y, e.routine_y, y);
    e.scale_y = scale_y;
    bind(e.source_angle, e.routine_angle, angle);
    e.scale_angle = scale_angle;
    e.texture_scale_x = texture_x;
    e.texture_scale_y = texture_y;
    return e;
  }
};

// The special-instrumentation flags on the few elements that carry them.
template <typename Element>
constexpr Element with_special_flags(Element element, std::uint32_t flags) {
  element.header.special_flags = flags;
  return element;
}

// ---------------------------------------------------------------------------
// Mouse rectangle rows, in list order.

constexpr MouseRect mouse_record(MouseRectKind kind, std::int32_t x, std::int32_t y, std::int32_t width,
                                 std::int32_t height, std::int32_t cursor, std::uint32_t help_id,
                                 std::uint32_t flags, std::uint32_t key_event, MouseRoutine routine) {
  return {.kind = kind, .x = x, .y = y, .width = width, .height = height, .cursor = cursor, .help_id = help_id,
          .mouse_flags = flags, .key_event = key_event, .mouse_routine = routine};
}

// The outermost parent: a 0 x 0 box covering the whole gauge.
constexpr MouseRect whole_gauge(std::uint32_t help_id = 0) {
  return mouse_record(kMouseParent, 0, 0, 0, 0, kCursorNone, help_id, 0, 0, nullptr);
}
constexpr MouseRect mouse_parent(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                 std::uint32_t help_id = 0) {
  return mouse_record(kMouseParent, x, y, width, height, kCursorNone, help_id, 0, 0, nullptr);
}
// A child the host acts on by sending a key event itself.
constexpr MouseRect mouse_event(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                std::int32_t cursor, std::uint32_t flags, std::uint32_t key_event) {
  return mouse_record(kMouseChild, x, y, width, height, cursor, 0, flags, key_event, nullptr);
}
// A child whose click calls a mouse routine.
constexpr MouseRect mouse_call(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                               std::int32_t cursor, std::uint32_t flags, MouseRoutine routine) {
  return mouse_record(kMouseChild, x, y, width, height, cursor, 0, flags, 0, routine);
}
constexpr MouseRect parent_end() {
  return mouse_record(kMouseEndOfParent, 0, 0, 0, 0, kCursorNone, 0, 0, 0, nullptr);
}
constexpr MouseRect list_end() {
  return mouse_record(kMouseEndOfList, 0, 0, 0, 0, kCursorNone, 0, 0, 0, nullptr);
}

// ---------------------------------------------------------------------------
// Gauge header.  Every header of a module carries the module's glue routines.

constexpr GaugeHeader gauge_header(const char* name, ElementHeader** root_element, std::uint32_t width_mm,
                                   MouseRect* mouse_rects, GaugeCallback callback = nullptr,
                                   char* parameters = nullptr) {
  return {.version = kGaugeVersion, .name = name, .root = root_element, .query = glue_query, .install = glue_install,
          .initialize = glue_initialize, .update = glue_update, .generate = glue_generate, .draw = glue_draw,
          .kill = glue_kill, .default_width_mm = width_mm, .mouse_rects = mouse_rects, .callback = callback,
          .parameters = parameters};
}

// The header of a published gauge: its name and default width come from
// the module's published table.
constexpr GaugeHeader gauge_header(const PublishedGauge& published, ElementHeader** root_element,
                                   MouseRect* mouse_rects, GaugeCallback callback = nullptr,
                                   char* parameters = nullptr) {
  return gauge_header(published.name, root_element, published.width_mm, mouse_rects, callback, parameters);
}

}  // namespace gauge
