// How the bench stands in for the platform on Linux: it installs a table of
// its own routines, and every platform call of a module (platform/platform.h)
// is passed to them.  Without a table the calls answer "none".
#pragma once

#include "platform/platform.h"

namespace platform {

struct HostHooks {
  Handle (*find_window)(const char* class_name);
  std::size_t (*host_executable_path)(char* buffer, std::size_t size);
  std::uintptr_t (*set_timer)(Handle window, std::uintptr_t id, std::uint32_t period_ms, TimerRoutine routine);
  bool (*kill_timer)(Handle window, std::uintptr_t id);
  std::span<const std::uint8_t> (*find_resource)(Handle module, std::uint32_t type, std::uint32_t id);
  Handle (*audio_device_create)();
  bool (*audio_device_set_cooperative_level)(Handle device, Handle window, std::uint32_t level);
  Handle (*audio_buffer_create)(Handle device, const WaveFormat& format, std::span<const std::uint8_t> samples,
                                std::uint32_t flags);
  bool (*audio_buffer_set_position)(Handle buffer, std::uint32_t position);
  bool (*audio_buffer_play)(Handle buffer, bool loop);
  bool (*audio_buffer_status)(Handle buffer, std::uint32_t* status);
  bool (*audio_buffer_set_volume)(Handle buffer, std::int32_t attenuation);
  void (*audio_buffer_release)(Handle buffer);
  void (*audio_device_release)(Handle device);
};

// Installs the host's routines (null removes them).  The table must outlive
// its installation.
GAUGE_PLATFORM_API void install_host_hooks(const HostHooks* hooks);

}  // namespace platform
