// The electrical and fuel switches of the instrument panel.
#include "instruments/module_state.h"

namespace instruments {

bool radio_altimeter_power = true;

}  // namespace instruments
