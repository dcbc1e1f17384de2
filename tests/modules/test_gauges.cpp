// Test_Gauges: a module built only for the tests, exercising every part of
// the host interface.
//
// "Test Dial" carries one element of every kind, a nonlinear needle and
// nested mouse rectangles.  Its callback reports every service code it
// receives as key event kCallbackEvent + code (parameter: the extra
// argument), so a host's life cycle shows in the key event log.  At install
// a parameters string "vN" moves its lamp's variable from 101 to 101 + N, in
// its own records, as engine-selection gauges do.
//
// "Test Lamp" finds the host window and starts a 100 ms timer at install
// (each tick sends kTimerEvent with the tick count), opens the audio device
// and loads WAVE 500; a click on it plays the sound and toggles panel window
// 50.  A parameters string "bN" makes its background bitmap N, written into
// the declaration at install.  Removal stops the timer and releases the
// sound.
//
// Simulation variables read: 10 (panel lights), 100 (dial value), 101 (lamp
// picture), 102 (knob), 103 (drum), 104 (card angle), 105 (heading tape,
// which runs from 360 at its left end to 0 at its right, as a compass
// card does).

#include "framework/declare.h"
#include "framework/parameters.h"
#include "framework/text_format.h"
#include "platform/platform.h"
#include "platform/riff.h"
#include "tests/modules/gauge_table.h"
#include "tests/modules/scales.h"

namespace test_gauges {

using namespace gauge;

inline constexpr std::uint32_t kCallbackEvent = 90000;
inline constexpr std::uint32_t kReadoutClickEvent = 90100;
inline constexpr std::uint32_t kTimerEvent = 90200;
inline constexpr std::uint32_t kDragEvent = 90300;

// ---------------------------------------------------------------------------
// Test Dial

namespace dial {

constexpr std::size_t kPublished = published_index(kPublishedGauges, "Test Dial");
extern GaugeHeader gauge;
extern GaugeIcon lit_face, lamp;
extern GaugeNeedle pointer;
extern GaugeString readout;
extern GaugeSlider knob;
extern GaugeMovingImage drum;
extern GaugeSprite card;
extern GaugeMovingImage tape;
constexpr ElementRows row{&gauge};

double GAUGE_CALL lit_face_update(GaugeIcon* icon) { return icon->source.value.f - 1.0; }

double GAUGE_CALL readout_update(GaugeString* string) {
  const double v = string->source[0].value.f;
  format_text(string->text, string->max_length + 1, "%05.1f\xB0", v);
  return v;
}

// x * 1000 + y, wrapping in 32 bits whatever the position.
std::uint32_t position_code(const MousePosition* where) {
  return static_cast<std::uint32_t>(where->x) * 1000u + static_cast<std::uint32_t>(where->y);
}

double GAUGE_CALL drum_update(GaugeMovingImage* image) { return image->source_y.value.f / 10.0; }

std::int32_t GAUGE_CALL readout_click(MousePosition* where, std::uint32_t) {
  trigger_key_event(kReadoutClickEvent, position_code(where));
  return 0;
}

std::int32_t GAUGE_CALL knob_drag(MousePosition* where, std::uint32_t flags) {
  const bool moving = (flags & kMouseDrag) != 0;
  trigger_key_event(kDragEvent + (moving ? 1 : 0), position_code(where));
  return 0;
}

// Calls a slot no host offers: the host must report it.
std::int32_t GAUGE_CALL bad_service_click(MousePosition*, std::uint32_t) {
  if (ServiceTable* table = host_services()) table->slot[30]();
  return 0;
}

void GAUGE_CALL callback(GaugeHeader* header, std::int32_t service, std::uintptr_t extra) {
  if (service == kInstall) {
    double move = 0;
    parameter_value(header, "v", &move);
    // The lamp: the first child of the lit face, reached through the records.
    ElementHeader* lit = (*header->root)->next[0];
    reinterpret_cast<GaugeIcon*>(lit->next[0])->source.token += static_cast<std::uint32_t>(move);
  }
  trigger_key_event(kCallbackEvent + static_cast<std::uint32_t>(service), static_cast<std::uint32_t>(extra));
}

// The needle's table, from the scale its face is drawn with.
constinit auto kScale = nonlinearity_table(kTestDialPoints);

constinit std::uint32_t kReadoutHighlights[] = {23, 0, 5, 0, 0, 0};
constexpr TextStyle kReadoutStyle{"Quartz", 0x2DA3FE, 0x000000, 0xFFFFFF, 400, 1, 0x25, kReadoutHighlights};

//                                    bitmap pics position   flags   failures
constinit GaugeStatic face = row.static_image(100, at(0, 0), 0x3, next_list<lit_face>);
constinit GaugeIcon lit_face = row.icon(101, 1, at(0, 0), 0x7, failures<fail(20, 2)>,
                                        var(10, lit_face_update), next_list<lamp, pointer, readout, knob, drum, card, tape>);
constinit GaugeIcon lamp = row.icon(110, 2, at(4, 4), 0x7, failures<fail(20, 2), fail(21, 3)>, var(101));
constinit GaugeNeedle pointer = row.needle(120, at(48, 32), pivot(2, 2), 0x83, no_failures, var(100),
                                           nonlinear(kScale));
constinit GaugeString readout = row.string(at(30, 44), box(36, 12), 0x3, no_failures, text_vars(100),
                                           readout_update, kReadoutStyle, 6);
constinit GaugeSlider knob = row.slider(150, at(80, 50), 0x3, no_failures, var(102), 0.5, no_source, 0.0);
constinit GaugeMovingImage drum = row.moving_image(130, at(80, 4), 0x3, no_failures, no_source, 0.0, 0.0,
                                                   var(103, drum_update), 0.0, 10.0);
constinit GaugeSprite card = row.sprite(140, at(0, 0), pivot(20, 20), 0x83, no_failures, no_source, 0.0,
                                        no_source, 0.0, var(104), -1.0);
constinit GaugeMovingImage tape = row.moving_image(180, at(4, 50), 0x3, no_failures, var(105), 360.0, 0.0,
                                                   no_source, 360.0, 360.0);

constinit MouseRect mouse_rects[] = {
    whole_gauge(1000),
    mouse_parent(30, 40, 40, 20, 1001),
    mouse_call(6, 4, 24, 12, kCursorPush, kMouseLeftClick, readout_click),
    parent_end(),
    mouse_event(80, 50, 8, 8, kCursorIncrease, kMouseLeftClick | kMouseRepeat, 65000),
    mouse_event(88, 50, 8, 8, kCursorDecrease, kMouseLeftClick, 65001),
    mouse_call(0, 0, 10, 10, kCursorPush, kMouseLeftClick | kMouseDrag, knob_drag),
    mouse_call(86, 0, 10, 10, kCursorPush, kMouseLeftClick, bad_service_click),
    parent_end(),
    list_end(),
};

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects, callback);

}  // namespace dial

