// The audio device stand-in: devices and sound buffers the modules create
// through the platform, played on the bench clock.  A buffer plays for its
// sample length (or until stopped when looping); every play is logged with
// the WAVE resource it came from and its volume, and every call the device
// honours is logged in order.  The device can be present, absent (no device
// can be created) or failing (a device is created, but no buffer and no
// play succeeds), for the sound player's fallbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>

#include "bench/log.h"
#include "platform/platform.h"

namespace bench {

struct SoundPlayRecord {
  std::int64_t resource;  // WAVE resource id, -1 when the samples match none
  std::int32_t volume;
  double time;
  bool loop;
};

// Every call the audio stand-in honoured, in order.
struct AudioRecord {
  enum Kind { kDeviceCreated, kBufferCreated, kPlay, kVolume, kBufferReleased, kDeviceReleased } kind;
  platform::Handle handle;
  std::int64_t resource;  // the buffer's WAVE resource, -1 for devices or unmatched samples
  std::int32_t value;     // volume for kVolume, loop flag for kPlay
  double time;
};

enum class AudioMode { kPresent, kAbsent, kFailing };

class AudioStandIn {
 public:
  // `now` reads the bench clock; `resource_of` names the WAVE resource of
  // a buffer's samples.
  AudioStandIn(std::function<double()> now, std::function<std::int64_t(std::span<const std::uint8_t>)> resource_of)
      : now_(std::move(now)), resource_of_(std::move(resource_of)) {}

  void set_mode(AudioMode mode) { mode_ = mode; }

  platform::Handle create_device();
  // Only the host main window can own the device.
  bool set_cooperative_level(platform::Handle device, platform::Handle window, bool host_window_exists);
  platform::Handle create_buffer(platform::Handle device, const platform::WaveFormat& format,
                                 std::span<const std::uint8_t> samples);
  bool set_position(platform::Handle buffer);
  bool play(platform::Handle buffer, bool loop);
  bool status(platform::Handle buffer, std::uint32_t* status);
  bool set_volume(platform::Handle buffer, std::int32_t attenuation);
  void release_buffer(platform::Handle buffer);
  void release_device(platform::Handle device);

  std::size_t live_buffers() const { return buffers_.size(); }
  std::size_t live_devices() const { return devices_.size(); }
  Log<SoundPlayRecord>& sounds() { return sounds_; }
  const Log<SoundPlayRecord>& sounds() const { return sounds_; }
  Log<AudioRecord>& calls() { return calls_; }

 private:
  struct Buffer {
    platform::Handle device;
    std::int64_t resource;
    double seconds;
    std::int32_t volume = 0;
    double playing_until = -1;
    bool looping = false;
  };
  Buffer* buffer(platform::Handle handle);
  void log(AudioRecord::Kind kind, platform::Handle handle, std::int64_t resource, std::int32_t value) {
    calls_.add({kind, handle, resource, value, now_()});
  }

  std::function<double()> now_;
  std::function<std::int64_t(std::span<const std::uint8_t>)> resource_of_;
  AudioMode mode_ = AudioMode::kPresent;
  std::map<platform::Handle, platform::Handle> devices_;  // device -> window
  std::map<platform::Handle, Buffer> buffers_;
  platform::Handle next_handle_ = 0x1000;
  Log<SoundPlayRecord> sounds_;
  Log<AudioRecord> calls_;
};

}  // namespace bench
