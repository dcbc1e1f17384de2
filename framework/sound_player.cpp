#include "framework/sound_player.h"

#include <cstddef>

#include "platform/riff.h"

namespace gauge {

bool sound_enabled = true;

namespace {

// Room for the host's path; a longer one arrives cut, which only the
// folder part can suffer.
constexpr std::size_t kPathRoom = 1024;

// The bare file name of a path: after the last folder separator or drive
// colon, up to the last dot after it.
struct BareName {
  const char* begin;
  std::size_t length;
};

BareName bare_name(const char* path, std::size_t length) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < length; ++i)
    if (path[i] == '\\' || path[i] == '/' || path[i] == ':') start = i + 1;
  std::size_t end = length;
  for (std::size_t i = length; i > start; --i)
    if (path[i - 1] == '.') {
      end = i - 1;
      break;
    }
  return {path + start, end - start};
}

bool char_at(const BareName& name, std::size_t position, char c) {
  return position < name.length && name.begin[position] == c;
}

// A failing call: sound goes off for the module and the handle is
// emptied.  The object behind it is released rather than left behind.
int fail_buffer(SoundBuffer& buffer) {
  sound_enabled = false;
  if (buffer != 0) platform::audio_buffer_release(buffer);
  buffer = 0;
  return 0;
}

// A PCM format an audio device plays: one or two channels of 8 or 16 bits,
// the block and byte rate that follow from them, a rate the device takes.
bool playable(const platform::WaveFormat& f) {
  constexpr std::uint16_t kPcm = 1;
  if (f.format_tag != kPcm || (f.channels != 1 && f.channels != 2)) return false;
  if (f.bits_per_sample != 8 && f.bits_per_sample != 16) return false;
  if (f.samples_per_second < 100 || f.samples_per_second > 200000) return false;
  const std::uint32_t block = f.channels * (f.bits_per_sample / 8u);
  return f.block_align == block && f.average_bytes_per_second == f.samples_per_second * block;
}

}  // namespace

int host_kind() {
  char path[kPathRoom];
  const std::size_t length = platform::host_executable_path(path, sizeof path);
  const BareName name = bare_name(path, length < sizeof path ? length : sizeof path - 1);
  if (char_at(name, 3, '2')) return 4;
  if (char_at(name, 0, 'C')) return 2;
  if (char_at(name, 2, '2')) return 3;
  return 1;
}

platform::Handle find_host_window() {
  const int kind = host_kind();
  return platform::find_window(kind == 2 || kind == 4 ? "MSCFSMAIN" : "FS98MAIN");
}

int sound_init(platform::Handle window, SoundDevice& device) {
  device = 0;
  const SoundDevice created = platform::audio_device_create();
  if (created == 0) {
    sound_enabled = false;
    return 0;
  }
  if (!platform::audio_device_set_cooperative_level(created, window, kCooperativeNormal)) {
    platform::audio_device_release(created);
    sound_enabled = false;
    return 0;
  }
  device = created;
  return 1;
}

std::uint32_t sound_load_resource(platform::Handle, SoundDevice& device, SoundBuffer& buffer,
                                  std::uint32_t resource_id, platform::Handle module) {
  if (!sound_enabled) return 0;
  buffer = 0;
  if (device == 0) return 0;
  const platform::WaveChunks wave =
      platform::find_wave_chunks(platform::find_resource(module, platform::kWaveType, resource_id & 0xFFFF));
  const platform::WaveFormat format = platform::read_wave_format(wave.format);
  if (wave.format.empty() || !playable(format) || wave.data.size() < format.block_align) {
    sound_enabled = false;
    return 0;
  }
  const SoundBuffer created = platform::audio_buffer_create(device, format, wave.data, kSoundBufferFlags);
  if (created == 0) {
    sound_enabled = false;
    return 0;
  }
  buffer = created;
  if (!platform::audio_buffer_set_position(buffer, 0)) return fail_buffer(buffer);
  return static_cast<std::uint32_t>(wave.data.size());
}

int sound_play(SoundBuffer& buffer, int loop) {
  if (!sound_enabled || buffer == 0) return 0;
  return platform::audio_buffer_play(buffer, loop != 0) ? 1 : fail_buffer(buffer);
}

int sound_is_playing(SoundBuffer& buffer) {
  if (!sound_enabled || buffer == 0) return 0;
  std::uint32_t status = 0;
  if (!platform::audio_buffer_status(buffer, &status)) return fail_buffer(buffer);
  return static_cast<int>(status & 1u);
}

int sound_set_volume(SoundBuffer& buffer, std::int32_t attenuation) {
  if (!sound_enabled || buffer == 0) return 0;
  return platform::audio_buffer_set_volume(buffer, attenuation) ? 1 : fail_buffer(buffer);
}

// Releases go on after a failure elsewhere: a gauge's buffers and device
// are given back at kill even once sound is off for the module.
void sound_release_buffer(SoundBuffer& buffer) {
  if (buffer == 0) return;
  platform::audio_buffer_release(buffer);
  buffer = 0;
}

void sound_release_device(SoundDevice& device) {
  if (device == 0) return;
  platform::audio_device_release(device);
  device = 0;
}

}  // namespace gauge
