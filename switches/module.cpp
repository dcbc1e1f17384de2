// Wendal_Switches: 31 push buttons that open, close and toggle panel
// windows and step panels, each told what to do by its parameters string.
//
// The gauge table below is the module's published order: Button01 to
// Button31.  Gauges join the table in that order as they are built.
#include "framework/declare.h"

GAUGE_MODULE_TABLE(gauge::module_init, gauge::module_deinit)
