// AudioPanel: the marker beacon lamps and a press-and-hold lamp-test switch.
//
// Reads:   PanelLights, MarkerBeacon (0 to 3, used directly as the lamp
//          picture).
// Sends:   no key events; no gauge callback.
// Shares:  writes `lamp test`, read by the course indicators and the back
//          course lamps.  The flag is recomputed only when this gauge is
//          updated, so without an audio panel on the panel no test runs.
#include "avionics/gauges.h"

#include "avionics/module_state.h"
#include "framework/declare.h"
#include "framework/sim_names.h"

namespace avionics {

std::int32_t lamp_test = 0;

namespace audio_panel {

using namespace gauge;

namespace {

constexpr std::int32_t kTestHoldUpdates = 18;
std::int32_t test_hold_counter = 0;

double GAUGE_CALL lit_face_update(GaugeIcon* icon) { return icon->source.value.f - 1.0; }

// The test switch: its picture is the test flag, lit with the panel lights.
double GAUGE_CALL test_switch_update(GaugeIcon* icon) {
  lamp_test = 0;
  if (test_hold_counter > 1) {
    lamp_test = 1;
    --test_hold_counter;
  }
  if (icon->source.value.f != 0) {
    icon->header.image_flags |= kLit;
  } else {
    icon->header.image_flags &= ~kLit;
  }
  return lamp_test;
}

double GAUGE_CALL marker_lamps_update(GaugeIcon* icon) {
  return lamp_test == 1 ? icon->picture_count - 1.0 : icon->source.value.f;
}

std::int32_t GAUGE_CALL test_switch_press(MousePosition*, std::uint32_t) {
  test_hold_counter = kTestHoldUpdates;
  return 0;
}

}  // namespace

extern GaugeHeader gauge;
extern GaugeIcon lit_face, test_switch, marker_lamps;
constexpr ElementRows row{&gauge};

//                                                 bitmap pics position     flags failures                 source
constinit GaugeStatic face         = row.static_image(200,      at(0, 0),     0x3,  next_list<lit_face>);
constinit GaugeIcon   lit_face     = row.icon(200, 1,           at(0, 0),     0x7,  failures<fail(failkey::kElectrical, 2)>,
                                              var(simvar::kPanelLights, lit_face_update), next_list<test_switch, marker_lamps>);
constinit GaugeIcon   test_switch  = row.icon(220, 2,           at(272, 34),  0x7,  failures<fail(failkey::kElectrical, 2)>,
                                              var(simvar::kPanelLights, test_switch_update));
constinit GaugeIcon   marker_lamps = row.icon(210, 5,           at(17, 9),    0x7,  failures<fail(failkey::kAvionics, 3)>,
                                              var(simvar::kMarkerBeacon, marker_lamps_update));

constinit MouseRect mouse_rects[] = {
    whole_gauge(0),
    mouse_call(272, 43, 8, 14, kCursorPush, kMouseLeftClick | kMouseRepeat, test_switch_press),
    mouse_parent(17, 9, 48, 16, 43856),  // marker lamps: help only
    parent_end(),
    parent_end(),
    list_end(),
};

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects);

}  // namespace audio_panel
}  // namespace avionics
