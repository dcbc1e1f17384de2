#include "bench/host/platform_stand_in.h"

#include <algorithm>
#include <functional>
#include <cstring>

#include "bench/base/run_error.h"
#include "bench/host/host_window.h"
#include "bench/host/module_code.h"
#include "platform/host_hooks.h"

namespace bench {

namespace {
PlatformStandIn* live = nullptr;
}  // namespace

struct Hooks {
  static PlatformStandIn& p() {
    if (live == nullptr) throw RunError("a gauge called the platform while no bench host was running");
    return *live;
  }

  // The comparison is exact, including case. A null class name, or a bench set to have no window,
  // gives 0.
  static platform::Handle find_window(const char* class_name) {
    HostCode h;
    const std::string& name = p().window_class_;
    return class_name != nullptr && !name.empty() && name == class_name ? p().host_window_handle() : 0;
  }

  // Copies at most size - 1 bytes, adds the NUL and returns the count without it. With
  // "/opt/sim/FS2000.exe" and a buffer of 8, the module gets "/opt/si" and 7.
  static std::size_t executable_path(char* buffer, std::size_t size) {
    HostCode h;
    const std::string& path = p().executable_path_;
    if (buffer == nullptr || size == 0) return 0;
    const std::size_t n = std::min(path.size(), size - 1);
    std::memcpy(buffer, path.data(), n);
    buffer[n] = '\0';
    return n;
  }

  static std::uintptr_t set_timer(platform::Handle window, std::uintptr_t id, std::uint32_t period_ms,
                                  platform::TimerRoutine routine) {
    HostCode h;
    return p().clock_.set_timer(window, id, period_ms, routine);
  }

  static bool kill_timer(platform::Handle window, std::uintptr_t id) {
    HostCode h;
    return p().clock_.kill_timer(window, id);
  }

  static std::span<const std::uint8_t> find_resource(platform::Handle module, std::uint32_t type, std::uint32_t id) {
    HostCode h;
    const std::span<const std::uint8_t> found = p().modules_.find_resource(module, type, id);
    // Remembered here because a buffer made later arrives only as a span of samples, with no
    // resource id.
    if (type == platform::kWaveType && !found.empty()) p().hand_out_sound(found, id);
    return found;
  }

  static platform::Handle audio_device_create() {
    HostCode h;
    return p().audio_.create_device();
  }
  static bool audio_device_set_cooperative_level(platform::Handle device, platform::Handle window,
                                                 std::uint32_t level) {
    HostCode h;
    // The test against 0 matters when there is no host window: its handle is then 0, and a module
    // passing 0 would otherwise count as naming it.
    const bool host_window = window == p().host_window_handle() && window != 0;
    return p().audio_.set_cooperative_level(device, window, level, host_window);
  }
  static platform::Handle audio_buffer_create(platform::Handle device, const platform::WaveFormat& format,
                                              std::span<const std::uint8_t> samples, std::uint32_t) {
    HostCode h;
    // The lookup goes by address, so samples the module copied elsewhere first get -1 here;
    // create_filled_buffer is the path that compares bytes.
    return p().audio_.create_buffer(device, format, samples, p().sound_resource_of(samples));
  }
  static bool audio_buffer_set_position(platform::Handle buffer, std::uint32_t position) {
    HostCode h;
    return p().audio_.set_position(buffer, position);
  }
  static bool audio_buffer_play(platform::Handle buffer, bool loop) {
    HostCode h;
    return p().audio_.play(buffer, loop);
  }
  static bool audio_buffer_status(platform::Handle buffer, std::uint32_t* status) {
    HostCode h;
    return p().audio_.status(buffer, status);
  }
  static bool audio_buffer_set_volume(platform::Handle buffer, std::int32_t attenuation) {
    HostCode h;
    return p().audio_.set_volume(buffer, attenuation);
  }
  static void audio_buffer_release(platform::Handle buffer) {
    HostCode h;
    p().audio_.release_buffer(buffer);
  }
  static void audio_device_release(platform::Handle device) {
    HostCode h;
    p().audio_.release_device(device);
  }

