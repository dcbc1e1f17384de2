// The sound player: plain routines over the platform's audio device that a
// module's gauges use to play their WAVE resources (switch clicks, spoken
// callouts).
//
// The player keeps no list of sounds.  Each sound-making gauge owns its
// device handle and buffer handles in module-level variables and passes
// them by reference, so that the player can empty them.  The player's only
// state is `sound_enabled`: true while the module is loaded, false from the
// first failing sound operation on, module-wide and for good.  While it is
// false the loads and the buffer operations return 0 at once; creating a
// device is still tried, and the releases still give objects back.
//
// Reads: the host executable's name and main window, the module's WAVE
// resources.  Sends: nothing to the host; device and buffer calls to the
// platform's audio device.  Shares: `sound_enabled` across the module.
//
// Runs inside gauge callbacks and mouse routines on the host's thread.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace gauge {

using SoundDevice = platform::Handle;  // 0 = empty
using SoundBuffer = platform::Handle;  // 0 = empty

// Module-wide: false from the first failing sound operation on.
extern bool sound_enabled;

// The kind of host, from the bare file name of the running executable:
// fourth character '2' -> 4; else first 'C' -> 2; else third '2' -> 3;
// else 1.
int host_kind();

// The host main window: class "MSCFSMAIN" for kinds 2 and 4, "FS98MAIN" for
// kinds 1 and 3; 0 when there is none.
platform::Handle find_host_window();

// Creates the audio device and sets cooperative level 1 (normal) on the
// window.  Always tries, even while sound is disabled; 1 on success.
int sound_init(platform::Handle window, SoundDevice& device);

// Creates a buffer holding WAVE resource `resource_id` (low 16 bits) of
// `module`.  Returns the sample byte count, 0 on failure.
std::uint32_t sound_load_resource(platform::Handle window, SoundDevice& device, SoundBuffer& buffer,
                                  std::uint32_t resource_id, platform::Handle module);

// Starts the buffer at its current position, once (loop 0) or looping.
int sound_play(SoundBuffer& buffer, int loop);

// 1 while the buffer plays.
int sound_is_playing(SoundBuffer& buffer);

// Attenuation in hundredths of a decibel: 0 full volume, negative quieter.
int sound_set_volume(SoundBuffer& buffer, std::int32_t attenuation);

void sound_release_buffer(SoundBuffer& buffer);
void sound_release_device(SoundDevice& device);

// Buffer creation flags: volume, pan and frequency control, global focus.
inline constexpr std::uint32_t kSoundBufferFlags = 0x80E0;
inline constexpr std::uint32_t kCooperativeNormal = 1;

}  // namespace gauge
