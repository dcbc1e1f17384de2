// The host main window and timers on it, through user32.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include "platform/platform.h"

namespace platform {

Handle find_window(const char* class_name) { return reinterpret_cast<Handle>(FindWindowA(class_name, nullptr)); }

// The routine has the timer procedure's calling convention and argument
// sizes; only the window argument's type differs (a handle number here).
std::uintptr_t set_timer(Handle window, std::uintptr_t id, std::uint32_t period_ms, TimerRoutine routine) {
  const auto procedure = reinterpret_cast<TIMERPROC>(reinterpret_cast<void (*)()>(routine));
  return SetTimer(reinterpret_cast<HWND>(window), id, period_ms, procedure);
}

bool kill_timer(Handle window, std::uintptr_t id) { return KillTimer(reinterpret_cast<HWND>(window), id) != 0; }

}  // namespace platform
