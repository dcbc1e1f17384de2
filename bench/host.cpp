/*
 * Runs gauge modules inside a bench process, giving them a service table and platform hooks that
 * all lead back to the one active Host. place() loads a module, picks a record for the gauge and
 * takes it through its install calls; update() then moves the clock, fires due timers and works
 * out each live placement's element values. Calls from a gauge come in through the service_
 * routines or PlatformStandIn, which find the Host through active_host and change or record its
 * state. Entries into gauge code are marked with ModuleCode and the calls back with HostCode, so
 * in_module_code() tells which side is running. Placements point into modules, so the modules must
 * outlive them, and the hooks must stay installed until both are gone.
 */
#include "bench/host.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/little_endian.h"

namespace bench {

namespace {

// The service and hook signatures carry no host pointer, so they reach the running host through
// this variable. The constructor sets it and the destructor clears it.
Host* active_host = nullptr;
// True while gauge code runs, false while the host runs, also when the host is serving a call made
// by a gauge.
bool module_code = false;

// Marks a stretch of module code, and a host service called from it.
class Marked {
 public:
  // Saves the old mark and puts it back on leaving, so marks nest: a gauge routine (true) calls a
  // service (false), and the return restores true. An exception thrown on the way restores it as
  // well, since the destructor does the work.
  explicit Marked(bool in_module) : saved_(module_code) { module_code = in_module; }
  ~Marked() { module_code = saved_; }
  Marked(const Marked&) = delete;
  Marked& operator=(const Marked&) = delete;

 private:
  bool saved_;
};
struct ModuleCode : Marked {
  ModuleCode() : Marked(true) {}
};
struct HostCode : Marked {
  HostCode() : Marked(false) {}
};

// Throws rather than returning null, so the services and hooks can use the result unchecked. They
// construct their HostCode first, so the mark is restored when this throws.
Host& host() {
  if (active_host == nullptr) throw RunError("a gauge called the host while no bench host was running");
  return *active_host;
}

// ---------------------------------------------------------------------------
// The service table.  Slots 35, 36, 40, 45 and 46 act; the element-list
// slots are counted; every other slot is a gauge bug and stops the run.

void GAUGE_CALL service_lookup_var(gauge::VariableRecord* record) {
  HostCode h;
  host().on_lookup_var(record);
}

std::int32_t GAUGE_CALL service_trigger_key_event(std::uint32_t event, std::uint32_t parameter) {
  HostCode h;
  host().on_key_event(event, parameter, false);
  return 1;
}

// The slot number is a template argument because a gauge passes only the window's ident; each
// instantiation thus tells on_window_request() which request was made.
template <unsigned Slot>
std::int32_t GAUGE_CALL service_window(std::uint32_t ident) {
  HostCode h;
  host().on_window_request(Slot, ident);
  return 1;
}

template <unsigned Slot>
std::int32_t GAUGE_CALL service_element_list(gauge::ElementHeader*) {
  HostCode h;
  host().on_element_list(Slot);
  return 1;
}

// Separate from service_element_list because these slots take a second argument. The routine's
// signature has to match what the gauge calls through the slot, even though the argument is
// ignored.
template <unsigned Slot>
std::int32_t GAUGE_CALL service_element_list_with_arg(gauge::ElementHeader*, std::uintptr_t) {
  HostCode h;
  host().on_element_list(Slot);
  return 1;
}

template <unsigned Slot>
void GAUGE_CALL service_trap() {
  HostCode h;
  host().on_trap(Slot);
}

// Instantiates one trap per slot number, so that the error raised by on_trap() can name the slot
// that was called.
template <unsigned... Slots>
void fill_traps(gauge::ServiceTable& table, std::integer_sequence<unsigned, Slots...>) {
  ((table.slot[Slots] = &service_trap<Slots>), ...);
}

// Only stores the pointer under the table's common type. A slot must still be called with the
// routine's real signature.
template <typename F>
gauge::AnyService any(F f) {
  return reinterpret_cast<gauge::AnyService>(f);
}

// Traps go into every slot first and the offered services then overwrite theirs. Filling the traps
// last would wipe the services out.
gauge::ServiceTable make_service_table() {
  gauge::ServiceTable t{};
  fill_traps(t, std::make_integer_sequence<unsigned, gauge::kServiceSlotCount>{});
  using gauge::ServiceSlot;
  t.slot[gauge::kSlotElementListQuery] = any(&service_element_list<gauge::kSlotElementListQuery>);
  t.slot[gauge::kSlotElementListInstall] = any(&service_element_list_with_arg<gauge::kSlotElementListInstall>);
  t.slot[gauge::kSlotElementListInitialize] = any(&service_element_list<gauge::kSlotElementListInitialize>);
  t.slot[gauge::kSlotElementListUpdate] = any(&service_element_list<gauge::kSlotElementListUpdate>);
  t.slot[gauge::kSlotElementListGenerate] = any(&service_element_list_with_arg<gauge::kSlotElementListGenerate>);
  t.slot[gauge::kSlotElementListPlot] = any(&service_element_list<gauge::kSlotElementListPlot>);
  t.slot[gauge::kSlotElementListKill] = any(&service_element_list<gauge::kSlotElementListKill>);
  t.slot[gauge::kSlotPanelWindowToggle] = any(&service_window<gauge::kSlotPanelWindowToggle>);
  t.slot[gauge::kSlotTriggerKeyEvent] = any(&service_trigger_key_event);
  t.slot[gauge::kSlotLookupVar] = any(&service_lookup_var);
  t.slot[gauge::kSlotPanelWindowCloseIdent] = any(&service_window<gauge::kSlotPanelWindowCloseIdent>);
  t.slot[gauge::kSlotPanelWindowOpenIdent] = any(&service_window<gauge::kSlotPanelWindowOpenIdent>);
  return t;
}


// The samples of a RIFF WAVE file's data chunk, and its length in seconds.
std::span<const std::uint8_t> wave_samples(std::span<const std::uint8_t> wave, double* seconds) {
  // The fixed header is 12 bytes: "RIFF", a length, then "WAVE". On this and the other failures
  // the result is empty and *seconds is left untouched.
  if (wave.size() < 12 || std::memcmp(wave.data(), "RIFF", 4) != 0 || std::memcmp(wave.data() + 8, "WAVE", 4) != 0)
    return {};
  std::uint32_t bytes_per_second = 0;
  for (std::size_t at = 12; at + 8 <= wave.size();) {
    const std::uint32_t size = platform::read_le32(wave, at + 4);
    // Compared by subtraction, which the loop condition keeps from going below zero, so a huge
    // chunk length cannot wrap around and pass. The reads further down rely on this bound.
    if (size > wave.size() - at - 8) return {};
    // The byte rate stands 8 bytes into the format chunk's body, hence 16 from the chunk's start.
    // The format chunk has to come before the data chunk, or the length is given as 0.
    if (std::memcmp(wave.data() + at, "fmt ", 4) == 0 && size >= 16) bytes_per_second = platform::read_le32(wave, at + 16);
    if (std::memcmp(wave.data() + at, "data", 4) == 0) {
      // For example, 44100 bytes at 22050 bytes per second last 2.0 seconds.
      if (seconds) *seconds = bytes_per_second ? static_cast<double>(size) / bytes_per_second : 0.0;
      return wave.subspan(at + 8, size);
    }
    // Chunks are padded to an even length and the padding is not part of the size: a chunk of 5
    // bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + std::size_t{size} + (size & 1);
  }
  return {};
}

}  // namespace

// ---------------------------------------------------------------------------
// The platform stand-ins the modules reach through the platform library.

struct PlatformStandIn {
  static platform::Handle find_window(const char* class_name) {
    HostCode guard;
    Host& h = host();
    // A host with no window class set has no window to find, whatever name is asked for; otherwise
    // the name must match exactly.
    if (class_name == nullptr || h.window_class_.empty() || h.window_class_ != class_name) return 0;
    return kHostWindowHandle;
  }

