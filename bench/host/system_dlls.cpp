/*
 * Decides which of a module's imports go to bench routines, and turns system error codes and
 * unhandled faults into text. With Windows's own timers in use, the set and kill replacements keep
 * a list beside the system's timers, and `relay_timer` looks up in it the routine a WM_TIMER
 * belongs to. The list therefore has to follow the system: entries come and go as the system
 * accepts a set or a kill, and are dropped when their window goes.
 */
#include "bench/host/system_dlls.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "bench/base/file_names.h"
#include "bench/host/dll_imports.h"

namespace bench {

namespace {

// Read when an import is looked up, so it has to be set before a module is bound: a later change
// does not reach addresses already handed out.
bool timers_on_bench_clock = true;

// Compares the names with a trailing ".dll" cut from either, so "USER32.dll" matches "USER32". A
// name of four characters or fewer is left whole.
bool same_dll(std::string_view a, std::string_view b) {
  const auto bare = [](std::string_view n) {
    return n.size() > 4 && same_name(n.substr(n.size() - 4), ".dll") ? n.substr(0, n.size() - 4) : n;
  };
  return same_name(bare(a), bare(b));
}

// The system's timers: each one's WM_TIMER calls `relay_timer`, which
// calls the module's routine with what Windows gave it.
struct SystemTimer {
  HWND window;
  UINT_PTR id;
  UINT period_ms;
  TIMERPROC routine;
  std::uint64_t fired;
};
std::vector<SystemTimer> system_timer_list;

std::vector<SystemTimer>::iterator find_system_timer(HWND window, UINT_PTR id) {
  return std::find_if(system_timer_list.begin(), system_timer_list.end(),
                      [&](const SystemTimer& t) { return t.window == window && t.id == id; });
}

void CALLBACK relay_timer(HWND window, UINT message, UINT_PTR id, DWORD time) {
  const auto t = find_system_timer(window, id);
  // KillTimer does not take back a WM_TIMER already in the queue, so one can still arrive for a
  // timer that has left the list; it is dropped here.
  if (t == system_timer_list.end()) return;
  ++t->fired;
  // Copied out first because a set may reallocate the list and a kill may erase from it, either of
  // which leaves `t` invalid during the call.
  const TIMERPROC routine = t->routine;  // the routine may set or kill timers
  routine(window, message, id, time);
}

UINT_PTR WINAPI observed_set_timer(HWND window, UINT_PTR id, UINT period_ms, TIMERPROC routine) {
  // Without a routine the message goes to the window itself, so there is nothing to relay or
  // count.
  if (routine == nullptr) return SetTimer(window, id, period_ms, nullptr);
  const UINT_PTR made = SetTimer(window, id, period_ms, relay_timer);
  if (made == 0) return 0;
  // Without a window the system chooses the id and returns it, and WM_TIMER and KillTimer then use
  // that one. With a window the caller's own id identifies the timer, and the result only tells
  // success.
  const UINT_PTR key = window != nullptr ? id : made;
  const auto t = find_system_timer(window, key);
  if (t != system_timer_list.end()) {
    *t = {window, key, period_ms, routine, 0};  // set again: restarted
  } else {
    system_timer_list.push_back({window, key, period_ms, routine, 0});
  }
  return made;
}

BOOL WINAPI observed_kill_timer(HWND window, UINT_PTR id) {
  const BOOL killed = KillTimer(window, id);
  if (killed) {
    const auto t = find_system_timer(window, id);
    if (t != system_timer_list.end()) system_timer_list.erase(t);
  }
  return killed;
}

}  // namespace

void set_bench_timers(bool on) { timers_on_bench_clock = on; }
bool bench_timers() { return timers_on_bench_clock; }

std::vector<Clock::TimerInfo> system_timers() {
  std::vector<Clock::TimerInfo> list;
  for (const SystemTimer& t : system_timer_list)
    list.push_back({reinterpret_cast<platform::Handle>(t.window), t.id, t.period_ms, t.fired});
  return list;
}

void kill_system_timers() {
  for (const SystemTimer& t : system_timer_list) KillTimer(t.window, t.id);
  system_timer_list.clear();
}

void forget_system_timers(platform::Handle window) {
  // A timer set without a window is listed under a null one, so it stays when a real window goes.
  const auto of_window = [&](const SystemTimer& t) { return reinterpret_cast<platform::Handle>(t.window) == window; };
  system_timer_list.erase(std::remove_if(system_timer_list.begin(), system_timer_list.end(), of_window),
                          system_timer_list.end());
}

const void* system_import_replacement(std::string_view dll, std::string_view function) {
  if (same_dll(dll, "USER32") && (function == "SetTimer" || function == "KillTimer")) {
    if (!timers_on_bench_clock)
      return function == "SetTimer" ? reinterpret_cast<const void*>(&observed_set_timer)
                                    : reinterpret_cast<const void*>(&observed_kill_timer);
    // On the bench clock both names come from the bench's own USER32 routines; a null result
    // leaves the system's import in place.
    const DllFunction* f = find_bench_function(BenchDll{"USER32.dll", user32_functions()}, function);
    return f != nullptr ? f->address : nullptr;
  }
  if (same_dll(dll, "DSOUND") && function == "DirectSoundCreate") return observed_direct_sound_create_address();
  return nullptr;
}

std::string system_reason(std::uint32_t code, std::string_view subject) {
  char* text = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address through the pointer
  // passed as the buffer, hence the cast and the LocalFree. IGNORE_INSERTS leaves "%1" in the text
  // for the loop below: code 193 can become "the file is not a valid Win32 application (error
  // 193)". A code without a text gives just "error 193".
  FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 code, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
  std::string words = text != nullptr ? text : "";
  if (text != nullptr) LocalFree(text);
  while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == ' ' || words.back() == '.'))
    words.pop_back();
  for (std::size_t at; (at = words.find("%1")) != std::string::npos;) words.replace(at, 2, subject);
  const std::string number = "error " + std::to_string(code);
  return words.empty() ? number : words + " (" + number + ")";
}

