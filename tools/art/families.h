// The drawing families, one file each; art.cpp hands each drawing to its
// family.
#pragma once

#include "tools/art/paint.h"

namespace art {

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
void draw_aircraft_symbol(const Canvas& c, const Drawing& d);

// drums.cpp
void draw_digit_strip(const Canvas& c, const Drawing& d);
void draw_readout(const Canvas& c, const Drawing& d);
void draw_drum_disc(const Canvas& c, const Drawing& d);

// lamps.cpp
void draw_lamp(const Canvas& c, const Drawing& d);

// knobs.cpp
void draw_knob(const Canvas& c, const Drawing& d);
void draw_wheel(const Canvas& c, const Drawing& d);
void draw_toggle(const Canvas& c, const Drawing& d);
void draw_button(const Canvas& c, const Drawing& d);

// placards.cpp
void draw_panel(const Canvas& c, const Drawing& d);
void draw_placard(const Canvas& c, const Drawing& d);

}  // namespace art