  static std::size_t executable_path(char* buffer, std::size_t size) {
    HostCode guard;
    const std::string& path = host().executable_path_;
    if (buffer == nullptr || size == 0) return 0;
    // Leaves room for the terminator, so a long path is cut: 10 characters into a buffer of 8 give
    // 7 and a zero. The returned length leaves the zero out.
    const std::size_t n = std::min(path.size(), size - 1);
    std::memcpy(buffer, path.data(), n);
    buffer[n] = '\0';
    return n;
  }

  static std::uintptr_t set_timer(platform::Handle window, std::uintptr_t id, std::uint32_t period_ms,
                                  platform::TimerRoutine routine) {
    HostCode guard;
    Host& h = host();
    if (routine == nullptr) return 0;
    if (window == 0) id = h.next_timer_id_++;  // a timer without a window gets a fresh identifier
    // A timer is known by window and identifier together. Setting one that already exists replaces
    // it and starts its period anew, so there are no duplicates.
    auto same = [&](const Host::Timer& t) { return t.window == window && t.id == id; };
    h.timers_.erase(std::remove_if(h.timers_.begin(), h.timers_.end(), same), h.timers_.end());
    const std::uint32_t period = std::max<std::uint32_t>(period_ms, 10);  // the system's shortest period
    // The first firing comes one full period from now, counted in bench time: a request for 5 ms
    // becomes 10 ms and is due at now_ + 0.010. Only run_clock_to() fires it.
    h.timers_.push_back({window, id, period, routine, h.now_ + period / 1000.0});
    return id;
  }

  static bool kill_timer(platform::Handle window, std::uintptr_t id) {
    HostCode guard;
    Host& h = host();
    auto same = [&](const Host::Timer& t) { return t.window == window && t.id == id; };
    const auto before = h.timers_.size();
    h.timers_.erase(std::remove_if(h.timers_.begin(), h.timers_.end(), same), h.timers_.end());
    return h.timers_.size() != before;
  }

  // The handle is matched against the loaded modules, so a module sees its own resources. An
  // unknown handle gives an empty span.
  static std::span<const std::uint8_t> find_resource(platform::Handle module, std::uint32_t type, std::uint32_t id) {
    HostCode guard;
    for (const auto& [name, m] : host().modules_) {
      if (m->resource_handle() == module) return m->resources().find(type, id);
    }
    return {};
  }

  static platform::Handle audio_device_create() {
    HostCode guard;
    Host& h = host();
    if (h.audio_mode_ == AudioMode::kAbsent) return 0;
    // Devices and buffers draw handles from one counter, so a device and a buffer do not share a
    // number in the audio log.
    const platform::Handle device = h.next_audio_handle_++;
    // The value is the window the device is tied to, 0 until a cooperative level is set.
    h.audio_devices_[device] = 0;
    h.audio_log_.push_back({AudioRecord::kDeviceCreated, device, -1, 0, h.now_});
    return device;
  }