namespace {

LONG WINAPI report_fault(EXCEPTION_POINTERS* e) {
  const EXCEPTION_RECORD& r = *e->ExceptionRecord;
  const auto address = reinterpret_cast<std::uintptr_t>(r.ExceptionAddress);
  char file[MAX_PATH] = "an unknown module";
  HMODULE module = nullptr;
  std::uintptr_t offset = address;
  // The module handle is its load address, so a fault at 0x10001234 in a module loaded at
  // 0x10000000 prints as +0x1234. Outside any module the offset stays the full address.
  // UNCHANGED_REFCOUNT means there is no reference to give back.
  if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCSTR>(r.ExceptionAddress), &module)) {
    GetModuleFileNameA(module, file, sizeof file);
    offset = address - reinterpret_cast<std::uintptr_t>(module);
  }
  std::cout.flush();
  std::fflush(stdout);
  std::fprintf(stderr, "gaugebench: fault 0x%08lX at 0x%08lX (%s+0x%lX)", static_cast<unsigned long>(r.ExceptionCode),
               static_cast<unsigned long>(address), file, static_cast<unsigned long>(offset));
  if (r.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && r.NumberParameters >= 2)
    std::fprintf(stderr, ": %s 0x%08lX", r.ExceptionInformation[0] == 0 ? "reading" : "writing",
                 static_cast<unsigned long>(r.ExceptionInformation[1]));
  std::fprintf(stderr, "\n");
  std::fflush(stderr);
  ExitProcess(3);
}

}  // namespace

void report_faults() { SetUnhandledExceptionFilter(report_fault); }

std::string program_folder() {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  // A result as large as the buffer means the path was cut short, which counts as not known.
  if (n == 0 || n >= sizeof path) return "";
  std::string folder(path, n);
  const std::size_t cut = folder.find_last_of("\\/");
  return cut == std::string::npos ? "" : folder.substr(0, cut);
}

}  // namespace bench
