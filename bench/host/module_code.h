// Which side of the module boundary the bench is running on.  The bench
// marks every call into a gauge module (callbacks, element and mouse
// routines, timer routines) and every host service or platform stand-in
// that module code calls back, so the benchmarks' allocation counter can
// tell the module's allocations from the host's.
#pragma once

namespace bench {

namespace detail {
inline bool module_code = false;
}  // namespace detail

// True while the bench is running code of a gauge module, not counting the
// host services and platform stand-ins that code calls.
inline bool in_module_code() { return detail::module_code; }

class CodeMark {
 public:
  explicit CodeMark(bool in_module) : saved_(detail::module_code) { detail::module_code = in_module; }
  ~CodeMark() { detail::module_code = saved_; }
  CodeMark(const CodeMark&) = delete;
  CodeMark& operator=(const CodeMark&) = delete;

 private:
  bool saved_;
};

// Around a call into a gauge module.
struct ModuleCode : CodeMark {
  ModuleCode() : CodeMark(true) {}
};
// Around a host service or stand-in a module called.
struct HostCode : CodeMark {
  HostCode() : CodeMark(false) {}
};

}  // namespace bench