  static bool audio_device_set_cooperative_level(platform::Handle device, platform::Handle window, std::uint32_t) {
    HostCode guard;
    Host& h = host();
    auto d = h.audio_devices_.find(device);
    // Accepts only the window that find_window() hands out, and only while the host has a window
    // class; the level itself is not looked at.
    if (d == h.audio_devices_.end() || window != kHostWindowHandle || h.window_class_.empty()) return false;
    d->second = window;
    return true;
  }

  static platform::Handle audio_buffer_create(platform::Handle device, const platform::WaveFormat& format,
                                              std::span<const std::uint8_t> samples, std::uint32_t) {
    HostCode guard;
    Host& h = host();
    // A device can be created in any mode but kAbsent, while buffers need kPresent. In a mode that
    // is neither, a gauge gets its device and then fails here.
    if (h.audio_mode_ != AudioMode::kPresent || !h.audio_devices_.count(device)) return 0;
    // Format tag 1 is plain PCM, for which bytes divided by the byte rate give the playing time.
    // The zero test protects that division.
    if (format.format_tag != 1 || format.average_bytes_per_second == 0) return 0;
    const platform::Handle buffer = h.next_audio_handle_++;
    // The buffer receives bare samples without a name, so the resource is found again by comparing
    // contents; it is -1 when no loaded wave matches.
    Host::AudioBuffer b{device, h.wave_resource_of(samples),
                        static_cast<double>(samples.size()) / format.average_bytes_per_second};
    h.audio_buffers_[buffer] = b;
    h.audio_log_.push_back({AudioRecord::kBufferCreated, buffer, b.resource, 0, h.now_});
    return buffer;
  }

  // Looks a buffer up for the calls that use one; null for an unknown or released handle, or when
  // audio is not fully present. The pointer goes into the map and is good only until that buffer
  // is erased.
  static Host::AudioBuffer* buffer(platform::Handle handle) {
    Host& h = host();
    if (h.audio_mode_ != AudioMode::kPresent) return nullptr;
    auto b = h.audio_buffers_.find(handle);
    return b == h.audio_buffers_.end() ? nullptr : &b->second;
  }

  static bool audio_buffer_set_position(platform::Handle handle, std::uint32_t) {
    HostCode guard;
    return buffer(handle) != nullptr;
  }

  // Playing a buffer that still sounds succeeds but records nothing and keeps its loop setting. A
  // 2 s sound started at 1.0 sounds until 3.0: a call at 2.5 changes nothing, one at 3.0 starts it
  // again and adds a new record.
  static bool audio_buffer_play(platform::Handle handle, bool loop) {
    HostCode guard;
    Host::AudioBuffer* b = buffer(handle);
    if (b == nullptr) return false;
    Host& h = host();
    const bool playing = b->looping || h.now_ < b->playing_until;
    if (!playing) {
      b->playing_until = h.now_ + b->seconds;
      b->looping = loop;
      h.sounds_.push_back({b->resource, b->volume, h.now_, loop});
      h.audio_log_.push_back({AudioRecord::kPlay, handle, b->resource, loop ? 1 : 0, h.now_});
    }
    return true;
  }

  static bool audio_buffer_status(platform::Handle handle, std::uint32_t* status) {
    HostCode guard;
    Host::AudioBuffer* b = buffer(handle);
    if (b == nullptr) return false;
    // Worked out from the clock on each call, so nothing has to be done when a sound ends. A
    // looping buffer reports playing for as long as it exists.
    if (status) *status = (b->looping || host().now_ < b->playing_until) ? 1u : 0u;
    return true;
  }

  static bool audio_buffer_set_volume(platform::Handle handle, std::int32_t attenuation) {
    HostCode guard;
    Host::AudioBuffer* b = buffer(handle);
    // Zero is full volume and -10000 the lowest accepted; a value outside changes nothing and is
    // not logged. A play record takes the volume in force when the sound starts, so later changes
    // appear only in the audio log.
    if (b == nullptr || attenuation > 0 || attenuation < -10000) return false;
    b->volume = attenuation;
    host().audio_log_.push_back({AudioRecord::kVolume, handle, b->resource, attenuation, host().now_});
    return true;
  }

  // Looks in the map directly instead of through buffer(), so a release works in any audio mode.
  // The log entry comes before the erase because it needs the buffer's resource.
  static void audio_buffer_release(platform::Handle handle) {
    HostCode guard;
    Host& h = host();
    auto b = h.audio_buffers_.find(handle);
    if (b == h.audio_buffers_.end()) return;
    h.audio_log_.push_back({AudioRecord::kBufferReleased, handle, b->second.resource, 0, h.now_});
    h.audio_buffers_.erase(b);
  }
  static void audio_device_release(platform::Handle handle) {
    HostCode guard;
    Host& h = host();
    // Logged only when the handle was a live device, so a second release leaves no record.
    if (h.audio_devices_.erase(handle) != 0) h.audio_log_.push_back({AudioRecord::kDeviceReleased, handle, -1, 0, h.now_});
  }

