// Alt_Bat_Switch and Avionics_Switch: the master rockers.  A click sends the
// rocker's toggle event and plays the switch click.  Each gauge opens its
// own audio device and loads its own copy of the click at install, and
// gives both back at removal; with no sound the rockers work silently.
//
// Placed twice, a gauge shares its handles between the placements: the
// first install opens them, the last removal gives them back.
//
// Reads:   AlternatorSwitch, BatterySwitch, AvionicsMaster; the click
//          (WAVE 440) from the module handle given at install.
// Sends:   AlternatorToggle, BatteryToggle, AvionicsMasterToggle.
// Shares:  nothing; the sound player's `sound_enabled` silences the clicks
//          with every other sound of the module.
#include <cstdint>

#include "framework/declare.h"
#include "framework/services.h"
#include "framework/sim_names.h"
#include "framework/sound_player.h"
#include "instruments/gauges.h"

namespace instruments {

using namespace gauge;

namespace {

constexpr std::uint32_t kClickResource = 440;

// One gauge's click: its device, its buffer, and how many placements of
// the gauge hold them.
struct ClickSound {
  SoundDevice device = 0;
  SoundBuffer buffer = 0;
  int placements = 0;
};

void open_click(ClickSound& click, std::uintptr_t module) {
  if (click.placements++ > 0) return;
  const platform::Handle window = find_host_window();
  sound_init(window, click.device);
  // Tried even when the device failed: the player then refuses at once.
  sound_load_resource(window, click.device, click.buffer, kClickResource, module);
}

void close_click(ClickSound& click) {
  if (click.placements == 0 || --click.placements > 0) return;
  sound_release_buffer(click.buffer);
  sound_release_device(click.device);
}

// A rocker gauge's service routine: its click opened at install and given
// back at removal.
template <ClickSound& Click>
void GAUGE_CALL click_service(GaugeHeader*, std::int32_t service, std::uintptr_t extra) {
  if (service == kInstall) open_click(Click, extra);
  if (service == kKill) close_click(Click);
}

// The toggle event first, then the click, once, from where the buffer
// stands: a click still sounding goes on and no second one starts.
std::int32_t click_toggle(ClickSound& click, std::uint32_t key_event) {
  trigger_key_event(key_event, 0);
  sound_play(click.buffer, 0);
  return 0;
}

// A rocker's rectangle routine: its toggle event, then its gauge's click.
template <ClickSound& Click, std::uint32_t KeyEvent>
std::int32_t GAUGE_CALL toggle_rocker(MousePosition*, std::uint32_t) {
  return click_toggle(Click, KeyEvent);
}

}  // namespace

// ---------------------------------------------------------------------------
// Alt_Bat_Switch

namespace master_switch {

namespace {

ClickSound click;

// Both rockers in one picture: 2 x alternator + battery.
double GAUGE_CALL rockers(GaugeIcon* icon) { return 2 * icon->source.value.f + read_float(simvar::kBatterySwitch); }

}  // namespace

extern GaugeHeader gauge;
extern GaugeIcon pair;
constexpr ElementRows row{&gauge};

// clang-format off
//                                          bitmap pics position   flags failures
constinit GaugeStatic face = row.static_image(2020,    at(0, 0),   0x3, next_list<pair>);
constinit GaugeIcon   pair =   row.icon(2020, 4,       at(0, 0),   0x3, no_failures,
                                        var(simvar::kAlternatorSwitch, rockers));

constinit MouseRect mouse_rects[] = {
    whole_gauge(43851),
      mouse_call(17, 13, 15, 50, kCursorPush, kMouseLeftClick, toggle_rocker<click, keyevent::kAlternatorToggle>),
      mouse_call(32, 13, 15, 50, kCursorPush, kMouseLeftClick, toggle_rocker<click, keyevent::kBatteryToggle>),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects, click_service<click>);

}  // namespace master_switch

// ---------------------------------------------------------------------------
// Avionics_Switch

namespace avionics_switch {

namespace {

ClickSound click;

}  // namespace

extern GaugeHeader gauge;
extern GaugeIcon rocker;
constexpr ElementRows row{&gauge};

// clang-format off
//                                            bitmap pics position   flags failures
constinit GaugeStatic face   = row.static_image(1261,    at(0, 0),   0x3, next_list<rocker>);
constinit GaugeIcon   rocker =   row.icon(1260, 2,       at(0, 0),   0x3, no_failures, var(simvar::kAvionicsMaster));

constinit MouseRect mouse_rects[] = {
    whole_gauge(43791),
      mouse_call(20, 14, 27, 44, kCursorPush, kMouseLeftClick, toggle_rocker<click, keyevent::kAvionicsMasterToggle>),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects, click_service<click>);

}  // namespace avionics_switch

}  // namespace instruments
