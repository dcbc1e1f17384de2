// The avionics module's gauge headers, for its gauge table.
#pragma once

#include "avionics/nav_comm.h"
#include "framework/records.h"

namespace avionics {

namespace audio_panel {
extern gauge::GaugeHeader gauge;
}
namespace steerwell {
extern gauge::GaugeHeader gauge;
}
namespace radio_adf {
extern gauge::GaugeHeader gauge;
}
namespace transponder {
extern gauge::GaugeHeader gauge;
}

}  // namespace avionics
