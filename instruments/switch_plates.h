// The faces of the switches and selectors (switches.cpp,
// master_switches.cpp): toggles, rockers, the magneto key and the fuel
// valve placed where the gauges' icons and rectangles put them, with their
// labels.  Where a picture covers the whole gauge it carries the face
// again, and the label of the position it shows is lit.
// For the resource list only; no module includes it.
#pragma once

#include "framework/art_vocabulary.h"

namespace instruments::switch_plates {

using namespace art;

constexpr Light lit_if(bool b) { return b ? kLitFace : kDay; }

// ---------------------------------------------------------------------------
// Switches (211 x 69): six toggles 12 wide at these x, each icon the full
// height with its toggle in rows 20 to 63; the rest of the icon is colour
// key, so the face's labels above show.  ON and OFF at the left edge, level
// with the lever's ends.

inline constexpr int kToggleY = 20, kToggleHeight = 44, kToggleWidth = 12;
constexpr Drawing toggle_slot(int x) { return in_box(recess(), x - 1, kToggleY - 1, kToggleWidth + 2, kToggleHeight + 2); }
constexpr Drawing upper_label(const char* text, int x) { return in_box(label(text), x + 6 - 15, 1, 30, 8); }
constexpr Drawing lower_label(const char* text, int x) { return in_box(label(text), x + 6 - 15, 10, 30, 8); }

inline constexpr Drawing kSwitchFace[] = {
    in_box(label("ON"), 0, 21, 11, 7),
    in_box(label("OFF"), 0, 56, 11, 7),
    upper_label("FUEL", 12),    lower_label("PUMP", 12),    toggle_slot(12),
    upper_label("LAND", 48),    lower_label("LIGHT", 48),   toggle_slot(48),
    upper_label("TAXI", 79),    lower_label("LIGHT", 79),   toggle_slot(79),
    upper_label("NAV", 111),    lower_label("LIGHTS", 111), toggle_slot(111),
    upper_label("BEACON", 147), lower_label("STROBE", 147), toggle_slot(147),
    upper_label("PITOT", 187),  lower_label("HEAT", 187),   toggle_slot(187),
};
constexpr Drawing panel_toggle(bool on) { return in_box(toggle(on), 0, kToggleY, kToggleWidth, kToggleHeight); }

// ---------------------------------------------------------------------------
// Nav GPS Switch (30 x 36): GPS up, NAV down, the lever toward the source
// in use and its label lit; the face alone has no lever.

template <int Source>  // -1 none, 0 NAV, 1 GPS
inline constexpr Drawing kNavGps[] = {
    in_box(label("GPS", lit_if(Source == 1)), 0, 1, 30, 8),
    in_box(label("NAV", lit_if(Source == 0)), 0, 27, 30, 8),
    in_box(recess(), 8, 9, 14, 18),
    Source < 0 ? in_box(recess(), 14, 15, 2, 6) : in_box(toggle(Source == 1), 9, 10, 12, 16),
};

// ---------------------------------------------------------------------------
// Radio_Alt_Switch (30 x 36): the face has the toggle down (OFF lit), the
// icon over it the toggle up (ON lit).

template <bool On>
inline constexpr Drawing kRadioAlt[] = {
    in_box(label("RAD ALT"), 2, 1, 26, 8),
    in_box(recess(), 2, 10, 12, 25),
    in_box(toggle(On), 3, 11, 10, 23),
    in_box(label("ON", lit_if(On)), 15, 12, 14, 8),
    in_box(label("OFF", lit_if(!On)), 15, 25, 14, 8),
};

// ---------------------------------------------------------------------------
// Alt_Bat_Switch (64 x 71): the alternator rocker at 17,13 and the battery
// rocker at 32,13, 15 x 50 each, where their rectangles are; ALT and BAT
// beside them.

template <bool Alternator, bool Battery>
inline constexpr Drawing kMasterRockers[] = {
    in_box(label("ALT"), 1, 33, 15, 9),
    in_box(label("BAT"), 48, 33, 15, 9),
    in_box(label("MASTER"), 8, 2, 48, 8),
    in_box(rocker(Alternator), 17, 13, 15, 50),
    in_box(rocker(Battery), 32, 13, 15, 50),
};

// ---------------------------------------------------------------------------
// Avionics_Switch (59 x 75): one rocker at 20,14, 27 x 44.

template <bool On>
inline constexpr Drawing kAvionicsRocker[] = {
    in_box(label("AVIONICS"), 4, 2, 51, 10),
    in_box(rocker(On), 20, 14, 27, 44),
    in_box(label("MASTER"), 4, 62, 51, 9),
};

// ---------------------------------------------------------------------------
// Magneto (98 x 98): the lock's middle at 49,58; OFF, R, L, BOTH and START
// round its upper half, 35 degrees apart, where the key's grip points.  The
// left half of the gauge turns the key toward OFF, the right toward START.

inline constexpr int kKeyAngle[] = {-70, -35, 0, 35, 70};
inline constexpr int kLockX = 23, kLockY = 32, kLockSize = 52;

template <int Position>  // -1: the empty lock
inline constexpr Drawing kMagneto[] = {
    in_box(label("OFF", lit_if(Position == 0)), 4, 40, 20, 10),
    in_box(label("R", lit_if(Position == 1)), 22, 22, 12, 10),
    in_box(label("L", lit_if(Position == 2)), 43, 15, 12, 10),
    in_box(label("BOTH", lit_if(Position == 3)), 60, 22, 22, 10),
    in_box(label("START", lit_if(Position == 4)), 71, 40, 26, 10),
    in_box(label("MAGNETOS"), 14, 87, 70, 9),
    in_box(Position < 0 ? keyhole() : key_switch(kKeyAngle[Position < 0 ? 0 : Position]), kLockX, kLockY, kLockSize,
           kLockSize),
};

// ---------------------------------------------------------------------------
// Fuel_Selector (62 x 77): the valve's middle at 31,36, BOTH above, OFF
// below, L and R to the sides, over the rectangles that select them.

template <Pointing Handle>
inline constexpr Drawing kFuelValve[] = {
    in_box(label("BOTH", lit_if(Handle == Pointing::kUp)), 14, 4, 34, 11),
    in_box(label("OFF", lit_if(Handle == Pointing::kDown)), 16, 57, 30, 10),
    in_box(label("L", lit_if(Handle == Pointing::kLeft)), 1, 30, 11, 12),
    in_box(label("R", lit_if(Handle == Pointing::kRight)), 50, 30, 11, 12),
    in_box(valve_handle(Handle), 13, 18, 36, 36),
    in_box(label("FUEL"), 14, 68, 34, 8),
};

}  // namespace instruments::switch_plates
