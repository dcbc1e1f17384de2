// The system DLLs a Windows gauge module imports from, as the bench
// provides them: KERNEL32, USER32, DSOUND and msvcrt, each a table of the
// functions on the allowed list (tools/allowed_imports.txt, built into the
// bench) written for the bench in its own file (dll_kernel32.cpp,
// dll_user32.cpp, dll_dsound.cpp, dll_msvcrt.cpp).  The system functions
// are __stdcall, the C runtime's __cdecl, as on Windows; each realigns the
// stack on entry.  The functions behind a window, a timer, a resource or a
// sound go to the same platform stand-in as a Linux module's platform
// calls (platform/platform.h), so both kinds of module meet one host.
//
// Only the 32-bit Linux build runs Windows code itself: elsewhere the
// tables are empty and the loader binds every allowed import to a
// placeholder (on Windows the system binds them).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/allowed_imports.h"

namespace bench {

// How the bench's DLL functions are called: the system's functions as
// __stdcall, the C runtime's as __cdecl, each realigning the stack.
#if defined(__i386__)
#define BENCH_WINAPI __attribute__((stdcall, force_align_arg_pointer))
#define BENCH_CRT __attribute__((cdecl, force_align_arg_pointer))
#endif

struct DllFunction {
  const char* name;
  const void* address;  // a function, or for a data import (_iob) the data
};

// A row's address of a function.
template <typename F>
const void* function_address(F f) {
  return reinterpret_cast<const void*>(f);
}

struct BenchDll {
  const char* name;  // as modules import it: "KERNEL32.dll"
  std::span<const DllFunction> functions;
};

// The DLLs the bench provides; empty where the build runs no Windows code.
std::span<const BenchDll> bench_dlls();
// By name, in any case, with or without ".dll".
const BenchDll* find_bench_dll(std::string_view name);
const DllFunction* find_bench_function(const BenchDll& dll, std::string_view function);

// The allowed list built into the bench.
const platform::AllowedImports& allowed_imports();
std::string_view allowed_imports_text();

// The address the bench binds an import to: allowed and provided, or
// nullopt and why not.  Where no Windows code runs, an allowed import gets
// a placeholder address.
std::optional<std::uint32_t> resolve_import(std::string_view dll, std::string_view function, std::string* why);

// The tables, one file each (32-bit build only).
std::span<const DllFunction> kernel32_functions();
std::span<const DllFunction> user32_functions();
std::span<const DllFunction> dsound_functions();
std::span<const DllFunction> msvcrt_functions();

}  // namespace bench
