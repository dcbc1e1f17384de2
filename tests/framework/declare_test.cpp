// Declaration builders: a gauge written as rows comes out as the records
// the host reads, with every host working field zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "framework/declare.h"

namespace {

using namespace gauge;

double GAUGE_CALL icon_minus_one(GaugeIcon* icon) { return icon->source.value.f - 1.0; }
double GAUGE_CALL needle_value(GaugeNeedle* needle) { return needle->source.value.f; }
double GAUGE_CALL text_value(GaugeString*) { return 0.0; }
double GAUGE_CALL slide(GaugeSlider*) { return 0.0; }
double GAUGE_CALL drum(GaugeMovingImage*) { return 0.0; }
double GAUGE_CALL turn(GaugeSprite*) { return 0.0; }
std::int32_t GAUGE_CALL click(MousePosition*, std::uint32_t) { return 0; }
void GAUGE_CALL callback(GaugeHeader*, std::int32_t, std::uintptr_t) {}

namespace sample {

// The tables point at each other: rows at the gauge, the gauge at its root, and lists at elements
// defined further down. The names must therefore be declared before the first row.
extern GaugeHeader gauge;
extern GaugeIcon lit, lamp;
extern GaugeNeedle pointer;
extern GaugeString text;
extern GaugeSlider bar;
extern GaugeMovingImage strip;
extern GaugeSprite card;
// Holds the gauge's address once, so every element built through it gets the same back pointer.
constexpr ElementRows row{&gauge};

// constinit makes the compiler refuse a table that would need code to run at start-up, so the
// records are complete before any code can read them.
constinit Nonlinearity scale[] = {scale_point(1, 2, 0.0), scale_point(3, 4, 10.0), scale_point(3, 4, 11.0)};
constexpr TextStyle kStyle{"Quartz", 0x2DA3FE, 0x000000, 0xFFFFFF};

constinit GaugeStatic face = row.static_image(200, at(0, 0), 0x3, next_list<lit>);
// The one element with several followers; the order in next_list is the order the test expects in
// the record.
constinit GaugeIcon lit = row.icon(200, 1, at(0, 0), 0x7, failures<fail(20, 2)>, var(10, icon_minus_one),
                                   next_list<lamp, pointer, text, bar, strip, card>);
constinit GaugeIcon lamp = row.icon(210, 5, at(17, 9), 0x7, failures<fail(20, 2), fail(21, 3)>, var(354));
// The wrapper sets the special flags on a finished needle row. The number of scale points is not
// written here; it comes from the array and must come out as 3.
constinit GaugeNeedle pointer = with_special_flags(
    row.needle(220, at(50, 40), pivot(3, 30), 0x83, no_failures, var(6, needle_value), nonlinear(scale)), 2);
// A string has no bitmap argument, and its three variables fill source[0] to source[2] in the
// order written.
constinit GaugeString text = row.string(at(10, 60), box(80, 20), 0x3, failures<fail(21, 3)>, text_vars(3, 4, 5),
                                        text_value, kStyle, 7);
// The horizontal source has a routine and the vertical one has none, so a mix-up of the two axes
// would show.
constinit GaugeSlider bar = row.slider(230, at(5, 5), 0x83, no_failures, var(7, slide), 0.456693, var(8), -1.5);
constinit GaugeMovingImage strip = row.moving_image(240, at(30, 30), 0x4083, no_failures, var(0), 0.0, 1.0,
                                                    var(9, drum), 0.0, 10.0);
// The three sources differ on purpose: a plain variable, none at all, and an angle that comes from
// a routine without a variable.
constinit GaugeSprite card = row.sprite(250, at(50, 50), pivot(40, 40), 0x83, no_failures, var(11), 1.0, no_source,
                                        0.0, computed(turn), -1.0, 0.9f, 1.0f);

// Parents nest: whole_gauge and mouse_parent each open a level, the two parent_end rows close them
// from the inside out, and list_end finishes the table.
constinit MouseRect mouse[] = {
    whole_gauge(),
    mouse_call(272, 43, 8, 14, kCursorPush, kMouseLeftClick | kMouseRepeat, click),
    mouse_parent(17, 9, 48, 16, 43856),
    mouse_event(1, 2, 3, 4, kCursorIncrease, kMouseLeftClick, 65708),
    parent_end(),
    parent_end(),
    list_end(),
};

constinit GaugeHeader gauge = gauge_header("Sample", root<face>, 100, mouse, callback);

}  // namespace sample

template <typename T, std::size_t N>
bool all_zero(const T (&words)[N]) {
  // Takes the array by reference so its length is deduced; single fields have to be compared
  // separately.
  return std::all_of(words, words + N, [](T w) { return w == 0; });
}

bool host_fields_zero(const VariableRecord& v) {
  return v.host_pointer == nullptr && v.host_type == 0 && v.host_previous.u == 0;
}

bool host_fields_zero(const ElementHeader& h) {
  return all_zero(h.host_a) && h.host_b == 0 && h.host_c == 0;
}

TEST(Declare, GaugeHeaderCarriesNameRootGlueAndWidth) {
  const GaugeHeader& g = sample::gauge;
  EXPECT_EQ(g.version, 700u);
  EXPECT_STREQ(g.name, "Sample");
  ASSERT_NE(g.root, nullptr);
  // root is a pointer to a slot that holds the element's address, hence the extra dereference.
  EXPECT_EQ(*g.root, &sample::face.header);
  // The row names none of these seven entry points; the builder fills them in with the shared glue
  // functions.
  EXPECT_EQ(g.query, &glue_query);
  EXPECT_EQ(g.install, &glue_install);
  EXPECT_EQ(g.initialize, &glue_initialize);
  EXPECT_EQ(g.update, &glue_update);
  EXPECT_EQ(g.generate, &glue_generate);
  EXPECT_EQ(g.draw, &glue_draw);
  EXPECT_EQ(g.kill, &glue_kill);
  EXPECT_EQ(g.default_width_mm, 100u);
  EXPECT_EQ(g.mouse_rects, sample::mouse);
  EXPECT_EQ(g.callback, &callback);
  EXPECT_EQ(g.parameters, nullptr);
  EXPECT_EQ(g.reserved, 0u);
  EXPECT_EQ(g.user_data, 0u);
  EXPECT_TRUE(all_zero(g.host_a));
  EXPECT_TRUE(all_zero(g.host_b));
}

TEST(Declare, NextElementListsAreNullTerminatedInDrawingOrder) {
  ElementHeader* const expected[] = {&sample::lamp.header, &sample::pointer.header, &sample::text.header,
                                     &sample::bar.header,  &sample::strip.header,   &sample::card.header};
  ASSERT_NE(sample::face.header.next, nullptr);
  EXPECT_EQ(sample::face.header.next[0], &sample::lit.header);
  // The null entry is the only mark of a list's end, since no count is stored beside it.
  EXPECT_EQ(sample::face.header.next[1], nullptr);
  for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(sample::lit.header.next[i], expected[i]) << i;
  EXPECT_EQ(sample::lit.header.next[std::size(expected)], nullptr);
  // An element without followers has a null list pointer, not a pointer to an empty list.
  EXPECT_EQ(sample::lamp.header.next, nullptr);
}

TEST(Declare, EveryElementPointsBackAtItsGaugeWithHostFieldsZero) {
  const ElementHeader* all[] = {&sample::face.header, &sample::lit.header,   &sample::lamp.header,
                                &sample::pointer.header, &sample::text.header, &sample::bar.header,
                                &sample::strip.header,  &sample::card.header};
  for (const ElementHeader* e : all) {
    EXPECT_EQ(e->gauge, &sample::gauge);
    EXPECT_TRUE(host_fields_zero(*e)) << e->kind;
  }
  // Each element type has host fields of its own besides the common header, so they are checked
  // type by type.
  EXPECT_TRUE(all_zero(sample::face.host));
  EXPECT_TRUE(all_zero(sample::pointer.host_a) && all_zero(sample::pointer.host_b));
  EXPECT_TRUE(all_zero(sample::text.host_a) && sample::text.host_b == 0 && all_zero(sample::text.host_c) &&
              all_zero(sample::text.host_d) && sample::text.host_e == 0 && all_zero(sample::text.host_f));
  EXPECT_TRUE(all_zero(sample::bar.host_a) && all_zero(sample::bar.host_b));
  EXPECT_TRUE(all_zero(sample::lamp.host) && all_zero(sample::lamp.zero_a) && sample::lamp.zero_b == 0);
  EXPECT_TRUE(all_zero(sample::strip.host_a) && all_zero(sample::strip.host_b) && sample::strip.zero_d == 0);
  EXPECT_TRUE(all_zero(sample::card.host_a) && all_zero(sample::card.host_b));
  for (const VariableRecord* v : {&sample::lamp.source, &sample::pointer.source, &sample::text.source[0],
                                  &sample::text.source[2], &sample::bar.source_y, &sample::card.source_angle}) {
    EXPECT_TRUE(host_fields_zero(*v));
  }
  EXPECT_EQ(sample::text.text, nullptr);  // the host allocates it
}

TEST(Declare, RowsSetKindBitmapPositionFlagsSourcesAndRoutines) {
  EXPECT_EQ(sample::face.header.kind, kStaticImage);
  EXPECT_EQ(sample::face.header.image_flags, 0x3u);

  EXPECT_EQ(sample::lamp.header.kind, kIcon);
  EXPECT_EQ(sample::lamp.header.bitmap, 210);
  EXPECT_EQ(sample::lamp.header.x, 17);
  EXPECT_EQ(sample::lamp.header.y, 9);
  EXPECT_EQ(sample::lamp.picture_count, 5u);
  // The row gives no scale, so 1.0 is the builder's default.
  EXPECT_EQ(sample::lamp.scale, 1.0);
  EXPECT_EQ(sample::lamp.source.token, 354u);
  // A plain var(354) leaves the routine null, while var(10, icon_minus_one) sets both token and
  // routine.
  EXPECT_EQ(sample::lamp.routine, nullptr);
  EXPECT_EQ(sample::lit.routine, &icon_minus_one);

  EXPECT_EQ(sample::pointer.header.kind, kNeedle);
  // pivot(3, 30) lands in the header's offsets, apart from the x and y set by at().
  EXPECT_EQ(sample::pointer.header.offset_x, 3);
  EXPECT_EQ(sample::pointer.header.offset_y, 30);
  EXPECT_EQ(sample::pointer.header.special_flags, 2u);
  EXPECT_EQ(sample::pointer.nonlinearity, sample::scale);
  EXPECT_EQ(sample::pointer.nonlinearity_count, 3u);
  EXPECT_EQ(sample::pointer.max_degrees_per_update, 0.0);
  EXPECT_EQ(sample::scale[1].x, 3);
  EXPECT_EQ(sample::scale[1].value, 10.0);
  EXPECT_EQ(sample::scale[1].host_angle, 0u);

  EXPECT_EQ(sample::text.header.kind, kString);
  // -1 stands for no bitmap, as 0 could be taken for a resource number.
  EXPECT_EQ(sample::text.header.bitmap, -1);
  EXPECT_EQ(sample::text.source[0].token, 3u);
  EXPECT_EQ(sample::text.source[2].token, 5u);
  EXPECT_EQ(sample::text.box_width, 80);
  EXPECT_EQ(sample::text.box_height, 20);
  EXPECT_STREQ(sample::text.font_face, "Quartz");
  EXPECT_EQ(sample::text.text_colour, 0x2DA3FEu);
  EXPECT_EQ(sample::text.highlight_colour, 0xFFFFFFu);
  // Weight, character set and format are not arguments of the row; these are the builder's fixed
  // values.
  EXPECT_EQ(sample::text.font_weight, 400u);
  EXPECT_EQ(sample::text.character_set, 1u);
  EXPECT_EQ(sample::text.format, 0x25u);
  EXPECT_EQ(sample::text.max_length, 7u);
  EXPECT_EQ(sample::text.routine, &text_value);

  EXPECT_EQ(sample::bar.routine_x, &slide);
  EXPECT_EQ(sample::bar.routine_y, nullptr);
  EXPECT_DOUBLE_EQ(sample::bar.scale_x, 0.456693);
  EXPECT_EQ(sample::bar.source_y.token, 8u);

  EXPECT_EQ(sample::strip.header.image_flags, 0x4083u);
  EXPECT_EQ(sample::strip.routine_y, &drum);
  EXPECT_EQ(sample::strip.max_y, 10.0);

  EXPECT_EQ(sample::card.routine_angle, &turn);
  // A computed source keeps token 0, so the routine alone supplies the angle.
  EXPECT_EQ(sample::card.source_angle.token, 0u);
  EXPECT_EQ(sample::card.scale_angle, -1.0);
  EXPECT_FLOAT_EQ(sample::card.texture_scale_x, 0.9f);
  EXPECT_EQ(sample::card.header.offset_x, 40);
}

TEST(Declare, FailureListsEndWithKeyZero) {
  const FailureRecord* two = sample::lamp.header.failures;
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two[0].key, 20u);
  EXPECT_EQ(two[0].action, 2u);
  EXPECT_EQ(two[1].key, 21u);
  EXPECT_EQ(two[1].action, 3u);
  // Key 0 ends the list, so no real failure entry can use that key.
  EXPECT_EQ(two[2].key, 0u);
  // The same list written twice is one list.
  EXPECT_EQ(sample::lit.header.failures, (failures<fail(20, 2)>));
  // no_failures gives a null pointer, so a reader must check for null before looking for the end
  // key.
  EXPECT_EQ(sample::pointer.header.failures, nullptr);
}

