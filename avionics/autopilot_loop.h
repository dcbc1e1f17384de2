// The autopilot control loop behind the STEERWELL 3B head: its part of the
// head's gauge callback and its timer routine (autopilot_loop.cpp).
#pragma once

#include <cstdint>

#include "framework/records.h"
#include "framework/whole_number.h"
#include "platform/platform.h"

namespace avionics {

// The head's callback hands every service code here, after its own work
// (the cursor updates at pre-update): install starts the timer and reads
// the gains, pre-update runs a tick once per panel update, post-update
// lets the timer take over, kill centres the controls and stops the timer.
void autopilot_service(gauge::GaugeHeader* header, std::int32_t service);

// The timer's routine: a tick when no panel update came for a whole period.
void GAUGE_CALL autopilot_timer(platform::Handle window, std::uint32_t message, std::uintptr_t id,
                                std::uint32_t time_ms);

// Position parameters of the key events the loop and the head send.
using gauge::key_event_parameter;

}  // namespace avionics
