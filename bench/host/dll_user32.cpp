// USER32 as a Windows gauge module meets it on the bench: the host main
// window found by its class, and timers on it.  Each goes to the platform
// stand-in, as a Linux module's platform calls do: the window is the one
// the script's `hostwindow` names, the timers run on the bench clock, and
// a timer procedure is called as Windows calls it (__stdcall, with the
// window, WM_TIMER, its id and the time in milliseconds).
#include "bench/host/dll_imports.h"
#include "bench/host/module_code.h"
#include "platform/platform.h"

namespace bench {

namespace {

BENCH_WINAPI platform::Handle FindWindowA(const char* class_name, const char*) {
  return serve_module([&] { return class_name ? platform::find_window(class_name) : platform::Handle{0}; });
}

// A timer procedure has the platform's timer routine's convention and
// argument sizes.
BENCH_WINAPI std::uintptr_t SetTimer(platform::Handle window, std::uintptr_t id, std::uint32_t period_ms,
                                     platform::TimerRoutine procedure) {
  return serve_module([&] { return platform::set_timer(window, id, period_ms, procedure); });
}

BENCH_WINAPI std::int32_t KillTimer(platform::Handle window, std::uintptr_t id) {
  return serve_module([&] { return platform::kill_timer(window, id) ? 1 : 0; });
}

const DllFunction kFunctions[] = {
    {"FindWindowA", function_address(&FindWindowA)},
    {"SetTimer", function_address(&SetTimer)},
    {"KillTimer", function_address(&KillTimer)},
};

}  // namespace

std::span<const DllFunction> user32_functions() { return kFunctions; }

}  // namespace bench
