// Q918_Instr: the flight instruments, the engine and systems instruments and
// controls, and the sound player behind the switch clicks and callouts.
//
// The gauge table below follows the published table (gauge_table.h); gauges
// join it in that order as they are built.
#include "framework/declare.h"
#include "instruments/gauges.h"

GAUGE_MODULE_TABLE(instruments::kPublishedGauges, gauge::module_init, gauge::module_deinit,
                   GAUGE_ENTRY(instruments::airspeed),
                   GAUGE_ENTRY(instruments::vertical_speed),
                   GAUGE_ENTRY(instruments::altimeter))
