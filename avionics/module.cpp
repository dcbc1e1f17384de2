// TARVEK_Avionics: the radio stack, the navigation indicators with their
// DMEs, and the autopilot.
//
// The gauge table below is the module's published order; the panel
// configuration places gauges by these names:
//   RMI, DME, DME_2, AudioPanel, Back Course Light 1, Back Course Light 2,
//   STEERWELL 3B, Nav Comm 1, Nav Comm 2, Radio ADF, VOR1, VOR1 SenseGps,
//   VOR2, XPNDR, HSI, HSI SenseGps, Attitude.
// Gauges join the table in that order as they are built.
#include "avionics/gauges.h"
#include "framework/declare.h"

GAUGE_MODULE_TABLE(gauge::module_init, gauge::module_deinit,
                   &avionics::audio_panel::gauge,
                   &avionics::steerwell::gauge,
                   &avionics::nav_comm::Records<0>::gauge,
                   &avionics::nav_comm::Records<1>::gauge,
                   &avionics::radio_adf::gauge,
                   &avionics::transponder::gauge)
