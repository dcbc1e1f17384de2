// The drawing families, one file each; art.cpp hands each drawing to its
// family.
#pragma once

#include "tools/art/paint.h"

namespace art {

// art.cpp: hands a drawing to its family (into its box, if it has one).
void draw(const Canvas& c, const Drawing& d);

// dials.cpp
void draw_dial(const Canvas& c, const Drawing& d);
void draw_needle(const Canvas& c, const Drawing& d);
void draw_bar(const Canvas& c, const Drawing& d);
void draw_instrument(const Canvas& c, const Drawing& d);
void draw_bezel(const Canvas& c, const Drawing& d);

// cards.cpp
void draw_compass_card(const Canvas& c, const Drawing& d);
void draw_heading_tape(const Canvas& c, const Drawing& d);
void draw_window(const Canvas& c, const Drawing& d);
void draw_horizon_card(const Canvas& c, const Drawing& d);

// drums.cpp
void draw_digit_strip(const Canvas& c, const Drawing& d);
// Empty text draws nothing, even for the decimal point. Otherwise d.on is tested before d.pitch,
// so a drawing with both set becomes the point.
void draw_readout(const Canvas& c, const Drawing& d);
// Reads d.drum unchecked, so it must be set. The centre value lands at the window's angle: at 3
// degrees per unit, a value 10 above it sits 30 degrees further round. A tick or label step of
// zero or less leaves those marks out.
void draw_drum_disc(const Canvas& c, const Drawing& d);
// Needs the same drum and canvas size as the disc, since both derive the band's width from them.
// It reaches 0.75 of a label step each way: labels 30 degrees apart give 22.5 degrees.
void draw_drum_window(const Canvas& c, const Drawing& d);

// lamps.cpp
void draw_lamp(const Canvas& c, const Drawing& d);

// knobs.cpp
void draw_knob(const Canvas& c, const Drawing& d);
// Any position is wrapped into 0 to 3, negatives included: -1 becomes 3, a shift of 6 pixels.
void draw_wheel(const Canvas& c, const Drawing& d);
void draw_toggle(const Canvas& c, const Drawing& d);
void draw_button(const Canvas& c, const Drawing& d);

// placards.cpp
void draw_panel(const Canvas& c, const Drawing& d);
void draw_placard(const Canvas& c, const Drawing& d);

// turn_coordinator.cpp
void draw_turn_face(const Canvas& c, const Drawing& d);
void draw_turn_symbol(const Canvas& c, const Drawing& d);
void draw_inclinometer_tube(const Canvas& c, const Drawing& d);
void draw_inclinometer_ball(const Canvas& c, const Drawing& d);

// compass.cpp
void draw_heading_strip(const Canvas& c, const Drawing& d);
void draw_compass_frame(const Canvas& c, const Drawing& d);
void draw_compass_window(const Canvas& c, const Drawing& d);

// attitude.cpp
void draw_miniature_aircraft(const Canvas& c, const Drawing& d);

// controls.cpp
void draw_in_box(const Canvas& c, const Drawing& d);
void draw_plate(const Canvas& c, const Drawing& d);
void draw_label(const Canvas& c, const Drawing& d);
void draw_recess(const Canvas& c, const Drawing& d);
void draw_marker(const Canvas& c, const Drawing& d);
void draw_lever(const Canvas& c, const Drawing& d);
void draw_trim_wheel(const Canvas& c, const Drawing& d);

// dual_dials.cpp, hour_meter.cpp
void draw_dual_dial(const Canvas& c, const Drawing& d);
// The bars repeat every pitch, so moving the strip by one whole pitch shows the same picture.
void draw_running_strip(const Canvas& c, const Drawing& d);

// radio_altimeter.cpp
void draw_radio_altimeter_face(const Canvas& c, const Drawing& d);
// d.pivot_x and d.pivot_y centre the knob's hole and d.pitch is the knob's diameter, as for the
// face; a zero pitch cuts no hole.
void draw_octagon_bezel(const Canvas& c, const Drawing& d);
// The triangle's length is capped so that its tip stays on the far side of the pivot.
void draw_bug(const Canvas& c, const Drawing& d);

// switches.cpp
void draw_rocker(const Canvas& c, const Drawing& d);
void draw_key_switch(const Canvas& c, const Drawing& d);
void draw_valve_handle(const Canvas& c, const Drawing& d);

}  // namespace art
