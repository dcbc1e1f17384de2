// Calling convention and symbol visibility at the boundary between a gauge
// module and its host.
//
// Every routine that crosses the boundary (gauge callbacks, element update
// routines, mouse routines, glue routines, module init/deinit and the host's
// service slots) uses the host's convention: __stdcall on 32-bit x86.  The
// i386 Linux build uses it too, so the bench exercises the same stack
// discipline as the simulator does.  Other targets have a single convention.
#pragma once

#if defined(__i386__) || defined(_M_IX86)
#define GAUGE_CALL __attribute__((stdcall))
#else
#define GAUGE_CALL
#endif

// The two records a module publishes.  On Windows the .def file names the
// exports; on ELF targets everything else is hidden by -fvisibility=hidden and
// the version script.
#if defined(_WIN32)
#define GAUGE_EXPORT
#else
#define GAUGE_EXPORT __attribute__((visibility("default")))
#endif