  // Filled by position, so the order must be that of the fields of HostHooks. The two release
  // routines have the same signature, and swapping them would still compile.
  static constexpr platform::HostHooks kHooks = {
      find_window,     executable_path,      set_timer,
      kill_timer,      find_resource,        audio_device_create,
      audio_device_set_cooperative_level,    audio_buffer_create,
      audio_buffer_set_position,             audio_buffer_play,
      audio_buffer_status,                   audio_buffer_set_volume,
      audio_buffer_release,                  audio_device_release,
  };
};

// ---------------------------------------------------------------------------

Host::Host(std::string gauges_dir) : gauges_dir_(std::move(gauges_dir)), services_(make_service_table()) {
  // Throwing here leaves the running host in place: the destructor does not run for an object
  // whose constructor threw, so active_host and the hooks stay as they were.
  if (active_host != nullptr) throw RunError("only one bench host can run at a time");
  active_host = this;
  platform::install_host_hooks(&PlatformStandIn::kHooks);
}

Host::~Host() {
  // Remove what is still placed, then unload the modules.
  for (auto& p : placements_) {
    if (p->removed) continue;
    try {
      remove(p->index);
    } catch (const RunError&) {
      // Tearing down: a gauge misbehaving at removal changes nothing now.
    }
  }
  // The order matters: placements hold pointers into their modules, so they go first. The hooks
  // and active_host go last, because the kill calls made by remove() may still use services.
  placements_.clear();
  pristine_.clear();
  modules_.clear();
  platform::install_host_hooks(nullptr);
  active_host = nullptr;
}

Host* Host::active() { return active_host; }

bool in_module_code() { return module_code; }

// Loads a module once and hands out the same one afterwards. The map owns it through a pointer, so
// the reference stays good when more modules are added. A failed load throws and stores nothing.
LoadedModule& Host::module(const std::string& name) {
  if (auto found = modules_.find(name); found != modules_.end()) return *found->second;
  // The name becomes part of a file path, so separators and ".." are refused to keep the file
  // within gauges_dir_.
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
    throw RunError("bad module name \"" + name + "\"");
  const std::string path = (std::filesystem::path(gauges_dir_) / (name + ".gau")).string();
  std::string error;
  auto loaded = LoadedModule::load(path, &services_, &error);
  if (!loaded) throw RunError(error);
  // Copies each gauge's record before place() writes parameters to it or runs its routines. Later
  // placements of the same gauge start from these copies.
  for (gauge::GaugeHeader* g : loaded->gauges()) pristine_[g] = std::make_unique<RecordCopy>(*g);
  LoadedModule& m = *loaded;
  modules_[name] = std::move(loaded);
  return m;
}

// Splits the name at the first '!', so "A!B!C" is gauge "B!C" of module "A". Errors in the name or
// the module are thrown before a placement is added. The returned index is the position in
// placements_, which stays the same because removed placements keep their place.
int Host::place(const std::string& module_and_gauge, std::optional<std::string> parameters, int window, int x, int y,
                int width, int height) {
  const std::size_t bang = module_and_gauge.find('!');
  if (bang == std::string::npos || bang == 0 || bang + 1 == module_and_gauge.size())
    throw RunError("expected Module!Gauge name, got \"" + module_and_gauge + "\"");
  const std::string module_name = module_and_gauge.substr(0, bang);
  const std::string gauge_name = module_and_gauge.substr(bang + 1);
  LoadedModule& m = module(module_name);
  gauge::GaugeHeader* declared = m.find_gauge(gauge_name);
  if (declared == nullptr) throw RunError("module " + module_name + " has no gauge \"" + gauge_name + "\"");

  auto p = std::make_unique<Placement>();
  p->index = static_cast<int>(placements_.size());
  p->module_name = module_name;
  p->gauge_name = gauge_name;
  p->module = &m;
  p->declared = declared;
  p->window = window;
  p->x = x;
  p->y = y;
  p->width = width;
  p->height = height;
  // The first live placement of a gauge uses the module's own record, and further ones get a copy
  // so that their state stays apart. Once the first is removed, the module's record may be used
  // again.
  const bool declaration_in_use = std::any_of(placements_.begin(), placements_.end(), [&](const auto& other) {
    return !other->removed && other->declared == declared && other->copy == nullptr;
  });
  if (declaration_in_use) {
    // Copied from the pristine record, not from the declared one, which the running placement may
    // have changed by now.
    p->copy = std::make_unique<RecordCopy>(*pristine_.at(declared)->header());
    p->header = p->copy->header();
  } else {
    p->header = declared;
  }
  p->parameters = std::move(parameters);
  if (p->parameters) {
    // The gauge gets a writable, zero-terminated string that the placement owns. The header keeps
    // a raw pointer to it, so the buffer must not be resized afterwards.
    p->parameters_buffer.assign(p->parameters->begin(), p->parameters->end());
    p->parameters_buffer.push_back('\0');
    p->header->parameters = p->parameters_buffer.data();
  } else {
    p->header->parameters = nullptr;
  }
  // The placement lives on the heap, so this reference outlasts the move into the vector. It is
  // listed before any gauge code runs: if an install call throws, the destructor still finds it
  // and removes it.
  Placement& placed = *p;
  placements_.push_back(std::move(p));

  gauge::GaugeHeader* h = placed.header;
  const std::uintptr_t handle = m.resource_handle();
  ModuleCode in_module;
  // Each routine is optional. Parameters are already set at this point, so a gauge can read them
  // from its first call on.
  if (h->query) h->query();
  if (h->install) h->install(handle);
  if (h->initialize) h->initialize();
  if (h->generate) h->generate(handle);
  if (h->callback) h->callback(h, gauge::kInstall, handle);
  // The tree is read after install: a gauge may set up its records there.
  placed.index_elements();
  for (ElementState& s : placed.elements) {
    if (s.element->kind == gauge::kString) {
      auto* str = reinterpret_cast<gauge::GaugeString*>(s.element);
      // One more than max_length for the terminator: a string of at most 5 characters gets 6 zero
      // bytes. update_element() hands this buffer to the gauge.
      s.text.assign(std::size_t{str->max_length} + 1, '\0');
    }
  }
  return placed.index;
}

void Host::connect() {
  ModuleCode in_module;
  for (auto& p : placements_) {
    if (p->removed) continue;
    if (p->header->callback) p->header->callback(p->header, gauge::kConnect, 0);
  }
}

void Host::remove(int index) {
  Placement& p = placement(index);
  if (p.removed) throw RunError("placement " + std::to_string(index) + " was already removed");
  // Marked before the gauge's code runs, so a gauge that throws while being killed is not killed a
  // second time by the destructor.
  p.removed = true;
  gauge::GaugeHeader* h = p.header;
  ModuleCode in_module;
  if (h->callback) h->callback(h, gauge::kKill, 0);
  if (h->kill) h->kill();
  // The header may be the module's own record, which outlives this placement and its parameter
  // buffer.
  h->parameters = nullptr;
}

Placement& Host::placement(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= placements_.size())
    throw RunError("no placement " + std::to_string(index));
  return *placements_[static_cast<std::size_t>(index)];
}

