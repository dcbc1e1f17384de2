// The audio device on Windows: DirectSound, one secondary buffer per sample.
// Linked into a module only when the module makes sound, so that the
// others do not import DSOUND.dll.
//
// Every call answers failure as false or 0 and never throws; the sound
// player turns that into its module-wide silence.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <cstring>

#include "platform/platform.h"

// The buffer description that carries the 3D algorithm identifier (left
// zero): the 36-byte form of DirectSound 7 and later.
static_assert(sizeof(DSBUFFERDESC) == 36, "DirectSound buffer description of 36 bytes");
static_assert(sizeof(WAVEFORMATEX) == 18, "wave format record of 18 bytes");

namespace platform {

namespace {

IDirectSound* device_of(Handle device) { return reinterpret_cast<IDirectSound*>(device); }
IDirectSoundBuffer* buffer_of(Handle buffer) { return reinterpret_cast<IDirectSoundBuffer*>(buffer); }

WAVEFORMATEX wave_format(const WaveFormat& f) {
  WAVEFORMATEX wave{};
  wave.wFormatTag = f.format_tag;
  wave.nChannels = f.channels;
  wave.nSamplesPerSec = f.samples_per_second;
  wave.nAvgBytesPerSec = f.average_bytes_per_second;
  wave.nBlockAlign = f.block_align;
  wave.wBitsPerSample = f.bits_per_sample;
  wave.cbSize = 0;
  return wave;
}

// Copies the samples into a new buffer: lock from the start for the sample
// length, copy into the first region no more than it holds, unlock with the
// regions the lock returned.
bool fill(IDirectSoundBuffer* buffer, std::span<const std::uint8_t> samples) {
  const DWORD length = static_cast<DWORD>(samples.size());
  void* first = nullptr;
  void* second = nullptr;
  DWORD first_length = 0, second_length = 0;
  if (FAILED(buffer->Lock(0, length, &first, &first_length, &second, &second_length, 0))) return false;
  if (first != nullptr) std::memcpy(first, samples.data(), first_length < length ? first_length : length);
  return SUCCEEDED(buffer->Unlock(first, first_length, second, second_length));
}

}  // namespace

Handle audio_device_create() {
  IDirectSound* device = nullptr;
  if (FAILED(DirectSoundCreate(nullptr, &device, nullptr)) || device == nullptr) return 0;
  return reinterpret_cast<Handle>(device);
}

bool audio_device_set_cooperative_level(Handle device, Handle window, std::uint32_t level) {
  if (device == 0) return false;
  return SUCCEEDED(device_of(device)->SetCooperativeLevel(reinterpret_cast<HWND>(window), level));
}

Handle audio_buffer_create(Handle device, const WaveFormat& format, std::span<const std::uint8_t> samples,
                           std::uint32_t flags) {
  if (device == 0 || samples.empty() || samples.size() > 0xFFFFFFFFu) return 0;
  WAVEFORMATEX wave = wave_format(format);
  DSBUFFERDESC description{};
  description.dwSize = sizeof description;
  description.dwFlags = flags;
  description.dwBufferBytes = static_cast<DWORD>(samples.size());
  description.lpwfxFormat = &wave;
  IDirectSoundBuffer* buffer = nullptr;
  if (FAILED(device_of(device)->CreateSoundBuffer(&description, &buffer, nullptr)) || buffer == nullptr) return 0;
  if (!fill(buffer, samples)) {
    buffer->Release();
    return 0;
  }
  return reinterpret_cast<Handle>(buffer);
}

bool audio_buffer_set_position(Handle buffer, std::uint32_t position) {
  return buffer != 0 && SUCCEEDED(buffer_of(buffer)->SetCurrentPosition(position));
}

bool audio_buffer_play(Handle buffer, bool loop) {
  return buffer != 0 && SUCCEEDED(buffer_of(buffer)->Play(0, 0, loop ? DSBPLAY_LOOPING : 0));
}

bool audio_buffer_status(Handle buffer, std::uint32_t* status) {
  DWORD word = 0;
  if (buffer == 0 || FAILED(buffer_of(buffer)->GetStatus(&word))) return false;
  if (status != nullptr) *status = word;
  return true;
}

bool audio_buffer_set_volume(Handle buffer, std::int32_t attenuation) {
  return buffer != 0 && SUCCEEDED(buffer_of(buffer)->SetVolume(attenuation));
}

void audio_buffer_release(Handle buffer) {
  if (buffer != 0) buffer_of(buffer)->Release();
}

void audio_device_release(Handle device) {
  if (device != 0) device_of(device)->Release();
}

}  // namespace platform