// ---------------------------------------------------------------------------
// Test Lamp

namespace lamp {

constexpr std::size_t kPublished = published_index(kPublishedGauges, "Test Lamp");
extern GaugeHeader gauge;
extern GaugeIcon light;
constexpr ElementRows row{&gauge};

std::uint32_t ticks = 0;
platform::Handle device = 0;
platform::Handle click_sound = 0;

void GAUGE_CALL tick(platform::Handle, std::uint32_t, std::uintptr_t, std::uint32_t) {
  trigger_key_event(kTimerEvent, ++ticks);
}

// The samples and format of a WAVE resource's data and fmt chunks.
bool load_wave(platform::Handle module, std::uint32_t id) {
  const platform::WaveChunks wave = platform::find_wave_chunks(platform::find_resource(module, platform::kWaveType, id));
  if (wave.data.empty()) return false;
  click_sound = platform::audio_buffer_create(device, platform::read_wave_format(wave.format), wave.data, 0x80E0);
  return click_sound != 0;
}

std::int32_t GAUGE_CALL lamp_click(MousePosition*, std::uint32_t) {
  if (click_sound) platform::audio_buffer_play(click_sound, false);
  panel_window_toggle(50);
  return 0;
}

void GAUGE_CALL callback(GaugeHeader* header, std::int32_t service, std::uintptr_t extra) {
  if (service == kInstall) {
    double picture = 0;
    parameter_value(header, "b", &picture);
    // Bitmap ids are 16-bit resource numbers; anything else is ignored.
    if (picture > 0 && picture < 65536) (*header->root)->bitmap = static_cast<std::int32_t>(picture);
    const platform::Handle window = platform::find_window("FS98MAIN");
    platform::set_timer(window, 7, 100, tick);
    device = platform::audio_device_create();
    if (device && platform::audio_device_set_cooperative_level(device, window, 1)) load_wave(extra, 500);
  } else if (service == kKill) {
    platform::kill_timer(platform::find_window("FS98MAIN"), 7);
    platform::audio_buffer_release(click_sound);
    platform::audio_device_release(device);
    click_sound = device = 0;
  }
}

constinit GaugeStatic base = row.static_image(110, at(0, 0), 0x3, next_list<light>);
constinit GaugeIcon light = row.icon(110, 2, at(0, 0), 0x3, no_failures, var(101));
constinit MouseRect mouse_rects[] = {
    whole_gauge(),
    mouse_call(0, 0, 16, 10, kCursorPush, kMouseLeftClick, lamp_click),
    parent_end(),
    list_end(),
};
constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<base>, mouse_rects, callback);

}  // namespace lamp

}  // namespace test_gauges

GAUGE_MODULE_TABLE(test_gauges::kPublishedGauges, gauge::module_init, gauge::module_deinit,
                   GAUGE_ENTRY(test_gauges::dial), GAUGE_ENTRY(test_gauges::lamp))