// A negative window means the placement is on no panel window, so it stays live until removed.
bool Host::is_live(const Placement& p) const { return !p.removed && (p.window < 0 || window_visible(p.window)); }

// ---------------------------------------------------------------------------
// Time.

void Host::run_clock_to(double time) {
  if (time > max_seconds_) throw RunError("the run would pass its limit of " + std::to_string(max_seconds_) + " s");
  for (;;) {
    auto next = std::min_element(timers_.begin(), timers_.end(),
                                 [](const Timer& a, const Timer& b) { return a.due < b.due; });
    // The small tolerance lets a timer fire that falls on the target time but misses it by
    // rounding.
    if (next == timers_.end() || next->due > time + 1e-12) break;
    simulation_.step(next->due - now_);
    now_ = std::max(now_, next->due);
    // The routine may set or kill timers, which can move or remove the entry, so a copy is used
    // and next is not touched after the call. The next due time is counted from the last one, not
    // from the clock, so the period does not drift.
    const Timer fired = *next;
    next->due += fired.period_ms / 1000.0;
    const auto ms = static_cast<std::uint32_t>(std::llround(now_ * 1000.0));
    ModuleCode in_module;
    fired.routine(fired.window, 0x0113 /* timer message */, fired.id, ms);
  }
  simulation_.step(time - now_);
  now_ = std::max(now_, time);
}

void Host::advance(double seconds) {
  // Written as a negation so that NaN is refused as well.
  if (!(seconds >= 0)) throw RunError("time cannot run backwards");
  run_clock_to(now_ + seconds);
}

void Host::update(int count, double dt) {
  if (count < 0) throw RunError("negative update count");
  if (!(dt > 0) || !std::isfinite(dt)) throw RunError("the time step must be positive");
  for (int i = 0; i < count; ++i) {
    // Checked before each update, so the updates made before the limit is reached stand.
    if (update_count_ >= max_updates_) throw RunError("the run would pass its limit of panel updates");
    run_clock_to(now_ + dt);
    simulation_.set_update_step(dt);
    ++update_count_;
    for (auto& p : placements_) {
      // Asked just before each placement's turn: a window closed by one gauge already stops the
      // gauges after it in the same update.
      if (is_live(*p)) update_placement(*p);
    }
  }
}

// The order a gauge relies on: pre-update callback, element values, post-update callback, then
// update and draw. The first mark ends before the elements, because looking up their variables is
// host work and run() marks each element routine itself.
void Host::update_placement(Placement& p) {
  gauge::GaugeHeader* h = p.header;
  {
    ModuleCode in_module;
    if (h->callback) h->callback(h, gauge::kPreUpdate, 0);
  }
  for (ElementState& s : p.elements) update_element(p, s);
  ModuleCode in_module;
  if (h->callback) h->callback(h, gauge::kPostUpdate, 0);
  if (h->update) h->update();
  if (h->draw) h->draw();
}

namespace {

// An element update routine, marked as module code.
template <typename Routine, typename Element>
double run(Routine routine, Element* element) {
  ModuleCode in_module;
  return routine(element);
}

// The variable's type decides which member of the value holds the number; reading the other would
// give nonsense.
double value_of(const gauge::VariableRecord& r) {
  return variable_type(r.token) == VarType::kInteger ? static_cast<double>(r.value.i) : r.value.f;
}

}  // namespace

