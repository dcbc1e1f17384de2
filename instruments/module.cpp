// Q918_Instr: the flight instruments, the engine and systems instruments and
// controls, and the sound player behind the switch clicks and callouts.
//
// The gauge table below is the module's published order; the panel
// configuration places gauges by these names:
//   Airspeed, Tachometer, Vertical_Speed, Attitude, Thrust_Controls,
//   Turn Coordinator, EGT_CHT_Indicator, Flaps, Registration, Clock,
//   Oil_Indicator, Magnetic_Compass, Radio_Alt_Octogon, Radio_Alt_Switch,
//   Digital_IOAT, Vac_Amp_Indicator, FF_Man_Press_Indicator,
//   Encoding_Altimeter, Fuel_Qty, Nav GPS Switch, Fuel_Selector, Switches,
//   Magneto, Avionics_Switch, Cowl_Flaps, Alt_Bat_Switch, HSI,
//   Vertical_Trim, Rudder_Trim.
// Gauges join the table in that order as they are built.
#include "framework/declare.h"

GAUGE_MODULE_TABLE(gauge::module_init, gauge::module_deinit)