TEST(Declare, MouseRowsKeepOrderKindsAndActions) {
  const MouseRect* m = sample::mouse;
  EXPECT_EQ(m[0].kind, kMouseParent);
  EXPECT_EQ(m[0].width, 0);
  EXPECT_EQ(m[0].cursor, kCursorNone);
  EXPECT_EQ(m[1].kind, kMouseChild);
  EXPECT_EQ(m[1].mouse_routine, &click);
  // A rectangle either calls a routine or sends a key event; the field for the other stays zero or
  // null.
  EXPECT_EQ(m[1].key_event, 0u);
  // The left click and repeat flags combined into one word.
  EXPECT_EQ(m[1].mouse_flags, 0x20200000u);
  EXPECT_EQ(m[1].cursor, 5);
  EXPECT_EQ(m[2].kind, kMouseParent);
  EXPECT_EQ(m[2].help_id, 43856u);
  EXPECT_EQ(m[3].key_event, 65708u);
  EXPECT_EQ(m[3].mouse_routine, nullptr);
  // This end closes the inner parent of row 2, and the next one closes the whole-gauge parent of
  // row 0.
  EXPECT_EQ(m[4].kind, kMouseEndOfParent);
  EXPECT_EQ(m[5].kind, kMouseEndOfParent);
  EXPECT_EQ(m[6].kind, kMouseEndOfList);
  for (const MouseRect& r : sample::mouse) EXPECT_EQ(r.host_data, 0u);
}

}  // namespace