// Refreshes the element's variables first, then lets its routine, where there is one, replace the
// value. The routine may read the records, so the refresh cannot come later.
void Host::update_element(Placement& p, ElementState& s) {
  gauge::ElementHeader* e = s.element;
  const auto refresh = [&](gauge::VariableRecord& r) {
    // A token of 0 means no variable, and the record's present value is used. Going through
    // on_lookup_var() means that these refreshes add to the lookup count too.
    if (r.token != 0) on_lookup_var(&r);
    return value_of(r);
  };
  switch (e->kind) {
    case gauge::kStaticImage: break;
    case gauge::kNeedle: {
      auto* n = reinterpret_cast<gauge::GaugeNeedle*>(e);
      s.value = refresh(n->source);
      if (n->routine) s.value = run(n->routine, n);
      s.needle_angle = nonlinear_angle(n->nonlinearity, n->nonlinearity_count, s.value, e->x, e->y);
      break;
    }
    case gauge::kString: {
      auto* str = reinterpret_cast<gauge::GaugeString*>(e);
      for (auto& r : str->source) refresh(r);
      str->text = s.text.data();
      s.value = str->routine ? run(str->routine, str) : value_of(str->source[0]);
      s.text.back() = '\0';  // the buffer always ends within itself
      s.change = s.value;
      break;
    }
    case gauge::kSlider: {
      auto* sl = reinterpret_cast<gauge::GaugeSlider*>(e);
      s.x = refresh(sl->source_x);
      s.y = refresh(sl->source_y);
      if (sl->routine_x) s.x = run(sl->routine_x, sl);
      if (sl->routine_y) s.y = run(sl->routine_y, sl);
      s.dx = s.x * sl->scale_x;
      s.dy = s.y * sl->scale_y;
      break;
    }
    case gauge::kIcon: {
      auto* icon = reinterpret_cast<gauge::GaugeIcon*>(e);
      s.value = refresh(icon->source);
      if (icon->routine) s.value = run(icon->routine, icon);
      // The range is tested before the cast, since -0.5 would otherwise be cut to picture 0. With
      // 3 pictures, 2.7 shows picture 2 and 3.0 shows none (-1); NaN fails the second test and
      // also gives -1.
      s.picture = (s.value < 0 || !(s.value < icon->picture_count)) ? -1 : static_cast<int>(s.value);
      break;
    }
    case gauge::kMovingImage: {
      auto* m = reinterpret_cast<gauge::GaugeMovingImage*>(e);
      s.x = refresh(m->source_x);
      s.y = refresh(m->source_y);
      if (m->routine_y) s.y = run(m->routine_y, m);
      // The strip's travel is its height less the window's.
      const auto strip = p.module->bitmap_size(e->bitmap);
      // The window's bitmap is the one numbered right after the strip's. If either is missing the
      // travel is 0 and the strip stays put.
      const auto window = p.module->bitmap_size(e->bitmap + 1);
      const double travel = strip && window ? std::max(0, strip->second - window->second) : 0.0;
      const double span = m->max_y - m->min_y;
      // A strip 300 high behind a window of 100 travels 200; with limits 0 to 10, a value of 2.5
      // gives 0.25 and an offset of 50. Limits given in reverse work too, as both differences
      // change sign, and equal limits give 0.
      const double t = span != 0 ? std::clamp((s.y - m->min_y) / span, 0.0, 1.0) : 0.0;
      s.offset = t * travel;
      break;
    }
    case gauge::kSprite: {
      auto* sp = reinterpret_cast<gauge::GaugeSprite*>(e);
      s.x = refresh(sp->source_x);
      s.y = refresh(sp->source_y);
      s.angle = refresh(sp->source_angle);
      if (sp->routine_x) s.x = run(sp->routine_x, sp);
      if (sp->routine_y) s.y = run(sp->routine_y, sp);
      if (sp->routine_angle) s.angle = run(sp->routine_angle, sp);
      s.dx = s.x * sp->scale_x;
      s.dy = s.y * sp->scale_y;
      s.draw_angle = s.angle * sp->scale_angle;
      break;
    }
    default: break;
  }
  s.updated = true;
}

// ---------------------------------------------------------------------------
// Mouse.

struct Host::Hit {
  const gauge::MouseRect* child = nullptr;
  std::int32_t child_x = 0, child_y = 0;  // the child's box on the gauge
  std::uint32_t help = 0;
};

// Walks a flat list in which parent and end-of-parent entries nest, keeping the open parents on a
// stack. Positions are relative to the enclosing parent, or to the gauge at the outermost level.
// The first child containing the point wins, while the help id comes from the last parent in the
// list that contains it and has one.
Host::Hit Host::hit_test(Placement& p, int x, int y) {
  Hit hit;
  const gauge::MouseRect* r = p.header->mouse_rects;
  if (r == nullptr) return hit;
  int gauge_w = 0, gauge_h = 0;
  if (p.header->root && *p.header->root) {
    if (auto size = p.module->bitmap_size((*p.header->root)->bitmap)) std::tie(gauge_w, gauge_h) = *size;
  }
  struct Level {
    std::int32_t x, y, w, h;
    bool contains;
  };
  std::vector<Level> stack;
  const auto inside = [&](std::int32_t bx, std::int32_t by, std::int32_t bw, std::int32_t bh) {
    // The right and bottom edges lie outside: a child at 5,5 sized 30 by 10 in a parent at 10,20
    // covers x 15 to 44 and y 25 to 34.
    return x >= bx && y >= by && x < bx + bw && y < by + bh;
  };
  // The count ends the walk for a list with no end marker among its first 4096 entries.
  for (std::size_t i = 0; i < 4096 && r[i].kind != gauge::kMouseEndOfList; ++i) {
    const gauge::MouseRect& m = r[i];
    // The outermost box is the root bitmap. Without a known size it is empty, and as each level
    // needs its outer one to contain the point, nothing is hit.
    const Level outer = stack.empty() ? Level{0, 0, gauge_w, gauge_h, inside(0, 0, gauge_w, gauge_h)} : stack.back();
    switch (m.kind) {
      case gauge::kMouseParent: {
        Level level = outer;
        // A parent without a size groups its children only: it takes over the enclosing box and
        // position unchanged.
        if (m.width != 0 || m.height != 0) {
          level = {outer.x + m.x, outer.y + m.y, m.width, m.height, false};
          level.contains = outer.contains && inside(level.x, level.y, level.w, level.h);
        }
        if (level.contains && m.help_id != 0) hit.help = m.help_id;
        stack.push_back(level);
        break;
      }
      case gauge::kMouseEndOfParent:
        if (!stack.empty()) stack.pop_back();
        break;
      case gauge::kMouseChild:
        if (hit.child == nullptr && outer.contains && inside(outer.x + m.x, outer.y + m.y, m.width, m.height)) {
          hit.child = &m;
          hit.child_x = outer.x + m.x;
          hit.child_y = outer.y + m.y;
        }
        break;
      default: break;
    }
  }
  return hit;
}

