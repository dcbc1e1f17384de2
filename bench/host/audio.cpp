/*
 * Stands in for an audio device: it hands out handles, checks what it is given and keeps records
 * instead of making sound. A device must exist before a buffer can be created on it, and playback,
 * status and volume calls then find that buffer by its handle. Nothing runs in the background:
 * play() stores start and end times read from now_(), and later calls compare the clock with them.
 * Devices and buffers draw handles from one counter, so a number stands for one or the other.
 */
#include "bench/host/audio.h"

#include <cmath>
#include <limits>

namespace bench {

namespace {
// What a device takes: volumes in hundredths of a decibel, buffer sizes
// and sample rates.
constexpr std::int32_t kSilent = -10000;
constexpr std::size_t kSmallestBuffer = 4;
constexpr std::size_t kLargestBuffer = 0x0FFFFFFF;
constexpr std::uint32_t kLowestRate = 100;
constexpr std::uint32_t kHighestRate = 200000;

// The byte rate must agree with the other fields: 22050 samples per second with a block of 2 bytes
// needs exactly 44100.
bool device_takes(const SoundSamples& s) {
  const platform::WaveFormat& f = s.format;
  return s.readable() && f.samples_per_second >= kLowestRate && f.samples_per_second <= kHighestRate &&
         f.average_bytes_per_second == f.samples_per_second * f.block_align && s.bytes.size() >= kSmallestBuffer &&
         s.bytes.size() <= kLargestBuffer;
}
}  // namespace

// Also clears the forced failures, so these have to be set after the mode.
void AudioStandIn::set_mode(AudioMode mode) {
  mode_ = mode;
  fail_creation_ = 0;
  fail_plays_ = false;
}

platform::Handle AudioStandIn::create_device() {
  // Only kAbsent fails here; under kFailing a device is still handed out and create_buffer()
  // refuses instead.
  if (mode_ == AudioMode::kAbsent) {
    log(AudioRecord::kDeviceCreated, 0, -1, 0, AudioRecord::kFailed);
    return 0;
  }
  const platform::Handle device = next_handle_++;
  devices_[device] = 0;
  log(AudioRecord::kDeviceCreated, device, -1, 0);
  return device;
}

bool AudioStandIn::set_cooperative_level(platform::Handle device, platform::Handle window, std::uint32_t level,
                                         bool host_window_exists) {
  auto d = devices_.find(device);
  const bool done = d != devices_.end() && host_window_exists;
  if (done) d->second = window;
  log(AudioRecord::kCooperativeLevel, device, -1, static_cast<std::int32_t>(level),
      done ? AudioRecord::kDone : AudioRecord::kFailed);
  return done;
}

platform::Handle AudioStandIn::create_buffer(platform::Handle device, const platform::WaveFormat& format,
                                             std::span<const std::uint8_t> samples, std::int64_t resource) {
  // Counts refused attempts too, and before the comparison with fail_creation_, so this call is
  // included.
  ++creations_;
  // Capped one past the limit so the size fits the signed log field: anything larger is logged as
  // 268435456.
  const auto bytes = static_cast<std::int32_t>(std::min<std::size_t>(samples.size(), kLargestBuffer + 1));
  auto copy = std::make_shared<SoundSamples>();
  copy->format = format;
  const bool fails = mode_ != AudioMode::kPresent || !devices_.count(device) || creations_ == fail_creation_;
  if (!fails) copy->bytes.assign(samples.begin(), samples.end());
  if (fails || !device_takes(*copy)) {
    log(AudioRecord::kBufferCreated, 0, resource, bytes, AudioRecord::kFailed);
    return 0;
  }
  const platform::Handle handle = next_handle_++;
  // Read before the move below, which leaves copy null.
  const double seconds = copy->seconds();
  buffers_[handle] = Buffer{device, resource, std::move(copy), seconds};
  log(AudioRecord::kBufferCreated, handle, resource, bytes);
  return handle;
}

AudioStandIn::Buffer* AudioStandIn::buffer(platform::Handle handle) {
  // Leaving kPresent makes existing buffers unreachable here, but release_buffer() searches the
  // map itself and still works.
  if (mode_ != AudioMode::kPresent) return nullptr;
  auto b = buffers_.find(handle);
  return b == buffers_.end() ? nullptr : &b->second;
}

bool AudioStandIn::set_position(platform::Handle handle, std::uint32_t position) {
  Buffer* b = buffer(handle);
  // For 1000 bytes, 999 is accepted and 1000 refused. The position is only checked and logged; the
  // playing times stay as they are.
  const bool done = b != nullptr && position < b->samples->bytes.size();
  log(AudioRecord::kPosition, handle, b ? b->resource : -1, static_cast<std::int32_t>(position),
      done ? AudioRecord::kDone : AudioRecord::kFailed);
  return done;
}

bool AudioStandIn::play(platform::Handle handle, bool loop) {
  Buffer* b = buffer(handle);
  const std::int32_t flag = loop ? 1 : 0;
  if (b == nullptr || fail_plays_) {
    log(AudioRecord::kPlay, handle, b ? b->resource : -1, flag, AudioRecord::kFailed);
    return false;
  }
  const double now = now_();
  // A sounding buffer gets no second entry in the session or the sound list.
  if (playing(*b, now)) {
    // It goes on from where it is, looping or not from now.
    SessionSound* sound = b->sound != kNoSound ? &session_[b->sound] : nullptr;
    if (loop && !b->looping) {
      b->looping = true;
      if (sound) {
        sound->loop = true;
        sound->stop = std::numeric_limits<double>::infinity();
      }
    } else if (!loop && b->looping) {
      b->looping = false;
      // The current round is played out: started at 10 with 2 seconds a round, a call at 15 gives
      // floor(2.5) + 1 = 3 rounds, so it ends at 16.
      const double rounds = std::floor((now - b->started) / b->seconds) + 1;
      b->playing_until = b->started + rounds * b->seconds;
      if (sound) sound->stop = b->playing_until;
    }
    log(AudioRecord::kPlay, handle, b->resource, flag, AudioRecord::kStillPlaying);
    return true;
  }
  b->started = now;
  b->playing_until = now + b->seconds;
  b->looping = loop;
  b->sound = kNoSound;
  // Once the session is full, the sound is only counted as dropped there and b->sound stays
  // kNoSound, which later code must test before indexing.
  if (session_.size() < kSessionSounds) {
    b->sound = session_.size();
    session_.push_back({b->samples, now, loop ? std::numeric_limits<double>::infinity() : b->playing_until, b->volume, loop});
  } else {
    ++session_dropped_;
  }
  sounds_.add({b->resource, b->volume, now, loop, b->samples});
  log(AudioRecord::kPlay, handle, b->resource, flag);
  return true;
}

bool AudioStandIn::status(platform::Handle handle, std::uint32_t* status) {
  Buffer* b = buffer(handle);
  if (b == nullptr) {
    log(AudioRecord::kStatus, handle, -1, 0, AudioRecord::kFailed);
    return false;
  }
  // A successful query is not logged, unlike a failed one.
  if (status) *status = playing(*b, now_()) ? 1u : 0u;
  return true;
}

bool AudioStandIn::set_volume(platform::Handle handle, std::int32_t attenuation) {
  Buffer* b = buffer(handle);
  const bool done = b != nullptr && attenuation <= 0 && attenuation >= kSilent;
  // A refused value leaves the old volume. A session entry keeps the volume it started with.
  if (done) b->volume = attenuation;
  log(AudioRecord::kVolume, handle, b ? b->resource : -1, attenuation, done ? AudioRecord::kDone : AudioRecord::kFailed);
  return done;
}

// A released buffer stops sounding.
void AudioStandIn::stop_sound(Buffer& b, double at) {
  if (playing(b, at) && b.sound != kNoSound) {
    SessionSound& sound = session_[b.sound];
    // A one-shot due to end at 12 but released at 11 is cut to 11; a loop's infinite stop becomes
    // the release time.
    sound.stop = std::min(sound.stop, at);
  }
  b.looping = false;
  b.playing_until = at;
}

void AudioStandIn::release_buffer(platform::Handle handle) {
  auto b = buffers_.find(handle);
  if (b == buffers_.end()) {
    log(AudioRecord::kBufferReleased, handle, -1, 0, AudioRecord::kFailed);
    return;
  }
  stop_sound(b->second, now_());
  log(AudioRecord::kBufferReleased, handle, b->second.resource, 0);
  // Erased last, since the lines above still use the entry.
  buffers_.erase(b);
}

void AudioStandIn::release_device(platform::Handle handle) {
  // Buffers created on the device stay until they are released themselves.
  const bool done = devices_.erase(handle) != 0;
  log(AudioRecord::kDeviceReleased, handle, -1, 0, done ? AudioRecord::kDone : AudioRecord::kFailed);
}

}  // namespace bench
