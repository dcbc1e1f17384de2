// Gauge definition records: the data a module declares and the host reads in
// place.  Field order and widths are those of the 32-bit host interface:
// little-endian, 32 bits unless stated, no gaps, 64-bit floats on 4-byte
// boundaries (hence pack(4)).  Fields named host_* are the host's working
// storage: zero in every declaration, never touched by a gauge.
//
// On 64-bit builds (the bench's own host, which no simulator loads) pointers
// grow to 8 bytes and the records keep natural alignment, so no field is
// ever misaligned there; everything else keeps its order and width.  The
// offsets are checked at compile time wherever pointers are 4 bytes (the
// i386 and win32 builds), so a layout slip fails those compiles.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/abi.h"

namespace gauge {

struct GaugeHeader;
struct ElementHeader;
struct GaugeNeedle;
struct GaugeString;
struct GaugeSlider;
struct GaugeIcon;
struct GaugeMovingImage;
struct GaugeSprite;

// ---------------------------------------------------------------------------
// Routine signatures the host calls.

struct MousePosition {
  std::int32_t x;
  std::int32_t y;
};

using NeedleRoutine = double(GAUGE_CALL*)(GaugeNeedle*);
using StringRoutine = double(GAUGE_CALL*)(GaugeString*);
using SliderRoutine = double(GAUGE_CALL*)(GaugeSlider*);
using IconRoutine = double(GAUGE_CALL*)(GaugeIcon*);
using MovingImageRoutine = double(GAUGE_CALL*)(GaugeMovingImage*);
using SpriteRoutine = double(GAUGE_CALL*)(GaugeSprite*);
using MouseRoutine = std::int32_t(GAUGE_CALL*)(MousePosition*, std::uint32_t mouse_flags);
// `extra` is 32 bits on the real host; on 64-bit benches it carries a handle.
using GaugeCallback = void(GAUGE_CALL*)(GaugeHeader*, std::int32_t service, std::uintptr_t extra);
using GlueRoutine = void(GAUGE_CALL*)();
using GlueRoutineWithArg = void(GAUGE_CALL*)(std::uintptr_t extra);
using ModuleRoutine = void(GAUGE_CALL*)();

// ---------------------------------------------------------------------------
// Codes and flag words.

enum ElementKind : std::uint32_t {
  kStaticImage = 0,
  kNeedle = 1,
  kString = 2,
  kSlider = 3,
  kIcon = 4,
  kMovingImage = 5,
  kSprite = 6,
};

// Image flags.  Routines change only kLit and kHidden; the others are
// drawing options whose effect belongs to the host.
inline constexpr std::uint32_t kDrawOptions = 0x00000003;
inline constexpr std::uint32_t kLit = 0x00000004;
inline constexpr std::uint32_t kDrawRotated = 0x00000080;
inline constexpr std::uint32_t kDrawCircular = 0x00004000;
inline constexpr std::uint32_t kHidden = 0x40000000;

enum MouseRectKind : std::uint32_t {
  kMouseEndOfList = 0,
  kMouseParent = 1,
  kMouseChild = 2,
  kMouseEndOfParent = 3,
};

inline constexpr std::uint32_t kMouseLeftClick = 0x20000000;
inline constexpr std::uint32_t kMouseRepeat = 0x00200000;
inline constexpr std::uint32_t kMouseDrag = 0x00800000;

inline constexpr std::int32_t kCursorNone = -1;
inline constexpr std::int32_t kCursorInactive = 0;
inline constexpr std::int32_t kCursorIncrease = 1;
inline constexpr std::int32_t kCursorDecrease = 2;
inline constexpr std::int32_t kCursorPush = 5;

inline constexpr std::uint32_t kGaugeVersion = 700;

#if UINTPTR_MAX == 0xFFFFFFFFu
#define GAUGE_RECORDS_PACKED 1
#pragma pack(push, 4)
#endif

// ---------------------------------------------------------------------------
// Variable record.

union VariableValue {
  double f;          // 64-bit float variables
  std::int32_t i;    // integer-typed variables: first 4 bytes
  std::uint32_t u;   // packed frequencies, codes and flag words
};

struct VariableRecord {
  std::uint32_t token;  // simulation variable number, 0 = none
  void* host_pointer;
  std::uint32_t host_type;
  VariableValue value;
  VariableValue host_previous;
};

// ---------------------------------------------------------------------------
// Failure records, nonlinearity entries, mouse rectangles.

struct FailureRecord {
  std::uint32_t key;     // host failure system; 0 ends a list
  std::uint32_t action;  // what the host does to the element
  std::uint32_t reserved;
};

struct Nonlinearity {
  std::int32_t x;  // background pixel of the scale point
  std::int32_t y;
  double value;    // value at which the needle points there
  std::uint32_t host_angle;
  std::uint32_t reserved;
};

struct MouseRect {
  std::uint32_t kind;  // MouseRectKind
  std::int32_t x, y, width, height;
  std::int32_t cursor;
  std::uint32_t help_id;
  std::uint32_t mouse_flags;
  std::uint32_t key_event;
  MouseRoutine mouse_routine;
  std::uint32_t host_data;
};

// ---------------------------------------------------------------------------
// Elements.  Every element starts with this header.

struct ElementHeader {
  std::uint32_t kind;    // ElementKind
  std::int32_t bitmap;   // resource number, -1 for strings
  std::int32_t x, y;     // position on the background
  std::uint32_t host_a[2];
  std::int32_t offset_x, offset_y;  // needle pivot / sprite rotation centre
  GaugeHeader* gauge;
  std::uint32_t host_b;
  ElementHeader** next;           // null-terminated children, or null
  FailureRecord* failures;        // list ended by key 0, or null
  std::uint32_t image_flags;
  std::uint32_t special_flags;
  std::uint32_t host_c;
};

struct GaugeStatic {
  ElementHeader header;
  std::uint32_t host[9];
};

struct GaugeNeedle {
  ElementHeader header;
  VariableRecord source;
  std::uint32_t host_a[6];
  Nonlinearity* nonlinearity;
  std::uint32_t nonlinearity_count;
  std::uint32_t host_b[26];
  NeedleRoutine routine;
  double max_degrees_per_update;
};

struct GaugeString {
  ElementHeader header;
  VariableRecord source[3];
  std::uint32_t host_a[10];
  char* text;  // host-allocated buffer of max_length + 1 bytes
  std::uint32_t host_b;
  std::int32_t box_width, box_height;
  std::uint32_t host_c[2];
  std::uint32_t text_colour, background_colour, highlight_colour;  // 0x00BBGGRR
  std::uint32_t host_d[7];
  char font_face[32];
  std::uint32_t font_weight;
  std::uint32_t character_set;
  std::uint32_t format;  // DrawText flags
  std::uint32_t max_length;
  std::uint32_t host_e;
  std::uint32_t* highlights;  // triples ended by a zero entry, or null
  std::uint32_t host_f[2];
  StringRoutine routine;
};

struct GaugeSlider {
  ElementHeader header;
  VariableRecord source_x;
  std::uint32_t zero_a;
  double scale_x;
  std::uint32_t zero_b;
  VariableRecord source_y;
  std::uint32_t zero_c;
  double scale_y;
  std::uint32_t host_a[6];
  SliderRoutine routine_x;
  SliderRoutine routine_y;
  std::uint32_t host_b[4];
};

struct GaugeIcon {
  ElementHeader header;
  VariableRecord source;
  std::uint32_t zero_a[3];
  double scale;
  std::uint32_t zero_b;
  std::uint32_t picture_count;
  std::uint32_t host[4];
  IconRoutine routine;
};

struct GaugeMovingImage {
  ElementHeader header;
  VariableRecord source_x;
  std::uint32_t zero_a;
  double min_x, max_x;
  std::uint32_t zero_b;
  VariableRecord source_y;
  std::uint32_t zero_c;
  double min_y, max_y;
  std::uint32_t host_a[21];
  std::uint32_t zero_d;  // no x routine in this system
  MovingImageRoutine routine_y;
  std::uint32_t host_b[4];
};

struct GaugeSprite {
  ElementHeader header;
  VariableRecord source_x;
  std::uint32_t zero_a;
  double scale_x;
  VariableRecord source_y;
  std::uint32_t zero_b;
  double scale_y;
  VariableRecord source_angle;
  std::uint32_t zero_c;
  double scale_angle;
  float texture_scale_x, texture_scale_y;
  std::uint32_t host_a[32];
  SpriteRoutine routine_x;
  SpriteRoutine routine_y;
  SpriteRoutine routine_angle;
  std::uint32_t host_b[6];
};

// ---------------------------------------------------------------------------
// Gauge header.

struct GaugeHeader {
  std::uint32_t version;  // kGaugeVersion
  const char* name;
  ElementHeader** root;   // points at the background element's pointer
  GlueRoutine query;
  GlueRoutineWithArg install;
  GlueRoutine initialize;
  GlueRoutine update;
  GlueRoutineWithArg generate;
  GlueRoutine draw;
  GlueRoutine kill;
  std::uint32_t reserved;
  std::uint32_t default_width_mm;
  std::uint32_t host_a[8];
  MouseRect* mouse_rects;
  GaugeCallback callback;
  std::uint32_t user_data;
  char* parameters;  // filled by the host from the panel configuration
  std::uint32_t host_b[6];
};

#if GAUGE_RECORDS_PACKED
#pragma pack(pop)
#endif

// ---------------------------------------------------------------------------
// Where the programs that read module records (the bench's loader, gaucheck)
// find the fields they check.  kHostOffsets is the 32-bit host interface, as
// a Windows module file holds the records; kOwnOffsets is this build's own
// layout, which is the same wherever pointers are 4 bytes.

struct RecordOffsets {
  std::size_t pointer_size;
  // GaugeHeader; the seven glue routine slots follow one another from
  // header_glue.
  std::size_t header_version, header_name, header_root, header_glue, header_reserved, header_width, header_host_a,
      header_mouse_rects, header_user_data;
  std::size_t element_kind, element_bitmap, element_gauge, element_next, element_failures;
  std::size_t failure_size;
  std::size_t needle_nonlinearity, needle_nonlinearity_count, nonlinearity_size;
  std::size_t string_max_length, string_highlights;
  std::size_t icon_picture_count;
  std::size_t mouse_rect_size, mouse_kind, mouse_width, mouse_height, mouse_key_event, mouse_routine;

