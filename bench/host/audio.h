// The audio device stand-in: devices and sound buffers the modules create
// through the platform, played on the bench clock.
//
// Like a device, it copies each buffer's samples at creation and keeps them
// with their format; a buffer plays for its sample length (a loop until its
// buffer is released).  Every sound started is logged with the WAVE resource
// it came from, its volume and its samples, and kept for the session's
// track (output/session_sound.h).  Every call is logged in order with its outcome,
// failed ones too; the one exception is a status read that succeeds, which
// gauges poll at every update.
//
// The device can fail where a real one fails: absent (no device can be
// created), failing (a device is created, but no buffer and no play
// succeeds), at one chosen buffer creation (the Nth of the session), and at
// play (every play from then on).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "bench/base/log.h"
#include "bench/host/sound_samples.h"
#include "platform/platform.h"

namespace bench {

struct SoundPlayRecord {
  std::int64_t resource;  // WAVE resource id, -1 when the samples match none
  std::int32_t volume;
  double time;
  bool loop;
  std::shared_ptr<const SoundSamples> samples;  // format and bytes of what played
};

// Every call the modules made to the audio stand-in, in order.
struct AudioRecord {
  enum Kind {
    kDeviceCreated,
    kBufferCreated,
    kPlay,
    kVolume,
    kBufferReleased,
    kDeviceReleased,
    kCooperativeLevel,
    kPosition,
    kStatus,
  } kind;
  enum Outcome {
    kDone,
    kFailed,
    kStillPlaying,  // a play of a buffer already playing: it goes on
  };
  platform::Handle handle;  // the object made or used; 0 when a creation failed
  std::int64_t resource;    // the buffer's WAVE resource, -1 for devices or unmatched samples
  std::int32_t value;       // volume for kVolume, loop flag for kPlay, position, level, status word
  double time;
  Outcome outcome = kDone;
};

enum class AudioMode { kPresent, kAbsent, kFailing };

class AudioStandIn {
 public:
  // `now` reads the bench clock.
  explicit AudioStandIn(std::function<double()> now) : now_(std::move(now)) {}

  // Present, absent or failing; clears the failures chosen below.
  void set_mode(AudioMode mode);
  // The `n`th buffer creation of the session (counting from 1) fails; 0:
  // none.
  void fail_buffer_creation(std::uint64_t n) { fail_creation_ = n; }
  // Every play from now on fails.
  void fail_plays() { fail_plays_ = true; }

  platform::Handle create_device();
  // Only the host main window can own the device.
  bool set_cooperative_level(platform::Handle device, platform::Handle window, std::uint32_t level,
                             bool host_window_exists);
  // `resource`: the WAVE resource the samples lie in, -1 for none.
  platform::Handle create_buffer(platform::Handle device, const platform::WaveFormat& format,
                                 std::span<const std::uint8_t> samples, std::int64_t resource = -1);
  bool set_position(platform::Handle buffer, std::uint32_t position);
  bool play(platform::Handle buffer, bool loop);
  bool status(platform::Handle buffer, std::uint32_t* status);
  bool set_volume(platform::Handle buffer, std::int32_t attenuation);
  void release_buffer(platform::Handle buffer);
  void release_device(platform::Handle device);
  // A call the system's own device refused (gaugebench.exe observes the
  // system's DirectSound): logged as failed, nothing else changes.
  void log_refused(AudioRecord::Kind kind, platform::Handle handle, std::int32_t value) {
    log(kind, handle, -1, value, AudioRecord::kFailed);
  }

  std::size_t live_buffers() const { return buffers_.size(); }
  std::size_t live_devices() const { return devices_.size(); }
  std::uint64_t buffer_creations() const { return creations_; }
  Log<SoundPlayRecord>& sounds() { return sounds_; }
  const Log<SoundPlayRecord>& sounds() const { return sounds_; }
  Log<AudioRecord>& calls() { return calls_; }
  const Log<AudioRecord>& calls() const { return calls_; }

  // The session's sounds so far, for mixing: every sound started, with when
  // it stops (a loop still playing: infinity).  At most kSessionSounds are
  // kept; later ones are counted in session_dropped().
  static constexpr std::size_t kSessionSounds = 1000000;
  const std::vector<SessionSound>& session() const { return session_; }
  std::uint64_t session_dropped() const { return session_dropped_; }

 private:
  static constexpr std::size_t kNoSound = static_cast<std::size_t>(-1);
  struct Buffer {
    platform::Handle device;
    std::int64_t resource;
    std::shared_ptr<const SoundSamples> samples;
    double seconds;
    std::int32_t volume = 0;
    double started = 0;
    double playing_until = -1;
    bool looping = false;
    std::size_t sound = kNoSound;  // its current play in session_
  };
  Buffer* buffer(platform::Handle handle);
  bool playing(const Buffer& b, double now) const { return b.looping || now < b.playing_until; }
  void stop_sound(Buffer& b, double at);
  void log(AudioRecord::Kind kind, platform::Handle handle, std::int64_t resource, std::int32_t value,
           AudioRecord::Outcome outcome = AudioRecord::kDone) {
    calls_.add({kind, handle, resource, value, now_(), outcome});
  }

  std::function<double()> now_;
  AudioMode mode_ = AudioMode::kPresent;
  std::uint64_t fail_creation_ = 0;
  bool fail_plays_ = false;
  std::uint64_t creations_ = 0;
  std::map<platform::Handle, platform::Handle> devices_;  // device -> window
  std::map<platform::Handle, Buffer> buffers_;
  platform::Handle next_handle_ = 0x1000;
  Log<SoundPlayRecord> sounds_;
  Log<AudioRecord> calls_;
  std::vector<SessionSound> session_;
  std::uint64_t session_dropped_ = 0;
};

}  // namespace bench
