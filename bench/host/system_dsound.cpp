// DirectSound on Windows, observed: a module's DirectSoundCreate reaches
// the system's, and the device and buffers it hands back come wrapped, so
// that every call goes on to the system's object and what the system
// answered is kept by the bench's audio stand-in: a call the system took
// is played there too (the same calls as the 32-bit bench's own DSOUND
// makes, so `show audio`, `show sounds` and the session's sound read the
// same), a call it refused is logged as failed.  The module always gets
// the system's answer: the bench observes and replaces nothing.
//
// As on the 32-bit bench, the stand-in's buffer is made when its samples
// are there: at the first Unlock the system took, named by the module's
// WAVE resource that holds them.
#include <windows.h>

#include <dsound.h>

#include <cstring>
#include <new>
#include <vector>

#include "bench/host/module_code.h"
#include "bench/host/platform_stand_in.h"
#include "bench/host/system_dlls.h"
#include "platform/platform.h"

namespace bench {

namespace {

void refused(AudioRecord::Kind kind, platform::Handle handle, std::int32_t value = 0) {
  if (PlatformStandIn* stand_in = PlatformStandIn::live_stand_in()) stand_in->log_refused(kind, handle, value);
}

class ObservedBuffer final : public IDirectSoundBuffer {
 public:
  ObservedBuffer(IDirectSoundBuffer* system, platform::Handle device, const WAVEFORMATEX& format)
      : system_(system), device_(device) {
    format_ = {format.wFormatTag, format.nChannels, format.nSamplesPerSec, format.nAvgBytesPerSec, format.nBlockAlign,
               format.wBitsPerSample};
  }

  STDMETHOD(QueryInterface)(REFIID riid, void** out) override {
    if (out) *out = nullptr;
    (void)riid;
    return E_NOINTERFACE;  // the module sees this object alone
  }
  STDMETHOD_(ULONG, AddRef)() override { return ++references_; }
  STDMETHOD_(ULONG, Release)() override {
    return serve_module([&] {
      const ULONG left = --references_;
      if (left == 0) {
        system_->Release();
        if (handle_ != 0) platform::audio_buffer_release(handle_);
        delete this;
      }
      return left;
    });
  }
  STDMETHOD(GetCaps)(LPDSBCAPS caps) override { return system_->GetCaps(caps); }
  STDMETHOD(GetCurrentPosition)(LPDWORD play, LPDWORD write) override { return system_->GetCurrentPosition(play, write); }
  STDMETHOD(GetFormat)(LPWAVEFORMATEX format, DWORD size, LPDWORD written) override {
    return system_->GetFormat(format, size, written);
  }
  STDMETHOD(GetVolume)(LPLONG volume) override { return system_->GetVolume(volume); }
  STDMETHOD(GetPan)(LPLONG pan) override { return system_->GetPan(pan); }
  STDMETHOD(GetFrequency)(LPDWORD frequency) override { return system_->GetFrequency(frequency); }
  STDMETHOD(GetStatus)(LPDWORD status) override {
    return serve_module([&] {
      const HRESULT answer = system_->GetStatus(status);
      if (FAILED(answer)) refused(AudioRecord::kStatus, handle_);
      return answer;
    });
  }
  STDMETHOD(Initialize)(LPDIRECTSOUND device, LPCDSBUFFERDESC description) override {
    return system_->Initialize(device, description);
  }
  STDMETHOD(Lock)(DWORD offset, DWORD bytes, LPVOID* first, LPDWORD first_bytes, LPVOID* second, LPDWORD second_bytes,
                  DWORD flags) override {
    return system_->Lock(offset, bytes, first, first_bytes, second, second_bytes, flags);
  }
  STDMETHOD(Play)(DWORD reserved1, DWORD reserved2, DWORD flags) override {
    return serve_module([&] {
      const HRESULT answer = system_->Play(reserved1, reserved2, flags);
      if (FAILED(answer)) {
        refused(AudioRecord::kPlay, handle_, (flags & DSBPLAY_LOOPING) != 0);
      } else if (handle_ != 0) {
        platform::audio_buffer_play(handle_, (flags & DSBPLAY_LOOPING) != 0);
      }
      return answer;
    });
  }
  STDMETHOD(SetCurrentPosition)(DWORD position) override {
    return serve_module([&] {
      const HRESULT answer = system_->SetCurrentPosition(position);
      if (FAILED(answer)) {
        refused(AudioRecord::kPosition, handle_, static_cast<std::int32_t>(position));
      } else if (handle_ != 0) {
        platform::audio_buffer_set_position(handle_, position);
      }
      return answer;
    });
  }
  STDMETHOD(SetFormat)(LPCWAVEFORMATEX format) override { return system_->SetFormat(format); }
  STDMETHOD(SetVolume)(LONG volume) override {
    return serve_module([&] {
      const HRESULT answer = system_->SetVolume(volume);
      if (FAILED(answer)) {
        refused(AudioRecord::kVolume, handle_, volume);
      } else if (handle_ != 0) {
        platform::audio_buffer_set_volume(handle_, volume);
      }
      return answer;
    });
  }
  STDMETHOD(SetPan)(LONG pan) override { return system_->SetPan(pan); }
  STDMETHOD(SetFrequency)(DWORD frequency) override { return system_->SetFrequency(frequency); }
  STDMETHOD(Stop)() override { return system_->Stop(); }
  STDMETHOD(Unlock)(LPVOID first, DWORD first_bytes, LPVOID second, DWORD second_bytes) override {
    return serve_module([&] {
      // The samples as the module wrote them, before the system has them.
      std::vector<std::uint8_t> samples;
      if (!made_) {
        const auto add = [&](const void* at, DWORD n) {
          if (at != nullptr && n != 0) {
            const auto* bytes = static_cast<const std::uint8_t*>(at);
            samples.insert(samples.end(), bytes, bytes + n);
          }
        };
        add(first, first_bytes);
        add(second, second_bytes);
      }
      const HRESULT answer = system_->Unlock(first, first_bytes, second, second_bytes);
      if (SUCCEEDED(answer) && !made_) {
        made_ = true;
        PlatformStandIn* stand_in = PlatformStandIn::live_stand_in();
        handle_ = stand_in ? stand_in->create_filled_buffer(device_, format_, samples) : 0;
      }
      return answer;
    });
  }
  STDMETHOD(Restore)() override { return system_->Restore(); }

