// The system DLLs a Windows gauge module imports, on Windows: the system
// loads the module and binds its imports, and the bench points a few of
// them at its own routines:
//   - the timers, by default, so that they run on the bench clock, as on
//     the Linux bench, and a run is deterministic and faster than real
//     time; with real time (`--real-time`) they stay Windows's own, the
//     system's WM_TIMER messages calling the module's routine through the
//     bench, which counts the calls;
//   - DirectSoundCreate, which hands out the system's device behind a
//     wrapper that tells the bench what the system answered
//     (bench/host/system_dsound.cpp).
// Everything else, the window, the resources and the C runtime, is the
// system's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bench/host/clock.h"

namespace bench {

// The bench's routine for a module's import of `function` from `dll`, or
// null where the system's stays.
const void* system_import_replacement(std::string_view dll, std::string_view function);

// The wrapping DirectSoundCreate.
const void* observed_direct_sound_create_address();

// Whether the modules' timers run on the bench clock (the default).
void set_bench_timers(bool on);
bool bench_timers();

// The system's timers the modules set, while they are Windows's own.
std::vector<Clock::TimerInfo> system_timers();
// Kills every one of them, before their modules go.
void kill_system_timers();
// Forgets those of a window that goes: the system ends them with it.
void forget_system_timers(platform::Handle window);

// The system's words for an error code, with the code; `subject` stands
// for the "%1" some of them hold (a file's name).
std::string system_reason(std::uint32_t code, std::string_view subject = "the file");

// The folder of the running program, "" when Windows does not say.
std::string program_folder();

// From now on a fault no one handles ends the program with a line on
// standard error naming the exception and the module and offset it came
// from, after what the program had printed so far: exit code 3.
void report_faults();

}  // namespace bench
