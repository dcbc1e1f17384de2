// The host main window as the modules find it on Windows: a real top-level
// window of the simulator's class ("FS98MAIN" or "MSCFSMAIN"), never
// shown, made by the bench and found by the modules' own FindWindowA.  Its
// messages are dispatched between panel updates, as the simulator's thread
// does.  Elsewhere the platform stand-in answers for the window and there
// is nothing to dispatch.
#pragma once

#include <string>

#include "platform/platform.h"

namespace bench {

#if defined(_WIN32)
// Makes the window of that class in place of the one there ("" for none);
// RunError when Windows refuses.
void make_host_window(const std::string& class_name);
// The window, 0 when there is none.
platform::Handle host_window();
// Dispatches the messages waiting for this thread.
void dispatch_host_messages();
// With the timers left to the system (gaugebench.exe --real-time), the
// bench clock keeps to the wall clock: before the bench clock runs from
// `from` to `to` seconds, dispatches the thread's messages, the system's
// timers among them, until the wall clock has run as far, counted from
// where the two first met.  At once while the timers run on the bench
// clock.
void keep_pace(double from, double to);
#else
inline void dispatch_host_messages() {}
inline void keep_pace(double, double) {}
#endif

}  // namespace bench
