// The Linux platform library: every call goes to the routines the bench
// installed, or answers "none" when no bench is there.
#include "platform/host_hooks.h"

namespace platform {

namespace {
// Shared by every function here and held without a lock or a copy. The pointer is read afresh on
// each call, so a newly installed table counts from the next call on.
const HostHooks* hooks = nullptr;
}  // namespace

// The last table wins. The outgoing one gets no call, so handles it gave out would go to its
// successor.
void install_host_hooks(const HostHooks* table) { hooks = table; }

Handle find_window(const char* class_name) {
  // Both the table and its entry are tested, so a bench may leave entries null and have just those
  // calls answer "none".
  return hooks && hooks->find_window ? hooks->find_window(class_name) : 0;
}

std::size_t host_executable_path(char* buffer, std::size_t size) {
  if (hooks && hooks->host_executable_path) return hooks->host_executable_path(buffer, size);
  // Leaves an empty string, so a caller that ignores the length still reads terminated text. A
  // null buffer or a size of 0 is not written to.
  if (buffer && size) buffer[0] = '\0';
  return 0;
}

std::uintptr_t set_timer(Handle window, std::uintptr_t id, std::uint32_t period_ms, TimerRoutine routine) {
  return hooks && hooks->set_timer ? hooks->set_timer(window, id, period_ms, routine) : 0;
}

bool kill_timer(Handle window, std::uintptr_t id) {
  return hooks && hooks->kill_timer ? hooks->kill_timer(window, id) : false;
}

std::span<const std::uint8_t> find_resource(Handle module, std::uint32_t type, std::uint32_t id) {
  // The fallback span is empty with a null data pointer.
  return hooks && hooks->find_resource ? hooks->find_resource(module, type, id) : std::span<const std::uint8_t>{};
}

Handle audio_device_create() { return hooks && hooks->audio_device_create ? hooks->audio_device_create() : 0; }

bool audio_device_set_cooperative_level(Handle device, Handle window, std::uint32_t level) {
  return hooks && hooks->audio_device_set_cooperative_level
             ? hooks->audio_device_set_cooperative_level(device, window, level)
             : false;
}

Handle audio_buffer_create(Handle device, const WaveFormat& format, std::span<const std::uint8_t> samples,
                           std::uint32_t flags) {
  // Format and samples are passed through without a copy, so they stay valid only as long as the
  // caller keeps them.
  return hooks && hooks->audio_buffer_create ? hooks->audio_buffer_create(device, format, samples, flags) : 0;
}

bool audio_buffer_set_position(Handle buffer, std::uint32_t position) {
  return hooks && hooks->audio_buffer_set_position ? hooks->audio_buffer_set_position(buffer, position) : false;
}

bool audio_buffer_play(Handle buffer, bool loop) {
  return hooks && hooks->audio_buffer_play ? hooks->audio_buffer_play(buffer, loop) : false;
}

bool audio_buffer_status(Handle buffer, std::uint32_t* status) {
  // Without a hook *status keeps its old value; look at the result before reading it.
  return hooks && hooks->audio_buffer_status ? hooks->audio_buffer_status(buffer, status) : false;
}

bool audio_buffer_set_volume(Handle buffer, std::int32_t attenuation) {
  return hooks && hooks->audio_buffer_set_volume ? hooks->audio_buffer_set_volume(buffer, attenuation) : false;
}

void audio_buffer_release(Handle buffer) {
  // Without a hook there is nothing to release, and the call does nothing.
  if (hooks && hooks->audio_buffer_release) hooks->audio_buffer_release(buffer);
}

void audio_device_release(Handle device) {
  if (hooks && hooks->audio_device_release) hooks->audio_device_release(device);
}

}  // namespace platform