// Checks that a placement can be clicked and moves the focus. The checks come first, so a refused
// click leaves the focus alone.
Placement& Host::clickable(int index) {
  Placement& p = placement(index);
  if (p.removed) throw RunError("placement " + std::to_string(index) + " was removed");
  if (!is_live(p)) throw RunError("placement " + std::to_string(index) + " is on a closed panel window");
  if (p.window >= 0) focus_ = p.window;  // clicking a window gives it the focus
  return p;
}

void Host::act(Placement&, const Hit& hit, std::int32_t x, std::int32_t y, std::uint32_t flags) {
  ModuleCode in_module;
  // A key event takes precedence over a mouse routine. It is sent as the host's own, so it is
  // recorded but not counted as a service call.
  if (hit.child->key_event != 0) {
    HostCode by_host;
    on_key_event(hit.child->key_event, 0, true);
  } else if (hit.child->mouse_routine != nullptr) {
    // The routine gets the point relative to the child's box. During a drag it can lie outside the
    // box, and its coordinates can be negative.
    gauge::MousePosition where{x - hit.child_x, y - hit.child_y};
    hit.child->mouse_routine(&where, flags);
  }
}

// A point with no mouse area under it does nothing to the gauge, but its window still takes the
// focus.
void Host::click(int index, int x, int y) {
  Placement& p = clickable(index);
  const Hit hit = hit_test(p, x, y);
  if (hit.child) act(p, hit, x, y, gauge::kMouseLeftClick);
}

void Host::hold(int index, int x, int y, int updates, double dt) {
  if (updates < 1) throw RunError("hold needs at least one update");
  Placement& p = clickable(index);
  const Hit hit = hit_test(p, x, y);
  for (int i = 0; i < updates; ++i) {
    // The first click is always sent; later ones only if the area asks for repeats. The updates
    // run in any case, so time passes even when nothing was hit.
    if (hit.child && (i == 0 || (hit.child->mouse_flags & gauge::kMouseRepeat))) {
      act(p, hit, x, y, gauge::kMouseLeftClick);
    }
    update(1, dt);
  }
}

void Host::drag(int index, int x1, int y1, int x2, int y2, int steps) {
  if (steps < 1) throw RunError("drag needs at least one step");
  Placement& p = clickable(index);
  // The area under the starting point keeps the mouse for the whole drag, wherever the pointer
  // goes after that.
  const Hit hit = hit_test(p, x1, y1);
  if (hit.child == nullptr) return;
  act(p, hit, x1, y1, gauge::kMouseLeftClick);
  if (!(hit.child->mouse_flags & gauge::kMouseDrag) || hit.child->mouse_routine == nullptr) return;
  for (int i = 1; i <= steps; ++i) {
    // From 10 to 20 in 4 steps the positions are 13, 15, 18 and 20: halves round away from zero
    // and the last step lands on the end point. No update is made between steps, so no bench time
    // passes.
    const auto x = static_cast<std::int32_t>(std::lround(x1 + (x2 - x1) * static_cast<double>(i) / steps));
    const auto y = static_cast<std::int32_t>(std::lround(y1 + (y2 - y1) * static_cast<double>(i) / steps));
    act(p, hit, x, y, gauge::kMouseLeftClick | gauge::kMouseDrag);
  }
}

Host::PointerInfo Host::pointer_at(int index, int x, int y) {
  // Uses placement() instead of clickable(), so asking about a point neither moves the focus nor
  // fails on a closed window.
  Placement& p = placement(index);
  const Hit hit = hit_test(p, x, y);
  return {hit.child ? hit.child->cursor : gauge::kCursorNone, hit.help};
}

// ---------------------------------------------------------------------------
// Windows, events, variables.

void Host::add_window(int ident, bool visible, std::string title) {
  for (PanelWindow& w : windows_) {
    if (w.ident == ident) {
      w.visible = visible;
      if (!title.empty()) w.title = std::move(title);
      return;
    }
  }
  windows_.push_back({ident, visible, std::move(title)});
  if (focus_ < 0 && visible) focus_ = ident;
}

