// Which side of the module boundary the bench is running on, and how it
// crosses it.
//
// Every call into a gauge module (callbacks, element and mouse routines,
// timer routines, module init and deinit, a DLL's entry point) goes through
// call_module, and every host routine a module calls back (the service
// slots, the system functions a DLL imports) through serve_module.  Both
// mark the side, so that the benchmarks' allocation counter can tell the
// module's allocations from the host's.
//
// A Windows module (a DLL the bench mapped itself) is called as Windows
// calls it: with the x87 unit at 53-bit precision, as the simulator's
// process runs it, and with no exception ever unwinding through its frames
// (it has no unwind tables the bench's runtime could read).  A host routine
// that fails under a Windows caller records its exception and jumps back to
// the call_module that entered the module, which restores the host's
// control word and throws it there.  Linux modules are called directly and
// failures unwind through them as through any function.
#pragma once

#include <csetjmp>
#include <cstdint>
#include <exception>
#include <type_traits>

namespace bench {

// Where the bench maps and runs Windows DLLs itself: the 32-bit Linux
// build.  On Windows the system loads them (bench/host/pe_module.h).
#if defined(__i386__) && !defined(_WIN32)
#define BENCH_OWN_WINDOWS_LOADER 1
#endif

// Host routines a Windows module calls realign the stack on entry: Windows
// code keeps it aligned to 4 bytes only.
#if defined(__i386__)
#define BENCH_SERVES __attribute__((force_align_arg_pointer))
#else
#define BENCH_SERVES
#endif

// The x87 control words: the simulator's process (53-bit precision, round
// to nearest, every exception masked) and Linux's default (64-bit
// precision).
inline constexpr std::uint16_t kWindowsFpuControl = 0x027F;
inline constexpr std::uint16_t kLinuxFpuControl = 0x037F;

#if defined(__i386__) || defined(__x86_64__)
inline std::uint16_t fpu_control() {
  std::uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}
inline void set_fpu_control(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }
#else
inline std::uint16_t fpu_control() { return kLinuxFpuControl; }
inline void set_fpu_control(std::uint16_t) {}
#endif

// True when the routine lies in the code of a Windows module the bench has
// mapped (bench/host/pe_module.cpp).  Only the 32-bit builds map any.
#if defined(BENCH_OWN_WINDOWS_LOADER) || defined(_WIN32)
bool is_windows_code(const void* routine);
#else
inline bool is_windows_code(const void*) { return false; }
#endif
// Gives this thread the block Windows code reads through FS, if it has none
// yet (bench/host/thread_block.cpp); RunError when it cannot.
void enter_windows_thread();

namespace detail {

inline bool module_code = false;

// One call into module code, innermost first.  A Windows call keeps where
// a failing host routine jumps back to and what it failed with.
struct ModuleCall {
  bool windows;
  std::uint16_t host_fpu_control;
  ModuleCall* outer;
  std::jmp_buf* back;
  std::exception_ptr* failure;
};
inline ModuleCall* innermost_call = nullptr;

class CodeMark {
 public:
  explicit CodeMark(bool in_module) : saved_(module_code) { module_code = in_module; }
  ~CodeMark() { module_code = saved_; }
  CodeMark(const CodeMark&) = delete;
  CodeMark& operator=(const CodeMark&) = delete;

 private:
  bool saved_;
};

template <typename R>
using Result = std::conditional_t<std::is_void_v<R>, char, R>;

template <typename R, typename F, typename... A>
void run_into(Result<R>* result, F routine, A... args) {
  if constexpr (std::is_void_v<R>) {
    routine(args...);
  } else {
    *result = routine(args...);
  }
}

// Runs the routine with its way back set; false when a host routine jumped
// back.  Nothing of this frame changes between its setjmp and the jump.
template <typename R, typename F, typename... A>
bool run_windows(std::jmp_buf& back, Result<R>* result, F routine, A... args) {
  if (setjmp(back) != 0) return false;
  run_into<R>(result, routine, args...);
  return true;
}

template <typename R, typename F, typename... A>
R call_windows(F routine, A... args) {
  enter_windows_thread();
  std::jmp_buf back;
  std::exception_ptr failure;
  ModuleCall call{true, fpu_control(), innermost_call, &back, &failure};
  Result<R> result{};
  innermost_call = &call;
  set_fpu_control(kWindowsFpuControl);
  run_windows<R>(back, &result, routine, args...);
  set_fpu_control(call.host_fpu_control);
  innermost_call = call.outer;
  if (failure) std::rethrow_exception(failure);
  if constexpr (!std::is_void_v<R>) return result;
}

}  // namespace detail

// True while the bench is running code of a gauge module, not counting the
// host services and platform stand-ins that code calls.
inline bool in_module_code() { return detail::module_code; }

// Calls a routine of a gauge module.
template <typename F, typename... A>
auto call_module(F routine, A... args) -> decltype(routine(args...)) {
  using R = decltype(routine(args...));
  detail::CodeMark mark(true);
  if (is_windows_code(reinterpret_cast<const void*>(routine))) return detail::call_windows<R>(routine, args...);
  detail::ModuleCall call{false, 0, detail::innermost_call, nullptr, nullptr};
  detail::innermost_call = &call;
  struct Leave {
    detail::ModuleCall* outer;
    ~Leave() { detail::innermost_call = outer; }
  } leave{call.outer};
  return routine(args...);
}

// Runs a host routine that module code called.
template <typename F>
auto serve_module(F&& serve) -> decltype(serve()) {
  using R = decltype(serve());
  if (detail::innermost_call == nullptr || !detail::innermost_call->windows) {
    detail::CodeMark mark(false);
    return serve();
  }
  detail::Result<R> result{};
  bool done = false;
  try {
    detail::CodeMark mark(false);
    const std::uint16_t module_control = fpu_control();
    set_fpu_control(detail::innermost_call->host_fpu_control);
    struct Restore {
      std::uint16_t word;
      ~Restore() { set_fpu_control(word); }
    } restore{module_control};
    if constexpr (std::is_void_v<R>) {
      serve();
    } else {
      result = serve();
    }
    done = true;
  } catch (...) {
    *detail::innermost_call->failure = std::current_exception();
  }
  if (!done) std::longjmp(*detail::innermost_call->back, 1);
  if constexpr (!std::is_void_v<R>) return result;
}

// Around host code that is not a routine a module called (a test reaching
// into module state, say).
struct HostCode : detail::CodeMark {
  HostCode() : CodeMark(false) {}
};
struct ModuleCode : detail::CodeMark {
  ModuleCode() : CodeMark(true) {}
};

}  // namespace bench