  // The entries are matched to the members of platform::HostHooks by position, so their order must
  // follow that struct. The table is static, so the pointer handed to the library stays valid.
  static constexpr platform::HostHooks kTable = {
      find_window,     executable_path,      set_timer,
      kill_timer,      find_resource,        audio_device_create,
      audio_device_set_cooperative_level,    audio_buffer_create,
      audio_buffer_set_position,             audio_buffer_play,
      audio_buffer_status,                   audio_buffer_set_volume,
      audio_buffer_release,                  audio_device_release,
  };
};

// Searches the bytes of the remembered resources, last entry first, so when two hold the same run
// of samples the later entry names it. Empty samples are turned away because an empty pattern
// would match the first non-empty resource tried. The resources' memory must still be mapped, as
// it is read here.
std::int64_t PlatformStandIn::sound_resource_copied_in(std::span<const std::uint8_t> samples) const {
  if (samples.empty()) return -1;
  for (auto h = sounds_handed_out_.rbegin(); h != sounds_handed_out_.rend(); ++h) {
    if (std::search(h->begin, h->end, samples.begin(), samples.end()) != h->end) return h->id;
  }
  return -1;
}

platform::Handle PlatformStandIn::create_filled_buffer(platform::Handle device, const platform::WaveFormat& format,
                                                       std::span<const std::uint8_t> samples) {
  HostCode h;
  std::int64_t resource = sound_resource_copied_in(samples);
#if defined(_WIN32)
  // The modules find their sounds through the system: none was handed out.
  if (resource < 0) resource = modules_.wave_resource_holding(samples);
#endif
  return audio_.create_buffer(device, format, samples, resource);
}

PlatformStandIn* PlatformStandIn::live_stand_in() { return live; }

platform::Handle PlatformStandIn::host_window_handle() const {
  if (window_class_.empty()) return 0;
#if defined(_WIN32)
  return host_window();
#else
  return kHostWindowHandle;
#endif
}

PlatformStandIn::PlatformStandIn(Clock& clock, Modules& modules, AudioStandIn& audio)
    : clock_(clock), modules_(modules), audio_(audio) {
  if (live != nullptr) throw RunError("only one bench host can run at a time");
#if defined(_WIN32)
  make_host_window(window_class_);
#endif
  live = this;
  platform::install_host_hooks(&Hooks::kTable);
}

// Undone in the opposite order: the hooks are withdrawn while live is still set.
PlatformStandIn::~PlatformStandIn() {
  platform::install_host_hooks(nullptr);
  live = nullptr;
#if defined(_WIN32)
  make_host_window("");
#endif
}

void PlatformStandIn::set_host_window_class(std::string name) {
#if defined(_WIN32)
  // The window is made first, because the move below takes the contents of name.
  make_host_window(name);
#endif
  window_class_ = std::move(name);
}

// Entries are keyed by start address. Finding the same resource again adds nothing, and another
// resource at that address replaces the old end and id while keeping the place in the list.
void PlatformStandIn::hand_out_sound(std::span<const std::uint8_t> resource, std::uint32_t id) {
  for (HandedSound& h : sounds_handed_out_) {
    if (h.begin == resource.data()) {
      h = {resource.data(), resource.data() + resource.size(), id};
      return;
    }
  }
  sounds_handed_out_.push_back({resource.data(), resource.data() + resource.size(), id});
}

// The samples must lie wholly inside a range, and may end exactly where it ends: for a resource at
// 1000 to 1100, samples at 1044 to 1100 match and 1044 to 1101 do not. std::less_equal gives an
// ordering even for pointers into different objects, which the built-in operators do not promise.
std::int64_t PlatformStandIn::sound_resource_of(std::span<const std::uint8_t> samples) const {
  if (samples.empty()) return -1;
  const std::uint8_t* first = samples.data();
  const std::uint8_t* end = samples.data() + samples.size();
  for (auto h = sounds_handed_out_.rbegin(); h != sounds_handed_out_.rend(); ++h) {
    // Compared as addresses: whether the samples lie inside the resource.
    if (std::less_equal<>()(h->begin, first) && std::less_equal<>()(end, h->end)) return h->id;
  }
  return -1;
}

}  // namespace bench
