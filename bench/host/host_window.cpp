#include "bench/host/host_window.h"

#include <windows.h>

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
    DestroyWindow(window);
    window = nullptr;
  }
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

}  // namespace bench
