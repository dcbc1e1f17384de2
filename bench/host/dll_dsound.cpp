// DSOUND as a Windows gauge module meets it on the bench: DirectSoundCreate
// and the COM objects it hands out, an IDirectSound device and its
// IDirectSoundBuffer buffers, each a record whose first word points to its
// method table (`this` first, __stdcall, HRESULT results, reference
// counts).  They drive the bench's audio stand-in through the platform
// calls a Linux module makes, so `show audio`, the session's sound and every
// failure the stand-in plays (absent, failing, a chosen creation, plays)
// behave the same for both kinds of module.
//
// A buffer is created empty and the module fills it through Lock and
// Unlock, where the stand-in takes its samples at creation: the stand-in's
// buffer is made when the samples are there, at the first Unlock (or at the
// first call that needs it), and named by the WAVE resource the module
// copied them from.  A creation the stand-in refuses fails that Unlock
// with DSERR_GENERIC, and the module gives the buffer up as it gives up a
// failed creation.  Samples written after that first Unlock are not heard.
//
// Methods the stand-in cannot act on (Stop, pan, frequency and format
// changes, Restore, duplication, speaker configuration, Compact,
// Initialize) answer DSERR_UNSUPPORTED and change nothing; QueryInterface
// knows no interface.
#include <cstring>
#include <new>
#include <vector>

#include "bench/host/dll_imports.h"
#include "bench/host/module_code.h"
#include "bench/host/platform_stand_in.h"
#include "platform/platform.h"

