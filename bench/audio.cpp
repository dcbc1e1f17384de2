/*
 * Keeps devices and sound buffers in two maps, with handles drawn from one counter, so a device
 * and a buffer never share a number. No sound is made: a play stores the clock time at which it
 * would end, and later calls compare the clock with that. Refused calls return 0 or false and
 * leave no record.
 */
#include "bench/audio.h"

namespace bench {

namespace {
constexpr std::uint16_t kPcm = 1;
constexpr std::int32_t kSilent = -10000;  // hundredths of a decibel
}  // namespace

platform::Handle AudioStandIn::create_device() {
  if (mode_ == AudioMode::kAbsent) return 0;
  const platform::Handle device = next_handle_++;
  devices_[device] = 0;
  log(AudioRecord::kDeviceCreated, device, -1, 0);
  return device;
}

bool AudioStandIn::set_cooperative_level(platform::Handle device, platform::Handle window, bool host_window_exists) {
  auto d = devices_.find(device);
  if (d == devices_.end() || !host_window_exists) return false;
  d->second = window;
  return true;
}

platform::Handle AudioStandIn::create_buffer(platform::Handle device, const platform::WaveFormat& format,
                                             std::span<const std::uint8_t> samples) {
  if (mode_ != AudioMode::kPresent || !devices_.count(device)) return 0;
  if (format.format_tag != kPcm || format.average_bytes_per_second == 0) return 0;
  const platform::Handle handle = next_handle_++;
  // The length follows from the byte count: 22050 bytes at 11025 bytes per second last 2.0
  // seconds. A zero rate was refused above, so the division is defined.
  const Buffer b{device, resource_of_(samples), static_cast<double>(samples.size()) / format.average_bytes_per_second};
  buffers_[handle] = b;
  log(AudioRecord::kBufferCreated, handle, b.resource, 0);
  return handle;
}

AudioStandIn::Buffer* AudioStandIn::buffer(platform::Handle handle) {
  // Checked on every lookup, so leaving kPresent makes existing buffers refuse too; the release
  // functions search the maps themselves and still work.
  if (mode_ != AudioMode::kPresent) return nullptr;
  auto b = buffers_.find(handle);
  return b == buffers_.end() ? nullptr : &b->second;
}

bool AudioStandIn::set_position(platform::Handle handle) { return buffer(handle) != nullptr; }

bool AudioStandIn::play(platform::Handle handle, bool loop) {
  Buffer* b = buffer(handle);
  if (b == nullptr) return false;
  const double now = now_();
  const bool playing = b->looping || now < b->playing_until;
  // Playing a buffer that is still sounding succeeds but changes nothing: no restart, no new
  // record, and the new loop flag is ignored.
  if (!playing) {
    b->playing_until = now + b->seconds;
    b->looping = loop;
    sounds_.add({b->resource, b->volume, now, loop});
    log(AudioRecord::kPlay, handle, b->resource, loop ? 1 : 0);
  }
  return true;
}

bool AudioStandIn::status(platform::Handle handle, std::uint32_t* status) {
  Buffer* b = buffer(handle);
  if (b == nullptr) return false;
  if (status) *status = (b->looping || now_() < b->playing_until) ? 1u : 0u;
  return true;
}

bool AudioStandIn::set_volume(platform::Handle handle, std::int32_t attenuation) {
  Buffer* b = buffer(handle);
  if (b == nullptr || attenuation > 0 || attenuation < kSilent) return false;
  b->volume = attenuation;
  log(AudioRecord::kVolume, handle, b->resource, attenuation);
  return true;
}

void AudioStandIn::release_buffer(platform::Handle handle) {
  auto b = buffers_.find(handle);
  if (b == buffers_.end()) return;
  // Logged before the erase, which invalidates the iterator the resource is read from.
  log(AudioRecord::kBufferReleased, handle, b->second.resource, 0);
  buffers_.erase(b);
}

void AudioStandIn::release_device(platform::Handle handle) {
  if (devices_.erase(handle) != 0) log(AudioRecord::kDeviceReleased, handle, -1, 0);
}

}  // namespace bench
