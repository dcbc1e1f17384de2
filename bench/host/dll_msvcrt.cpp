// msvcrt as a Windows gauge module meets it on the bench: the C library's
// memory, string and mathematics functions (the bench's own C library's,
// where they behave as msvcrt's do; `_hypot` is `hypot`), and the pieces of
// the runtime a DLL's start-up uses, written for the bench:
//
//   _initterm     runs a table of initialisers, skipping empty entries
//   _lock/_unlock the runtime's locks: one thread, nothing to wait for
//   _errno        the runtime's own error number
//   _iob          the standard streams as the runtime lays them out (32 bytes
//                 each); fwrite and vfprintf write stdout and stderr
//   __setusermatherr  keeps the handler (the bench raises no maths error)
//   _amsg_exit, abort  stop the module: the call into it fails with the
//                 runtime's message, as a process would end
//
// These run as the module's own code (its x87 precision, its allocations
// counted as the module's).
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/base/run_error.h"
#include "bench/host/dll_imports.h"
#include "bench/host/module_code.h"

namespace bench {

namespace {

// --- Start-up and exit

using Initialiser = void(__attribute__((cdecl))*)();

BENCH_CRT void crt_initterm(Initialiser* first, Initialiser* last) {
  for (Initialiser* i = first; i != nullptr && i < last; ++i) {
    if (*i != nullptr) (*i)();
  }
}

BENCH_CRT void crt_lock(int) {}
BENCH_CRT void crt_unlock(int) {}

int crt_error_number = 0;
BENCH_CRT int* crt_errno() { return &crt_error_number; }

using MathErrorHandler = int(__attribute__((cdecl))*)(void*);
MathErrorHandler math_error_handler = nullptr;
BENCH_CRT void crt_setusermatherr(MathErrorHandler handler) { math_error_handler = handler; }

[[noreturn]] void stop_module(const std::string& why) {
  serve_module([&] { throw RunError(why); });
  std::abort();  // only reached when no module called
}

BENCH_CRT void crt_amsg_exit(int code) {
  char number[16];
  std::snprintf(number, sizeof number, "R60%02d", code);
  stop_module(std::string("the module's C runtime stopped it (run-time error ") + number + ")");
}

BENCH_CRT void crt_abort() { stop_module("the module called abort"); }

// --- Streams

constexpr std::size_t kStreamSize = 32;  // the runtime's FILE
alignas(4) unsigned char crt_iob[3 * kStreamSize];

std::FILE* stream_of(const void* file) {
  if (file == crt_iob + 1 * kStreamSize) return stdout;
  if (file == crt_iob + 2 * kStreamSize) return stderr;
  return nullptr;
}

BENCH_CRT std::size_t crt_fwrite(const void* data, std::size_t size, std::size_t count, void* file) {
  std::FILE* out = stream_of(file);
  return out && data ? std::fwrite(data, size, count, out) : 0;
}

// The runtime's argument list is a pointer to the arguments on the stack,
// as this build's own.
BENCH_CRT int crt_vfprintf(void* file, const char* format, va_list arguments) {
  std::FILE* out = stream_of(file);
  return out && format ? std::vfprintf(out, format, arguments) : -1;
}

// --- Memory and strings

BENCH_CRT void* crt_malloc(std::size_t n) { return std::malloc(n); }
BENCH_CRT void* crt_calloc(std::size_t n, std::size_t size) { return std::calloc(n, size); }
BENCH_CRT void* crt_realloc(void* p, std::size_t n) { return std::realloc(p, n); }
BENCH_CRT void crt_free(void* p) { std::free(p); }
BENCH_CRT void* crt_memchr(const void* s, int c, std::size_t n) { return const_cast<void*>(std::memchr(s, c, n)); }
BENCH_CRT int crt_memcmp(const void* a, const void* b, std::size_t n) { return std::memcmp(a, b, n); }
BENCH_CRT void* crt_memcpy(void* to, const void* from, std::size_t n) { return std::memcpy(to, from, n); }
BENCH_CRT void* crt_memmove(void* to, const void* from, std::size_t n) { return std::memmove(to, from, n); }
BENCH_CRT void* crt_memset(void* to, int c, std::size_t n) { return std::memset(to, c, n); }
BENCH_CRT char* crt_strchr(const char* s, int c) { return const_cast<char*>(std::strchr(s, c)); }
BENCH_CRT int crt_strcmp(const char* a, const char* b) { return std::strcmp(a, b); }
BENCH_CRT std::size_t crt_strlen(const char* s) { return std::strlen(s); }
BENCH_CRT int crt_strncmp(const char* a, const char* b, std::size_t n) { return std::strncmp(a, b, n); }

// --- Mathematics

template <double (*F)(double)>
BENCH_CRT double unary(double x) {
  return F(x);
}
template <double (*F)(double, double)>
BENCH_CRT double binary(double x, double y) {
  return F(x, y);
}

const DllFunction kFunctions[] = {
    {"__setusermatherr", function_address(&crt_setusermatherr)},
    {"_amsg_exit", function_address(&crt_amsg_exit)},
    {"_errno", function_address(&crt_errno)},
    {"_initterm", function_address(&crt_initterm)},
    {"_iob", crt_iob},
    {"_lock", function_address(&crt_lock)},
    {"_unlock", function_address(&crt_unlock)},
    {"abort", function_address(&crt_abort)},
    {"calloc", function_address(&crt_calloc)},
    {"free", function_address(&crt_free)},
    {"fwrite", function_address(&crt_fwrite)},
    {"malloc", function_address(&crt_malloc)},
    {"realloc", function_address(&crt_realloc)},
    {"vfprintf", function_address(&crt_vfprintf)},
    {"memchr", function_address(&crt_memchr)},
    {"memcmp", function_address(&crt_memcmp)},
    {"memcpy", function_address(&crt_memcpy)},
    {"memmove", function_address(&crt_memmove)},
    {"memset", function_address(&crt_memset)},
    {"strchr", function_address(&crt_strchr)},
    {"strcmp", function_address(&crt_strcmp)},
    {"strlen", function_address(&crt_strlen)},
    {"strncmp", function_address(&crt_strncmp)},
    {"_hypot", function_address(&binary<std::hypot>)},
    {"acos", function_address(&unary<std::acos>)},
    {"asin", function_address(&unary<std::asin>)},
    {"atan", function_address(&unary<std::atan>)},
    {"atan2", function_address(&binary<std::atan2>)},
    {"ceil", function_address(&unary<std::ceil>)},
    {"cos", function_address(&unary<std::cos>)},
    {"exp", function_address(&unary<std::exp>)},
    {"fabs", function_address(&unary<std::fabs>)},
    {"floor", function_address(&unary<std::floor>)},
    {"fmod", function_address(&binary<std::fmod>)},
    {"log", function_address(&unary<std::log>)},
    {"log10", function_address(&unary<std::log10>)},
    {"pow", function_address(&binary<std::pow>)},
    {"sin", function_address(&unary<std::sin>)},
    {"sqrt", function_address(&unary<std::sqrt>)},
    {"tan", function_address(&unary<std::tan>)},
};

}  // namespace

std::span<const DllFunction> msvcrt_functions() { return kFunctions; }

}  // namespace bench