  constexpr bool operator==(const RecordOffsets&) const = default;
};

inline constexpr RecordOffsets kHostOffsets{
    .pointer_size = 4,
    .header_version = 0,
    .header_name = 4,
    .header_root = 8,
    .header_glue = 12,
    .header_reserved = 40,
    .header_width = 44,
    .header_host_a = 48,
    .header_mouse_rects = 80,
    .header_user_data = 88,
    .element_kind = 0,
    .element_bitmap = 4,
    .element_gauge = 32,
    .element_next = 40,
    .element_failures = 44,
    .failure_size = 12,
    .needle_nonlinearity = 112,
    .needle_nonlinearity_count = 116,
    .nonlinearity_size = 24,
    .string_max_length = 292,
    .string_highlights = 300,
    .icon_picture_count = 112,
    .mouse_rect_size = 44,
    .mouse_kind = 0,
    .mouse_width = 12,
    .mouse_height = 16,
    .mouse_key_event = 32,
    .mouse_routine = 36,
};

inline constexpr RecordOffsets kOwnOffsets{
    .pointer_size = sizeof(void*),
    .header_version = offsetof(GaugeHeader, version),
    .header_name = offsetof(GaugeHeader, name),
    .header_root = offsetof(GaugeHeader, root),
    .header_glue = offsetof(GaugeHeader, query),
    .header_reserved = offsetof(GaugeHeader, reserved),
    .header_width = offsetof(GaugeHeader, default_width_mm),
    .header_host_a = offsetof(GaugeHeader, host_a),
    .header_mouse_rects = offsetof(GaugeHeader, mouse_rects),
    .header_user_data = offsetof(GaugeHeader, user_data),
    .element_kind = offsetof(ElementHeader, kind),
    .element_bitmap = offsetof(ElementHeader, bitmap),
    .element_gauge = offsetof(ElementHeader, gauge),
    .element_next = offsetof(ElementHeader, next),
    .element_failures = offsetof(ElementHeader, failures),
    .failure_size = sizeof(FailureRecord),
    .needle_nonlinearity = offsetof(GaugeNeedle, nonlinearity),
    .needle_nonlinearity_count = offsetof(GaugeNeedle, nonlinearity_count),
    .nonlinearity_size = sizeof(Nonlinearity),
    .string_max_length = offsetof(GaugeString, max_length),
    .string_highlights = offsetof(GaugeString, highlights),
    .icon_picture_count = offsetof(GaugeIcon, picture_count),
    .mouse_rect_size = sizeof(MouseRect),
    .mouse_kind = offsetof(MouseRect, kind),
    .mouse_width = offsetof(MouseRect, width),
    .mouse_height = offsetof(MouseRect, height),
    .mouse_key_event = offsetof(MouseRect, key_event),
    .mouse_routine = offsetof(MouseRect, mouse_routine),
};

// ---------------------------------------------------------------------------
// The 32-bit layout, checked wherever pointers are 4 bytes.

#if UINTPTR_MAX == 0xFFFFFFFFu
#define GAUGE_LAYOUT(type, field, offset) static_assert(offsetof(type, field) == (offset), #type "." #field)
#define GAUGE_SIZE(type, size) static_assert(sizeof(type) == (size), "sizeof " #type)

GAUGE_LAYOUT(VariableRecord, token, 0);
GAUGE_LAYOUT(VariableRecord, host_pointer, 4);
GAUGE_LAYOUT(VariableRecord, host_type, 8);
GAUGE_LAYOUT(VariableRecord, value, 12);
GAUGE_LAYOUT(VariableRecord, host_previous, 20);
GAUGE_SIZE(VariableRecord, 28);

GAUGE_LAYOUT(FailureRecord, key, 0);
GAUGE_LAYOUT(FailureRecord, action, 4);
GAUGE_LAYOUT(FailureRecord, reserved, 8);
GAUGE_SIZE(FailureRecord, 12);

GAUGE_LAYOUT(Nonlinearity, x, 0);
GAUGE_LAYOUT(Nonlinearity, y, 4);
GAUGE_LAYOUT(Nonlinearity, value, 8);
GAUGE_LAYOUT(Nonlinearity, host_angle, 16);
GAUGE_LAYOUT(Nonlinearity, reserved, 20);
GAUGE_SIZE(Nonlinearity, 24);

GAUGE_LAYOUT(MouseRect, kind, 0);
GAUGE_LAYOUT(MouseRect, x, 4);
GAUGE_LAYOUT(MouseRect, y, 8);
GAUGE_LAYOUT(MouseRect, width, 12);
GAUGE_LAYOUT(MouseRect, height, 16);
GAUGE_LAYOUT(MouseRect, cursor, 20);
GAUGE_LAYOUT(MouseRect, help_id, 24);
GAUGE_LAYOUT(MouseRect, mouse_flags, 28);
GAUGE_LAYOUT(MouseRect, key_event, 32);
GAUGE_LAYOUT(MouseRect, mouse_routine, 36);
GAUGE_LAYOUT(MouseRect, host_data, 40);
GAUGE_SIZE(MouseRect, 44);

GAUGE_LAYOUT(ElementHeader, kind, 0);
GAUGE_LAYOUT(ElementHeader, bitmap, 4);
GAUGE_LAYOUT(ElementHeader, x, 8);
GAUGE_LAYOUT(ElementHeader, y, 12);
GAUGE_LAYOUT(ElementHeader, host_a, 16);
GAUGE_LAYOUT(ElementHeader, offset_x, 24);
GAUGE_LAYOUT(ElementHeader, offset_y, 28);
GAUGE_LAYOUT(ElementHeader, gauge, 32);
GAUGE_LAYOUT(ElementHeader, host_b, 36);
GAUGE_LAYOUT(ElementHeader, next, 40);
GAUGE_LAYOUT(ElementHeader, failures, 44);
GAUGE_LAYOUT(ElementHeader, image_flags, 48);
GAUGE_LAYOUT(ElementHeader, special_flags, 52);
GAUGE_LAYOUT(ElementHeader, host_c, 56);
GAUGE_SIZE(ElementHeader, 60);

GAUGE_LAYOUT(GaugeStatic, host, 60);
GAUGE_SIZE(GaugeStatic, 96);

GAUGE_LAYOUT(GaugeNeedle, source, 60);
GAUGE_LAYOUT(GaugeNeedle, host_a, 88);
GAUGE_LAYOUT(GaugeNeedle, nonlinearity, 112);
GAUGE_LAYOUT(GaugeNeedle, nonlinearity_count, 116);
GAUGE_LAYOUT(GaugeNeedle, host_b, 120);
GAUGE_LAYOUT(GaugeNeedle, routine, 224);
GAUGE_LAYOUT(GaugeNeedle, max_degrees_per_update, 228);
GAUGE_SIZE(GaugeNeedle, 236);

GAUGE_LAYOUT(GaugeString, source, 60);
GAUGE_LAYOUT(GaugeString, host_a, 144);
GAUGE_LAYOUT(GaugeString, text, 184);
GAUGE_LAYOUT(GaugeString, host_b, 188);
GAUGE_LAYOUT(GaugeString, box_width, 192);
GAUGE_LAYOUT(GaugeString, box_height, 196);
GAUGE_LAYOUT(GaugeString, host_c, 200);
GAUGE_LAYOUT(GaugeString, text_colour, 208);
GAUGE_LAYOUT(GaugeString, background_colour, 212);
GAUGE_LAYOUT(GaugeString, highlight_colour, 216);
GAUGE_LAYOUT(GaugeString, host_d, 220);
GAUGE_LAYOUT(GaugeString, font_face, 248);
GAUGE_LAYOUT(GaugeString, font_weight, 280);
GAUGE_LAYOUT(GaugeString, character_set, 284);
GAUGE_LAYOUT(GaugeString, format, 288);
GAUGE_LAYOUT(GaugeString, max_length, 292);
GAUGE_LAYOUT(GaugeString, host_e, 296);
GAUGE_LAYOUT(GaugeString, highlights, 300);
GAUGE_LAYOUT(GaugeString, host_f, 304);
GAUGE_LAYOUT(GaugeString, routine, 312);
GAUGE_SIZE(GaugeString, 316);

GAUGE_LAYOUT(GaugeSlider, source_x, 60);
GAUGE_LAYOUT(GaugeSlider, zero_a, 88);
GAUGE_LAYOUT(GaugeSlider, scale_x, 92);
GAUGE_LAYOUT(GaugeSlider, zero_b, 100);
GAUGE_LAYOUT(GaugeSlider, source_y, 104);
GAUGE_LAYOUT(GaugeSlider, zero_c, 132);
GAUGE_LAYOUT(GaugeSlider, scale_y, 136);
GAUGE_LAYOUT(GaugeSlider, host_a, 144);
GAUGE_LAYOUT(GaugeSlider, routine_x, 168);
GAUGE_LAYOUT(GaugeSlider, routine_y, 172);
GAUGE_LAYOUT(GaugeSlider, host_b, 176);
GAUGE_SIZE(GaugeSlider, 192);

GAUGE_LAYOUT(GaugeIcon, source, 60);
GAUGE_LAYOUT(GaugeIcon, zero_a, 88);
GAUGE_LAYOUT(GaugeIcon, scale, 100);
GAUGE_LAYOUT(GaugeIcon, zero_b, 108);
GAUGE_LAYOUT(GaugeIcon, picture_count, 112);
GAUGE_LAYOUT(GaugeIcon, host, 116);
GAUGE_LAYOUT(GaugeIcon, routine, 132);
GAUGE_SIZE(GaugeIcon, 136);

GAUGE_LAYOUT(GaugeMovingImage, source_x, 60);
GAUGE_LAYOUT(GaugeMovingImage, zero_a, 88);
GAUGE_LAYOUT(GaugeMovingImage, min_x, 92);
GAUGE_LAYOUT(GaugeMovingImage, max_x, 100);
GAUGE_LAYOUT(GaugeMovingImage, zero_b, 108);
GAUGE_LAYOUT(GaugeMovingImage, source_y, 112);
GAUGE_LAYOUT(GaugeMovingImage, zero_c, 140);
GAUGE_LAYOUT(GaugeMovingImage, min_y, 144);
GAUGE_LAYOUT(GaugeMovingImage, max_y, 152);
GAUGE_LAYOUT(GaugeMovingImage, host_a, 160);
GAUGE_LAYOUT(GaugeMovingImage, zero_d, 244);
GAUGE_LAYOUT(GaugeMovingImage, routine_y, 248);
GAUGE_LAYOUT(GaugeMovingImage, host_b, 252);
GAUGE_SIZE(GaugeMovingImage, 268);

GAUGE_LAYOUT(GaugeSprite, source_x, 60);
GAUGE_LAYOUT(GaugeSprite, zero_a, 88);
GAUGE_LAYOUT(GaugeSprite, scale_x, 92);
GAUGE_LAYOUT(GaugeSprite, source_y, 100);
GAUGE_LAYOUT(GaugeSprite, zero_b, 128);
GAUGE_LAYOUT(GaugeSprite, scale_y, 132);
GAUGE_LAYOUT(GaugeSprite, source_angle, 140);
GAUGE_LAYOUT(GaugeSprite, zero_c, 168);
GAUGE_LAYOUT(GaugeSprite, scale_angle, 172);
GAUGE_LAYOUT(GaugeSprite, texture_scale_x, 180);
GAUGE_LAYOUT(GaugeSprite, texture_scale_y, 184);
GAUGE_LAYOUT(GaugeSprite, host_a, 188);
GAUGE_LAYOUT(GaugeSprite, routine_x, 316);
GAUGE_LAYOUT(GaugeSprite, routine_y, 320);
GAUGE_LAYOUT(GaugeSprite, routine_angle, 324);
GAUGE_LAYOUT(GaugeSprite, host_b, 328);
GAUGE_SIZE(GaugeSprite, 352);

GAUGE_LAYOUT(GaugeHeader, version, 0);
GAUGE_LAYOUT(GaugeHeader, name, 4);
GAUGE_LAYOUT(GaugeHeader, root, 8);
GAUGE_LAYOUT(GaugeHeader, query, 12);
GAUGE_LAYOUT(GaugeHeader, install, 16);
GAUGE_LAYOUT(GaugeHeader, initialize, 20);
GAUGE_LAYOUT(GaugeHeader, update, 24);
GAUGE_LAYOUT(GaugeHeader, generate, 28);
GAUGE_LAYOUT(GaugeHeader, draw, 32);
GAUGE_LAYOUT(GaugeHeader, kill, 36);
GAUGE_LAYOUT(GaugeHeader, reserved, 40);
GAUGE_LAYOUT(GaugeHeader, default_width_mm, 44);
GAUGE_LAYOUT(GaugeHeader, host_a, 48);
GAUGE_LAYOUT(GaugeHeader, mouse_rects, 80);
GAUGE_LAYOUT(GaugeHeader, callback, 84);
GAUGE_LAYOUT(GaugeHeader, user_data, 88);
GAUGE_LAYOUT(GaugeHeader, parameters, 92);
GAUGE_LAYOUT(GaugeHeader, host_b, 96);
GAUGE_SIZE(GaugeHeader, 120);

static_assert(kOwnOffsets == kHostOffsets, "the named offsets follow the records");

#undef GAUGE_LAYOUT
#undef GAUGE_SIZE
#endif

}  // namespace gauge
