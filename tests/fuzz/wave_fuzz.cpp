// Fuzzes the sound player's WAVE loading: the input is the module's WAVE
// resource, read through a platform whose device checks what it is given.
// A buffer is only ever made from samples inside the resource bytes, in a
// format the player accepts, of at least one frame; the count returned is
// the sample byte count; and a refused resource silences the module and
// leaves no buffer behind.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "framework/sound_player.h"
#include "platform/host_hooks.h"

namespace {

constexpr platform::Handle kModule = 0x400000;
constexpr platform::Handle kDevice = 0x10;
constexpr platform::Handle kBuffer = 0x20;

std::span<const std::uint8_t> resource;
std::span<const std::uint8_t> samples_given;
int buffers_live = 0;

void check(bool condition) {
  if (!condition) std::abort();
}

bool accepted_format(const platform::WaveFormat& f) {
  if (f.format_tag != 1 || (f.channels != 1 && f.channels != 2)) return false;
  if (f.bits_per_sample != 8 && f.bits_per_sample != 16) return false;
  if (f.samples_per_second < 100 || f.samples_per_second > 200000) return false;
  const std::uint64_t block = std::uint64_t{f.channels} * (f.bits_per_sample / 8u);
  return f.block_align == block && std::uint64_t{f.average_bytes_per_second} == f.samples_per_second * block;
}

struct Hooks {
  static platform::Handle find_window(const char*) { return 1; }
  static std::span<const std::uint8_t> find_resource(platform::Handle module, std::uint32_t type, std::uint32_t) {
    check(module == kModule && type == platform::kWaveType);
    return resource;
  }
  static platform::Handle device_create() { return kDevice; }
  static bool cooperative_level(platform::Handle device, platform::Handle, std::uint32_t) { return device == kDevice; }
  static platform::Handle buffer_create(platform::Handle device, const platform::WaveFormat& format,
                                        std::span<const std::uint8_t> samples, std::uint32_t flags) {
    check(device == kDevice && flags == gauge::kSoundBufferFlags);
    const std::uint8_t* begin = resource.data();
    const std::uint8_t* end = begin + resource.size();
    check(!samples.empty() && samples.data() >= begin && samples.data() <= end &&
          samples.size() <= static_cast<std::size_t>(end - samples.data()));
    check(accepted_format(format));
    check(samples.size() >= format.block_align);
    // Every byte is readable (the address sanitizer checks the reads).
    unsigned sum = 0;
    for (std::uint8_t b : samples) sum += b;
    (void)sum;
    samples_given = samples;
    ++buffers_live;
    return kBuffer;
  }
  static bool set_position(platform::Handle buffer, std::uint32_t position) {
    return buffer == kBuffer && position == 0;
  }
  static void buffer_release(platform::Handle buffer) {
    check(buffer == kBuffer && buffers_live == 1);
    --buffers_live;
  }
  static void device_release(platform::Handle device) { check(device == kDevice); }

  static constexpr platform::HostHooks kTable = {
      find_window,    nullptr,        nullptr, nullptr, find_resource,  device_create, cooperative_level,
      buffer_create,  set_position,   nullptr, nullptr, nullptr,        buffer_release, device_release,
  };
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  resource = std::span<const std::uint8_t>(data, size);
  samples_given = {};
  buffers_live = 0;
  platform::install_host_hooks(&Hooks::kTable);
  gauge::sound_enabled = true;

  gauge::SoundDevice device = 0;
  check(gauge::sound_init(gauge::find_host_window(), device) == 1);
  gauge::SoundBuffer buffer = 0;
  const std::uint32_t count = gauge::sound_load_resource(0, device, buffer, 440, kModule);
  if (count != 0) {
    check(buffer == kBuffer && buffers_live == 1 && gauge::sound_enabled);
    check(count == samples_given.size());
  } else {
    check(buffer == 0 && buffers_live == 0 && !gauge::sound_enabled);
  }
  gauge::sound_release_buffer(buffer);
  gauge::sound_release_device(device);
  check(buffers_live == 0 && buffer == 0 && device == 0);
  platform::install_host_hooks(nullptr);
  return 0;
}