namespace bench {

namespace {

using HResult = std::uint32_t;
constexpr HResult kOk = 0, kGeneric = 0x80004005, kUnsupported = 0x80004001, kNoInterface = 0x80004002,
                  kInvalidParameter = 0x80070057, kNoDriver = 0x88780078, kOutOfMemory = 0x8007000E;
constexpr std::uint32_t kPrimaryBuffer = 0x1, kLockEntireBuffer = 0x2, kPlayLooping = 0x1;
constexpr std::uint32_t kLargestBuffer = 0x0FFFFFFF;

#pragma pack(push, 1)
struct WaveFormatEx {
  std::uint16_t format_tag, channels;
  std::uint32_t samples_per_second, average_bytes_per_second;
  std::uint16_t block_align, bits_per_sample, extra_size;
};
#pragma pack(pop)
static_assert(sizeof(WaveFormatEx) == 18);

struct BufferDescription {
  std::uint32_t size, flags, buffer_bytes, reserved;
  const WaveFormatEx* format;
  std::uint8_t algorithm_3d[16];  // the 36-byte form; the 20-byte one ends before it
};
static_assert(sizeof(BufferDescription) == 36);

struct BufferCaps {
  std::uint32_t size, flags, buffer_bytes, unlock_transfer_rate, play_cpu_overhead;
};

// --- Objects

struct Device {
  const void* const* methods;
  std::uint32_t references;
  platform::Handle handle;
};

struct Buffer {
  const void* const* methods;
  std::uint32_t references;
  platform::Handle device;
  platform::WaveFormat format;
  std::uint32_t flags;
  std::vector<std::uint8_t> samples;
  platform::Handle handle = 0;  // the stand-in's buffer, once made
  bool made = false;
  std::int32_t volume = 0;
};

// The stand-in's buffer, made from the samples written so far; 0 when it
// refused.
platform::Handle made(Buffer* b) {
  if (!b->made) {
    b->made = true;
    PlatformStandIn* stand_in = PlatformStandIn::live_stand_in();
    b->handle = stand_in ? stand_in->create_filled_buffer(b->device, b->format, b->samples) : 0;
  }
  return b->handle;
}

template <typename T, typename F>
HResult with(T* object, F act) {
  return object == nullptr ? kInvalidParameter : serve_module([&] { return act(object); });
}

// --- IDirectSoundBuffer

BENCH_WINAPI HResult buffer_query_interface(Buffer*, const void*, void** out) {
  if (out) *out = nullptr;
  return kNoInterface;
}
BENCH_WINAPI std::uint32_t buffer_add_ref(Buffer* b) { return b ? ++b->references : 0; }
BENCH_WINAPI std::uint32_t buffer_release(Buffer* b) {
  if (b == nullptr) return 0;
  return serve_module([&] {
    const std::uint32_t left = --b->references;
    if (left == 0) {
      if (b->handle != 0) platform::audio_buffer_release(b->handle);
      delete b;
    }
    return left;
  });
}
BENCH_WINAPI HResult buffer_get_caps(Buffer* b, BufferCaps* caps) {
  return with(b, [&](Buffer* b) {
    if (caps == nullptr || caps->size != sizeof(BufferCaps)) return kInvalidParameter;
    *caps = {sizeof(BufferCaps), b->flags, static_cast<std::uint32_t>(b->samples.size()), 0, 0};
    return kOk;
  });
}
BENCH_WINAPI HResult buffer_get_current_position(Buffer* b, std::uint32_t* play, std::uint32_t* write) {
  return with(b, [&](Buffer*) {
    if (play) *play = 0;
    if (write) *write = 0;
    return kOk;
  });
}
BENCH_WINAPI HResult buffer_get_format(Buffer* b, WaveFormatEx* format, std::uint32_t size, std::uint32_t* written) {
  return with(b, [&](Buffer* b) {
    if (format == nullptr && written == nullptr) return kInvalidParameter;
    if (written) *written = sizeof(WaveFormatEx);
    if (format == nullptr) return kOk;
    if (size < sizeof(WaveFormatEx)) return kInvalidParameter;
    const platform::WaveFormat& f = b->format;
    *format = {f.format_tag, f.channels, f.samples_per_second, f.average_bytes_per_second, f.block_align,
               f.bits_per_sample, 0};
    return kOk;
  });
}
BENCH_WINAPI HResult buffer_get_volume(Buffer* b, std::int32_t* volume) {
  return with(b, [&](Buffer* b) {
    if (volume == nullptr) return kInvalidParameter;
    *volume = b->volume;
    return kOk;
  });
}
BENCH_WINAPI HResult buffer_get_pan(Buffer*, std::int32_t*) { return kUnsupported; }
BENCH_WINAPI HResult buffer_get_frequency(Buffer* b, std::uint32_t* frequency) {
  return with(b, [&](Buffer* b) {
    if (frequency == nullptr) return kInvalidParameter;
    *frequency = b->format.samples_per_second;
    return kOk;
  });
}
BENCH_WINAPI HResult buffer_get_status(Buffer* b, std::uint32_t* status) {
  return with(b, [&](Buffer* b) {
    if (status == nullptr) return kInvalidParameter;
    const platform::Handle h = made(b);
    return h != 0 && platform::audio_buffer_status(h, status) ? kOk : kGeneric;
  });
}
BENCH_WINAPI HResult buffer_initialize(Buffer*, Device*, const BufferDescription*) { return kUnsupported; }
BENCH_WINAPI HResult buffer_lock(Buffer* b, std::uint32_t offset, std::uint32_t bytes, void** first,
                                 std::uint32_t* first_bytes, void** second, std::uint32_t* second_bytes,
                                 std::uint32_t flags) {
  return with(b, [&](Buffer* b) {
    const auto size = static_cast<std::uint32_t>(b->samples.size());
    if (flags & kLockEntireBuffer) {
      offset = 0;
      bytes = size;
    }
    if (first == nullptr || first_bytes == nullptr || offset >= size || bytes == 0 || bytes > size - offset)
      return kInvalidParameter;
    *first = b->samples.data() + offset;
    *first_bytes = bytes;
    if (second) *second = nullptr;
    if (second_bytes) *second_bytes = 0;
    return kOk;
  });
}
BENCH_WINAPI HResult buffer_play(Buffer* b, std::uint32_t, std::uint32_t, std::uint32_t flags) {
  return with(b, [&](Buffer* b) {
    const platform::Handle h = made(b);
    return h != 0 && platform::audio_buffer_play(h, (flags & kPlayLooping) != 0) ? kOk : kGeneric;
  });
}
BENCH_WINAPI HResult buffer_set_current_position(Buffer* b, std::uint32_t position) {
  return with(b, [&](Buffer* b) {
    const platform::Handle h = made(b);
    return h != 0 && platform::audio_buffer_set_position(h, position) ? kOk : kInvalidParameter;
  });
}
BENCH_WINAPI HResult buffer_set_format(Buffer*, const WaveFormatEx*) { return kUnsupported; }
BENCH_WINAPI HResult buffer_set_volume(Buffer* b, std::int32_t volume) {
  return with(b, [&](Buffer* b) {
    const platform::Handle h = made(b);
    if (h == 0 || !platform::audio_buffer_set_volume(h, volume)) return kInvalidParameter;
    b->volume = volume;
    return kOk;
  });
}
BENCH_WINAPI HResult buffer_set_pan(Buffer*, std::int32_t) { return kUnsupported; }
BENCH_WINAPI HResult buffer_set_frequency(Buffer*, std::uint32_t) { return kUnsupported; }
BENCH_WINAPI HResult buffer_stop(Buffer*) { return kUnsupported; }
BENCH_WINAPI HResult buffer_unlock(Buffer* b, void* first, std::uint32_t, void*, std::uint32_t) {
  return with(b, [&](Buffer* b) {
    if (first == nullptr) return kInvalidParameter;
    return made(b) != 0 ? kOk : kGeneric;
  });
}
BENCH_WINAPI HResult buffer_restore(Buffer*) { return kUnsupported; }

template <typename F>
const void* method(F f) {
  return function_address(f);
}

const void* const kBufferMethods[] = {
    method(&buffer_query_interface), method(&buffer_add_ref), method(&buffer_release),
    method(&buffer_get_caps), method(&buffer_get_current_position), method(&buffer_get_format),
    method(&buffer_get_volume), method(&buffer_get_pan), method(&buffer_get_frequency),
    method(&buffer_get_status), method(&buffer_initialize), method(&buffer_lock),
    method(&buffer_play), method(&buffer_set_current_position), method(&buffer_set_format),
    method(&buffer_set_volume), method(&buffer_set_pan), method(&buffer_set_frequency),
    method(&buffer_stop), method(&buffer_unlock), method(&buffer_restore),
};
static_assert(sizeof kBufferMethods / sizeof kBufferMethods[0] == 21);

// --- IDirectSound

BENCH_WINAPI HResult device_query_interface(Device*, const void*, void** out) {
  if (out) *out = nullptr;
  return kNoInterface;
}
BENCH_WINAPI std::uint32_t device_add_ref(Device* d) { return d ? ++d->references : 0; }
BENCH_WINAPI std::uint32_t device_release(Device* d) {
  if (d == nullptr) return 0;
  return serve_module([&] {
    const std::uint32_t left = --d->references;
    if (left == 0) {
      platform::audio_device_release(d->handle);
      delete d;
    }
    return left;
  });
}
BENCH_WINAPI HResult device_create_sound_buffer(Device* d, const BufferDescription* description, Buffer** out,
                                                const void* outer) {
  return with(d, [&](Device* d) {
    if (out == nullptr) return kInvalidParameter;
    *out = nullptr;
    if (description == nullptr || (description->size != 36 && description->size != 20) || outer != nullptr)
      return kInvalidParameter;
    if (description->flags & kPrimaryBuffer) return kUnsupported;
    const WaveFormatEx* f = description->format;
    if (f == nullptr || description->buffer_bytes == 0 || description->buffer_bytes > kLargestBuffer)
      return kInvalidParameter;
    auto* b = new (std::nothrow) Buffer{kBufferMethods, 1, d->handle, {}, description->flags, {}};
    if (b == nullptr) return kOutOfMemory;
    b->format = {f->format_tag, f->channels, f->samples_per_second, f->average_bytes_per_second, f->block_align,
                 f->bits_per_sample};
    b->samples.assign(description->buffer_bytes, 0);
    *out = b;
    return kOk;
  });
}
BENCH_WINAPI HResult device_get_caps(Device*, void*) { return kUnsupported; }
BENCH_WINAPI HResult device_duplicate_sound_buffer(Device*, Buffer*, Buffer** out) {
  if (out) *out = nullptr;
  return kUnsupported;
}
BENCH_WINAPI HResult device_set_cooperative_level(Device* d, platform::Handle window, std::uint32_t level) {
  return with(d, [&](Device* d) {
    return platform::audio_device_set_cooperative_level(d->handle, window, level) ? kOk : kInvalidParameter;
  });
}
BENCH_WINAPI HResult device_compact(Device*) { return kUnsupported; }
BENCH_WINAPI HResult device_get_speaker_config(Device*, std::uint32_t*) { return kUnsupported; }
BENCH_WINAPI HResult device_set_speaker_config(Device*, std::uint32_t) { return kUnsupported; }
BENCH_WINAPI HResult device_initialize(Device*, const void*) { return kUnsupported; }

const void* const kDeviceMethods[] = {
    method(&device_query_interface), method(&device_add_ref), method(&device_release),
    method(&device_create_sound_buffer), method(&device_get_caps), method(&device_duplicate_sound_buffer),
    method(&device_set_cooperative_level), method(&device_compact), method(&device_get_speaker_config),
    method(&device_set_speaker_config), method(&device_initialize),
};
static_assert(sizeof kDeviceMethods / sizeof kDeviceMethods[0] == 11);

BENCH_WINAPI HResult DirectSoundCreate(const void* guid, Device** out, const void* outer) {
  if (out == nullptr) return kInvalidParameter;
  *out = nullptr;
  return serve_module([&] {
    if (guid != nullptr || outer != nullptr) return kInvalidParameter;
    const platform::Handle handle = platform::audio_device_create();
    if (handle == 0) return kNoDriver;
    *out = new Device{kDeviceMethods, 1, handle};
    return kOk;
  });
}

const DllFunction kFunctions[] = {
    {"DirectSoundCreate", method(&DirectSoundCreate)},
};

}  // namespace

std::span<const DllFunction> dsound_functions() { return kFunctions; }

}  // namespace bench
