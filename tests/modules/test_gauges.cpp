// Test_Gauges: a module built only for the tests.  "Test Dial" carries one
// element of every kind, a nonlinear needle and nested mouse rectangles;
// "Test Lamp" is the smallest gauge there is.  Its callback reports every
// service code it receives as key event kCallbackEvent + code, with the
// extra argument as parameter, so a host's life cycle shows in the key
// event log.
//
// Simulation variables read: 10 (panel lights), 100 (dial value),
// 101 (lamp picture).
#include <cstdio>

#include "framework/declare.h"
#include "framework/parameters.h"

namespace test_gauges {

using namespace gauge;

inline constexpr std::uint32_t kCallbackEvent = 90000;
inline constexpr std::uint32_t kLampClickEvent = 90100;

// ---------------------------------------------------------------------------
// Test Dial

namespace dial {

extern GaugeHeader gauge;
extern GaugeIcon lit_face, lamp;
extern GaugeNeedle pointer;
extern GaugeString readout;
extern GaugeSlider knob;
extern GaugeMovingImage drum;
extern GaugeSprite card;
constexpr ElementRows row{&gauge};

int clicks = 0;  // clicks on the readout area

double GAUGE_CALL lit_face_update(GaugeIcon* icon) { return icon->source.value.f - 1.0; }

double GAUGE_CALL readout_update(GaugeString* string) {
  const double v = string->source[0].value.f;
  std::snprintf(string->text, string->max_length + 1, "%05.1f", v);
  return v;
}

double GAUGE_CALL drum_update(GaugeMovingImage* image) { return image->source_y.value.f / 10.0; }

std::int32_t GAUGE_CALL readout_click(MousePosition* where, std::uint32_t) {
  ++clicks;
  trigger_key_event(kLampClickEvent, static_cast<std::uint32_t>(where->x * 1000 + where->y));
  return 0;
}

void GAUGE_CALL callback(GaugeHeader*, std::int32_t service, std::uintptr_t extra) {
  trigger_key_event(kCallbackEvent + static_cast<std::uint32_t>(service), static_cast<std::uint32_t>(extra));
}

constinit Nonlinearity kScale[] = {
    scale_point(48, 60, 0.0),
    scale_point(8, 32, 50.0),
    scale_point(48, 4, 100.0),
    scale_point(48, 4, 101.0),  // repeated end: pegs at 100
};

constexpr TextStyle kReadoutStyle{"Quartz", 0x2DA3FE, 0x000000, 0xFFFFFF};

//                                    bitmap pics position   flags   failures
constinit GaugeStatic face = row.static_image(100, at(0, 0), 0x3, next_list<lit_face>);
constinit GaugeIcon lit_face = row.icon(101, 1, at(0, 0), 0x7, failures<fail(20, 2)>,
                                        var(10, lit_face_update), next_list<lamp, pointer, readout, knob, drum, card>);
constinit GaugeIcon lamp = row.icon(110, 2, at(4, 4), 0x7, failures<fail(20, 2), fail(21, 3)>, var(101));
constinit GaugeNeedle pointer = row.needle(120, at(48, 32), pivot(2, 28), 0x83, no_failures, var(100),
                                           nonlinear(kScale));
constinit GaugeString readout = row.string(at(30, 44), box(36, 12), 0x3, no_failures, text_vars(100),
                                           readout_update, kReadoutStyle, 5);
constinit GaugeSlider knob = row.slider(150, at(80, 50), 0x3, no_failures, var(102), 0.5, no_source, 0.0);
constinit GaugeMovingImage drum = row.moving_image(130, at(80, 4), 0x3, no_failures, no_source, 0.0, 0.0,
                                                   var(103, drum_update), 0.0, 10.0);
constinit GaugeSprite card = row.sprite(140, at(20, 20), pivot(20, 20), 0x83, no_failures, no_source, 0.0,
                                        no_source, 0.0, var(104), -1.0);

constinit MouseRect mouse_rects[] = {
    whole_gauge(1000),
    mouse_parent(30, 40, 40, 20, 1001),
    mouse_call(6, 4, 24, 12, kCursorPush, kMouseLeftClick, readout_click),
    parent_end(),
    mouse_event(80, 50, 8, 8, kCursorIncrease, kMouseLeftClick | kMouseRepeat, 65000),
    parent_end(),
    list_end(),
};

constinit GaugeHeader gauge = gauge_header("Test Dial", root<face>, 100, mouse_rects, callback);

}  // namespace dial

// ---------------------------------------------------------------------------
// Test Lamp

namespace lamp {

extern GaugeHeader gauge;
extern GaugeIcon light;
constexpr ElementRows row{&gauge};

constinit GaugeStatic base = row.static_image(110, at(0, 0), 0x3, next_list<light>);
constinit GaugeIcon light = row.icon(110, 2, at(0, 0), 0x3, no_failures, var(101));
constinit MouseRect mouse_rects[] = {whole_gauge(), parent_end(), list_end()};
constinit GaugeHeader gauge = gauge_header("Test Lamp", root<base>, 19, mouse_rects);

}  // namespace lamp

}  // namespace test_gauges

GAUGE_MODULE_TABLE(gauge::module_init, gauge::module_deinit, &test_gauges::dial::gauge, &test_gauges::lamp::gauge)
