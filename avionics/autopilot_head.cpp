// STEERWELL 3B, the autopilot control head: its modes and selectors are
// module state that the radios' coupling lamps, the course indicators and
// the back course lamps read.  The head gauge itself joins this file.
#include "avionics/module_state.h"

namespace avionics {

AutopilotHeadState autopilot_head;

}  // namespace avionics
