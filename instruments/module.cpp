// Q918_Instr: the flight instruments, the engine and systems instruments and
// controls, and the sound player behind the switch clicks and callouts.
//
// The gauge table below follows the published table (gauge_table.h); gauges
// join it in that order as they are built.
#include "framework/declare.h"
#include "instruments/gauges.h"

GAUGE_MODULE_TABLE(instruments::kPublishedGauges, gauge::module_init, gauge::module_deinit,
                   GAUGE_ENTRY(instruments::airspeed),
                   GAUGE_ENTRY(instruments::tachometer),
                   GAUGE_ENTRY(instruments::vertical_speed),
                   GAUGE_ENTRY(instruments::attitude),
                   GAUGE_ENTRY(instruments::thrust_controls),
                   GAUGE_ENTRY(instruments::turn_coordinator),
                   GAUGE_ENTRY(instruments::egt_cht),
                   GAUGE_ENTRY(instruments::flaps),
                   GAUGE_ENTRY(instruments::registration),
                   GAUGE_ENTRY(instruments::clock),
                   GAUGE_ENTRY(instruments::oil),
                   GAUGE_ENTRY(instruments::magnetic_compass),
                   GAUGE_ENTRY(instruments::radio_altimeter),
                   GAUGE_ENTRY(instruments::radio_alt_switch),
                   GAUGE_ENTRY(instruments::outside_air),
                   GAUGE_ENTRY(instruments::vac_amp),
                   GAUGE_ENTRY(instruments::ff_manifold),
                   GAUGE_ENTRY(instruments::altimeter),
                   GAUGE_ENTRY(instruments::fuel_quantity),
                   GAUGE_ENTRY(instruments::nav_gps_switch),
                   GAUGE_ENTRY(instruments::fuel_selector),
                   GAUGE_ENTRY(instruments::light_switches),
                   GAUGE_ENTRY(instruments::magneto),
                   GAUGE_ENTRY(instruments::avionics_switch),
                   GAUGE_ENTRY(instruments::cowl_flaps),
                   GAUGE_ENTRY(instruments::master_switch),
                   GAUGE_ENTRY(instruments::hsi),
                   GAUGE_ENTRY(instruments::vertical_trim),
                   GAUGE_ENTRY(instruments::rudder_trim))
