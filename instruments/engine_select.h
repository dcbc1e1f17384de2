// Engine selection for the engine and fuel gauges.  A gauge placed for
// engine 2, 3 or 4 names it in its parameters string ("2", "3", "4"; "1",
// nothing, or only comment text is engine 1).  At install the gauge's
// callback moves every engine-specific variable token of its elements and
// every key event of its child mouse rectangles to that engine's number:
// the engine-1 number plus (k - 1) strides (framework/engine_numbers.h).
//
// One gauge may be placed once per engine, and the host may hand a
// placement either a fresh copy of the declared records or the module's own
// declaration again, which an earlier placement (since removed) may already
// have moved.  So the walk never adds to what it finds: the first walk of
// each gauge, which always sees the declared numbers, keeps them in a small
// module-wide record, and every walk writes the declared numbers moved for
// its own engine.  Engine 1 thus restores them.  Records whose tree does
// not match the kept shape, or hold more numbers than a record keeps, are
// left as they are.
#pragma once

#include <cstdint>

#include "framework/engine_numbers.h"
#include "framework/records.h"

namespace instruments {

using gauge::event_engine_stride;
using gauge::var_engine_stride;

// The engine a parameters string selects: the first of the keywords "1",
// "2", "3", "4" found (in that order) before any comment; 1 when none is,
// or for a null string.
int selected_engine(const char* parameters);

// Moves the gauge's records to the engine its parameters select, from the
// declared numbers.  Does nothing for a null gauge.
void engine_select_walk(gauge::GaugeHeader* gauge);

}  // namespace instruments
