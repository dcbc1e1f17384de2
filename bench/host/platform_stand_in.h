// What the modules' platform calls reach on the bench (Linux modules link
// the platform library, which passes every call to the hooks installed
// here): the host main window, the host executable's path, the clock's
// timers, the modules' own resources and the audio device stand-in.
#pragma once

#include <string>

#include "bench/host/audio.h"
#include "bench/host/clock.h"
#include "bench/host/modules.h"

namespace bench {

// The window handle the stand-in gives the host main window.
inline constexpr platform::Handle kHostWindowHandle = 0xF598;

class PlatformStandIn {
 public:
  // Installs the hooks; one stand-in is live at a time.
  PlatformStandIn(Clock& clock, Modules& modules, AudioStandIn& audio);
  ~PlatformStandIn();
  PlatformStandIn(const PlatformStandIn&) = delete;
  PlatformStandIn& operator=(const PlatformStandIn&) = delete;

  // The host main window's class: "FS98MAIN" (default), "MSCFSMAIN" or ""
  // for none.
  void set_host_window_class(std::string name) { window_class_ = std::move(name); }
  void set_executable_path(std::string path) { executable_path_ = std::move(path); }

 private:
  friend struct Hooks;
  Clock& clock_;
  Modules& modules_;
  AudioStandIn& audio_;
  std::string window_class_ = "FS98MAIN";
  std::string executable_path_ = "/opt/sim/FS2000.exe";
};

}  // namespace bench
