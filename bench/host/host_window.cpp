/*
 * Keeps at most one top-level window and its registered class in two file-level variables, and
 * pumps the calling thread's messages. Making a window first takes down the previous window and
 * class. keep_pace waits in real time by alternating message dispatch with timed sleeps until a
 * deadline on the steady clock.
 */
#include "bench/host/host_window.h"

#include <windows.h>

#include <chrono>
#include <cmath>
#include <optional>

#include "bench/base/run_error.h"
#include "bench/host/system_dlls.h"

namespace bench {

namespace {

HWND window = nullptr;
std::string window_class;

LRESULT CALLBACK host_window_procedure(HWND w, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcA(w, message, wparam, lparam);
}

}  // namespace

void make_host_window(const std::string& class_name) {
  if (window != nullptr) {
    forget_system_timers(reinterpret_cast<platform::Handle>(window));
    DestroyWindow(window);
    window = nullptr;
  }
  // Windows refuses to unregister a class while a window of it exists, so this follows
  // DestroyWindow.
  if (!window_class.empty()) {
    UnregisterClassA(window_class.c_str(), GetModuleHandleA(nullptr));
    window_class.clear();
  }
  if (class_name.empty()) return;
  WNDCLASSA c{};
  c.lpfnWndProc = host_window_procedure;
  c.hInstance = GetModuleHandleA(nullptr);
  c.lpszClassName = class_name.c_str();
  if (RegisterClassA(&c) == 0)
    throw RunError("the host main window's class " + class_name + " cannot be registered: " +
                   system_reason(GetLastError()));
  // Noted before the window is made: if CreateWindowExA fails, the next call still finds the class
  // to unregister.
  window_class = class_name;
  window = CreateWindowExA(0, class_name.c_str(), "gaugebench", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 640,
                           480, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (window == nullptr)
    throw RunError("the host main window of class " + class_name + " cannot be made: " + system_reason(GetLastError()));
}

platform::Handle host_window() { return reinterpret_cast<platform::Handle>(window); }

void dispatch_host_messages() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

void keep_pace(double from, double to) {
  if (bench_timers()) return;
  using Wall = std::chrono::steady_clock;
  struct Meeting {
    Wall::time_point wall;
    double bench;
  };
  // Fixed by the first call that gets here. Later deadlines count from it, so a late wake-up does
  // not add to the next wait. Met at bench time 10, a call with `to` 12.5 is due 2.5 s after that
  // wall time.
  static std::optional<Meeting> met;
  if (!met) met = Meeting{Wall::now(), from};
  const Wall::time_point due =
      met->wall + std::chrono::duration_cast<Wall::duration>(std::chrono::duration<double>(to - met->bench));
  for (;;) {
    dispatch_host_messages();
    const auto left = std::chrono::duration<double, std::milli>(due - Wall::now()).count();
    if (left <= 0) break;
    // Rounded up, since 0.3 ms cut to 0 would make the loop spin. An arriving message ends the
    // wait early, and the loop dispatches it and measures again.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::ceil(left)), QS_ALLINPUT);
  }
}

}  // namespace bench