 private:
  ~ObservedBuffer() = default;

  IDirectSoundBuffer* system_;
  platform::Handle device_;
  platform::WaveFormat format_;
  ULONG references_ = 1;
  platform::Handle handle_ = 0;  // the stand-in's buffer, once made
  bool made_ = false;
};

class ObservedDevice final : public IDirectSound {
 public:
  ObservedDevice(IDirectSound* system, platform::Handle handle) : system_(system), handle_(handle) {}

  STDMETHOD(QueryInterface)(REFIID riid, void** out) override {
    if (out) *out = nullptr;
    (void)riid;
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return ++references_; }
  STDMETHOD_(ULONG, Release)() override {
    return serve_module([&] {
      const ULONG left = --references_;
      if (left == 0) {
        system_->Release();
        platform::audio_device_release(handle_);
        delete this;
      }
      return left;
    });
  }
  STDMETHOD(CreateSoundBuffer)(LPCDSBUFFERDESC description, LPLPDIRECTSOUNDBUFFER out, IUnknown* outer) override {
    return serve_module([&]() -> HRESULT {
      IDirectSoundBuffer* made = nullptr;
      const HRESULT answer = system_->CreateSoundBuffer(description, &made, outer);
      if (out != nullptr) *out = nullptr;
      if (FAILED(answer) || made == nullptr) {
        refused(AudioRecord::kBufferCreated, 0);
        if (out != nullptr) *out = made;
        return answer;
      }
      if (description == nullptr || description->lpwfxFormat == nullptr || out == nullptr) {
        // A primary buffer: nothing the stand-in plays.
        if (out != nullptr) *out = made;
        return answer;
      }
      auto* observed = new (std::nothrow) ObservedBuffer(made, handle_, *description->lpwfxFormat);
      if (observed == nullptr) {
        made->Release();
        return E_OUTOFMEMORY;
      }
      *out = observed;
      return answer;
    });
  }
  STDMETHOD(GetCaps)(LPDSCAPS caps) override { return system_->GetCaps(caps); }
  STDMETHOD(DuplicateSoundBuffer)(LPDIRECTSOUNDBUFFER original, LPLPDIRECTSOUNDBUFFER duplicate) override {
    // The stand-in knows no duplicates: refused as the 32-bit bench refuses them.
    (void)original;
    if (duplicate) *duplicate = nullptr;
    return DSERR_UNSUPPORTED;
  }
  STDMETHOD(SetCooperativeLevel)(HWND window, DWORD level) override {
    return serve_module([&] {
      const HRESULT answer = system_->SetCooperativeLevel(window, level);
      if (FAILED(answer)) {
        refused(AudioRecord::kCooperativeLevel, handle_, static_cast<std::int32_t>(level));
      } else if (PlatformStandIn* stand_in = PlatformStandIn::live_stand_in()) {
        stand_in->log_taken_cooperative_level(handle_, reinterpret_cast<platform::Handle>(window), level);
      }
      return answer;
    });
  }
  STDMETHOD(Compact)() override { return system_->Compact(); }
  STDMETHOD(GetSpeakerConfig)(LPDWORD config) override { return system_->GetSpeakerConfig(config); }
  STDMETHOD(SetSpeakerConfig)(DWORD config) override { return system_->SetSpeakerConfig(config); }
  STDMETHOD(Initialize)(LPCGUID guid) override { return system_->Initialize(guid); }

 private:
  ~ObservedDevice() = default;

  IDirectSound* system_;
  platform::Handle handle_;
  ULONG references_ = 1;
};

HRESULT WINAPI observed_direct_sound_create(LPCGUID guid, LPDIRECTSOUND* out, LPUNKNOWN outer) {
  return serve_module([&]() -> HRESULT {
    IDirectSound* system = nullptr;
    const HRESULT answer = DirectSoundCreate(guid, &system, outer);
    if (out != nullptr) *out = nullptr;
    if (FAILED(answer) || system == nullptr || out == nullptr) {
      refused(AudioRecord::kDeviceCreated, 0);
      if (out != nullptr) *out = system;
      return answer;
    }
    const platform::Handle handle = platform::audio_device_create();
    auto* observed = handle != 0 ? new (std::nothrow) ObservedDevice(system, handle) : nullptr;
    if (observed == nullptr) {
      // The stand-in has no device to keep the calls in: the module gets
      // the system's own, unobserved.
      *out = system;
      return answer;
    }
    *out = observed;
    return answer;
  });
}

}  // namespace

const void* observed_direct_sound_create_address() {
  return reinterpret_cast<const void*>(&observed_direct_sound_create);
}

}  // namespace bench
