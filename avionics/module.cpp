// TARVEK_Avionics: the radio stack, the navigation indicators with their
// DMEs, and the autopilot.
//
// The gauge table below follows the published table (gauge_table.h); gauges
// join it in that order as they are built.
#include "avionics/gauges.h"
#include "framework/declare.h"

GAUGE_MODULE_TABLE(avionics::kPublishedGauges, gauge::module_init, gauge::module_deinit,
                   GAUGE_ENTRY(avionics::rmi),
                   GAUGE_ENTRY(avionics::dme::Records<0>),
                   GAUGE_ENTRY(avionics::dme::Records<1>),
                   GAUGE_ENTRY(avionics::audio_panel),
                   GAUGE_ENTRY(avionics::back_course_lights::Records<0>),
                   GAUGE_ENTRY(avionics::back_course_lights::Records<1>),
                   GAUGE_ENTRY(avionics::steerwell),
                   GAUGE_ENTRY(avionics::nav_comm::Records<0>),
                   GAUGE_ENTRY(avionics::nav_comm::Records<1>),
                   GAUGE_ENTRY(avionics::radio_adf),
                   GAUGE_ENTRY(avionics::course_indicators::Vor1<avionics::course_indicators::kVor1>),
                   GAUGE_ENTRY(avionics::course_indicators::Vor1<avionics::course_indicators::kVor1Gps>),
                   GAUGE_ENTRY(avionics::course_indicators::vor2_records),
                   GAUGE_ENTRY(avionics::transponder),
                   GAUGE_ENTRY(avionics::hsi::Records<0>),
                   GAUGE_ENTRY(avionics::hsi::Records<1>),
                   GAUGE_ENTRY(avionics::attitude))
