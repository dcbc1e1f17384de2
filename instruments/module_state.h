// Module state the instrument gauges share.  Each item has one owner, the
// file that writes it; the others only read it, possibly one update old.
//
//   owner                        state                         readers
//   switches.cpp                 radio altimeter power flag    Radio_Alt_Octogon
//   (Radio_Alt_Switch)                                         (radio_altimeter.cpp)
//   framework/sound_player.cpp   sound_enabled                 every sound-making gauge,
//                                                              through the player's routines
//
// The engine gauges' declared numbers (engine_select.cpp) are each gauge's
// own, not shared; so are the click sound handles of Alt_Bat_Switch and
// Avionics_Switch (master_switches.cpp), one device and buffer each.
#pragma once

namespace instruments {

// The radio altimeter's power toggle: true at module load, flipped only by
// clicks on Radio_Alt_Switch.  Not a simulation variable, never saved.
extern bool radio_altimeter_power;

}  // namespace instruments
