// The platform services a gauge module needs beyond the host's service
// table: the host main window, timers on it, the module's own resources and
// an audio device.  Modules call only these functions.
//
// On Windows they are thin wrappers over the operating system (FindWindowA,
// SetTimer, resources, DirectSound).  On Linux they live in a small shared
// library that the bench fills in with its own stand-ins (platform/host_hooks.h);
// without a bench they answer as a machine with no simulator would: no
// window, no timers, no audio.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "framework/abi.h"

// The Linux library exports these; the Windows backend is linked into each
// module and exports nothing.
#if defined(_WIN32)
#define GAUGE_PLATFORM_API
#else
#define GAUGE_PLATFORM_API __attribute__((visibility("default")))
#endif

namespace platform {

using Handle = std::uintptr_t;  // 0 = none

// Top-level window of the class ("FS98MAIN", "MSCFSMAIN"), or 0.
GAUGE_PLATFORM_API Handle find_window(const char* class_name);

// Full path of the running host executable, NUL-terminated in `buffer`;
// returns its length (0 if unknown).
GAUGE_PLATFORM_API std::size_t host_executable_path(char* buffer, std::size_t size);

// Timers on a window: the routine runs every period on the host's thread
// between panel updates.  set_timer returns the timer's identifier, 0 on
// failure.
using TimerRoutine = void(GAUGE_CALL*)(Handle window, std::uint32_t message, std::uintptr_t id, std::uint32_t time_ms);
GAUGE_PLATFORM_API std::uintptr_t set_timer(Handle window, std::uintptr_t id, std::uint32_t period_ms, TimerRoutine routine);
GAUGE_PLATFORM_API bool kill_timer(Handle window, std::uintptr_t id);

// A resource of the module whose handle the host passed at install: type 2
// for bitmaps, kWaveType for sounds.  Empty when there is none.
inline constexpr std::uint32_t kWaveType = 0x45564157;  // "WAVE"
GAUGE_PLATFORM_API std::span<const std::uint8_t> find_resource(Handle module, std::uint32_t type, std::uint32_t id);

// Audio device with one static buffer per sample.
struct WaveFormat {
  std::uint16_t format_tag;
  std::uint16_t channels;
  std::uint32_t samples_per_second;
  std::uint32_t average_bytes_per_second;
  std::uint16_t block_align;
  std::uint16_t bits_per_sample;
};
GAUGE_PLATFORM_API Handle audio_device_create();
GAUGE_PLATFORM_API bool audio_device_set_cooperative_level(Handle device, Handle window, std::uint32_t level);
GAUGE_PLATFORM_API Handle audio_buffer_create(Handle device, const WaveFormat& format, std::span<const std::uint8_t> samples,
                           std::uint32_t flags);
GAUGE_PLATFORM_API bool audio_buffer_set_position(Handle buffer, std::uint32_t position);
GAUGE_PLATFORM_API bool audio_buffer_play(Handle buffer, bool loop);
GAUGE_PLATFORM_API bool audio_buffer_status(Handle buffer, std::uint32_t* status);  // bit 0: playing
GAUGE_PLATFORM_API bool audio_buffer_set_volume(Handle buffer, std::int32_t attenuation);  // hundredths of a dB, <= 0
GAUGE_PLATFORM_API void audio_buffer_release(Handle buffer);
GAUGE_PLATFORM_API void audio_device_release(Handle device);

}  // namespace platform
