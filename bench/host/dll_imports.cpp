/*
 * Decides what address an import of a Windows module is bound to. An import must first pass the
 * allowed list, parsed once on first use; a build with its own loader then looks up the DLL and
 * the function in the bench's tables, while other builds give a fixed placeholder.
 */
#include "bench/host/dll_imports.h"

#include <cstdlib>

#include "bench/host/module_code.h"

namespace bench {

std::span<const BenchDll> bench_dlls() {
#if defined(BENCH_OWN_WINDOWS_LOADER)
  // Static because callers keep pointers to these entries; the KERNEL32 functions use an entry's
  // address as its module handle.
  static const BenchDll dlls[] = {
      {"KERNEL32.dll", kernel32_functions()},
      {"USER32.dll", user32_functions()},
      {"DSOUND.dll", dsound_functions()},
      {"msvcrt.dll", msvcrt_functions()},
  };
  return dlls;
#else
  return {};
#endif
}

const BenchDll* find_bench_dll(std::string_view name) {
  std::string wanted = platform::AllowedImports::lower(name);
  // Both sides are compared in lower case with the extension, so "kernel32" becomes "kernel32.dll"
  // and matches "KERNEL32.dll".
  if (!wanted.ends_with(".dll")) wanted += ".dll";
  for (const BenchDll& dll : bench_dlls()) {
    if (platform::AllowedImports::lower(dll.name) == wanted) return &dll;
  }
  return nullptr;
}

const DllFunction* find_bench_function(const BenchDll& dll, std::string_view function) {
  for (const DllFunction& f : dll.functions) {
    // Unlike DLL names, function names must match in case.
    if (function == f.name) return &f;
  }
  return nullptr;
}

const platform::AllowedImports& allowed_imports() {
  static const platform::AllowedImports list = [] {
    std::string error;
    auto parsed = platform::AllowedImports::parse(allowed_imports_text(), "allowed_imports.txt", &error);
    // The list is checked when the bench is built (the file check reads the
    // same file); a bench built with a broken list cannot bind anything.
    if (!parsed) std::abort();
    return std::move(*parsed);
  }();
  return list;
}

std::optional<std::uint32_t> resolve_import(std::string_view dll, std::string_view function, std::string* why) {
  // The reason is written only on failure, and must then point to a string.
  if (!allowed_imports().allows(dll, function)) {
    *why = "which is not on the allowed list";
    return std::nullopt;
  }
#if defined(BENCH_OWN_WINDOWS_LOADER)
  const BenchDll* provider = find_bench_dll(dll);
  const DllFunction* f = provider ? find_bench_function(*provider, function) : nullptr;
  if (f == nullptr) {
    *why = "which the bench does not provide";
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(f->address));
#else
  return 0xB0000000u;  // never called: this build binds no Windows code itself
#endif
}

}  // namespace bench