bool Host::window_visible(int ident) const {
  for (const PanelWindow& w : windows_) {
    if (w.ident == ident) return w.visible;
  }
  return false;
}

std::vector<int> Host::visible_windows() const {
  std::vector<int> idents;
  for (const PanelWindow& w : windows_) {
    if (w.visible) idents.push_back(w.ident);
  }
  return idents;
}

// Each request is counted and recorded, even for an ident that matches no window. A window left
// visible by it takes the focus.
void Host::on_window_request(unsigned slot, std::uint32_t ident) {
  ++calls_[slot];
  window_requests_.push_back({slot, ident});
  for (PanelWindow& w : windows_) {
    if (w.ident != static_cast<int>(ident)) continue;
    if (slot == gauge::kSlotPanelWindowToggle) w.visible = !w.visible;
    if (slot == gauge::kSlotPanelWindowOpenIdent) w.visible = true;
    if (slot == gauge::kSlotPanelWindowCloseIdent) w.visible = false;
    if (w.visible) focus_ = w.ident;
  }
  // If the focused window was closed, the first visible one in the list takes over: with 10, 20
  // and 30 open and the focus on 20, closing 20 gives 10. With none open the focus is -1.
  if (!window_visible(focus_)) {
    const std::vector<int> open = visible_windows();
    focus_ = open.empty() ? -1 : open.front();
  }
}

// Steps through all windows, hidden ones included, and opens the one it lands on.
void Host::step_panel_focus(std::uint32_t event) {
  if (windows_.empty()) return;
  const auto n = static_cast<std::ptrdiff_t>(windows_.size());
  std::ptrdiff_t at = -1;
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    if (windows_[static_cast<std::size_t>(i)].ident == focus_) at = i;
  }
  // An event other than the two below keeps 0 and so goes to the first window; on_key_event()
  // sends 66530 here for that.
  std::ptrdiff_t next = 0;
  if (event == 66525) next = at < 0 ? 0 : (at + 1) % n;
  // Adding n before the remainder keeps it from going negative: with 3 windows, index 0 goes to (0
  // - 1 + 3) % 3 = 2. In the other direction index 2 wraps to 0.
  if (event == 66524) next = at < 0 ? n - 1 : (at - 1 + n) % n;
  PanelWindow& w = windows_[static_cast<std::size_t>(next)];
  w.visible = true;
  focus_ = w.ident;
}

void Host::on_lookup_var(gauge::VariableRecord* record) {
  ++calls_[gauge::kSlotLookupVar];
  variables_.fill(record);
}

// Takes events from gauges and from the host's own clicks. Each is recorded before it acts, and
// only those from gauges count as service calls. The three panel stepping events do not reach the
// simulation.
void Host::on_key_event(std::uint32_t event, std::uint32_t parameter, bool by_host) {
  if (!by_host) ++calls_[gauge::kSlotTriggerKeyEvent];
  events_.push_back({event, parameter, by_host, now_});
  if (event == 66524 || event == 66525 || event == 66530) {
    step_panel_focus(event);  // the panel stepping keys act on the host's windows
    return;
  }
  simulation_.on_event(event, parameter);
}

void Host::on_trap(unsigned slot) {
  // Counted before the throw, so the call still shows in the counts after the run has stopped.
  ++calls_[slot];
  throw RunError("a gauge called service slot " + std::to_string(slot) + ", which the host does not offer");
}

// Returns the events recorded since the last call; a second call straight after gives none. The
// full list stays in events_ and only the mark moves, which must never pass the list's end.
std::vector<KeyEventRecord> Host::take_events() {
  std::vector<KeyEventRecord> fresh(events_.begin() + static_cast<std::ptrdiff_t>(events_taken_), events_.end());
  events_taken_ = events_.size();
  return fresh;
}

std::vector<SoundPlayRecord> Host::take_sounds() {
  std::vector<SoundPlayRecord> fresh(sounds_.begin() + static_cast<std::ptrdiff_t>(sounds_taken_), sounds_.end());
  sounds_taken_ = sounds_.size();
  return fresh;
}

std::vector<AudioRecord> Host::take_audio() {
  std::vector<AudioRecord> fresh(audio_log_.begin() + static_cast<std::ptrdiff_t>(audio_taken_), audio_log_.end());
  audio_taken_ = audio_log_.size();
  return fresh;
}

std::vector<Host::TimerInfo> Host::timers() const {
  std::vector<TimerInfo> list;
  for (const Timer& t : timers_) list.push_back({t.window, t.id, t.period_ms});
  return list;
}

std::size_t Host::live_audio_buffers() const { return audio_buffers_.size(); }
std::size_t Host::live_audio_devices() const { return audio_devices_.size(); }

// Compares contents with each wave in the loaded modules, so two identical waves cannot be told
// apart and the first one found is named. The size test must come first, as std::equal reads as
// many samples as the resource holds.
std::int64_t Host::wave_resource_of(std::span<const std::uint8_t> samples) const {
  for (const auto& [name, m] : modules_) {
    for (const platform::PackEntry& e : m->resources().entries()) {
      if (e.type != platform::kResourceWave) continue;
      const auto data = wave_samples(m->resources().find(e.type, e.id), nullptr);
      if (data.size() == samples.size() && std::equal(data.begin(), data.end(), samples.begin())) return e.id;
    }
  }
  return -1;
}

}  // namespace bench
