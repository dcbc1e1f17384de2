// What the modules' platform calls reach on the bench (Linux modules link
// the platform library, which passes every call to the hooks installed
// here): the host main window, the host executable's path, the clock's
// timers, the modules' own resources and the audio device stand-in.
//
// A sound buffer is made from samples a module found in one of its WAVE
// resources: the stand-in remembers the resources it handed out and names
// a buffer's resource by where its samples lie.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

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
  // for none.  On Windows the window is a real one (bench/host/host_window.h).
  void set_host_window_class(std::string name);
  void set_executable_path(std::string path) { executable_path_ = std::move(path); }

  // A buffer the module filled itself (a DirectSound buffer it locked and
  // copied samples into): named by the handed-out WAVE resource holding the
  // same bytes, where a Linux module's buffer is named by where its samples
  // lie.
  platform::Handle create_filled_buffer(platform::Handle device, const platform::WaveFormat& format,
                                        std::span<const std::uint8_t> samples);
  // A call the system's own sound device refused (Windows).
  void log_refused(AudioRecord::Kind kind, platform::Handle handle, std::int32_t value) {
    audio_.log_refused(kind, handle, value);
  }
  // A cooperative level the system's own sound device took (Windows): the
  // system answers for which windows may own a device.
  void log_taken_cooperative_level(platform::Handle device, platform::Handle window, std::uint32_t level) {
    audio_.set_cooperative_level(device, window, level, true);
  }
  // The handle of the host main window: on Windows the real one, 0 when
  // there is none.
  platform::Handle host_window_handle() const;
  // The stand-in in place, or null.
  static PlatformStandIn* live_stand_in();

 private:
  friend struct Hooks;
  struct HandedSound {
    const std::uint8_t* begin;
    const std::uint8_t* end;
    std::uint32_t id;
  };
  void hand_out_sound(std::span<const std::uint8_t> resource, std::uint32_t id);
  // The WAVE resource handed out that holds `samples`; -1 for none.
  std::int64_t sound_resource_of(std::span<const std::uint8_t> samples) const;
  // The one holding a copy of them; -1 for none.
  std::int64_t sound_resource_copied_in(std::span<const std::uint8_t> samples) const;

  Clock& clock_;
  Modules& modules_;
  AudioStandIn& audio_;
  std::string window_class_ = "FS98MAIN";
  std::string executable_path_ = "/opt/sim/FS2000.exe";
  std::vector<HandedSound> sounds_handed_out_;
};

}  // namespace bench
