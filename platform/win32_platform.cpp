// The platform services on Windows: the host main window, timers and the
// module's resources through the system DLLs.  Only the few entry points
// used are declared here.
#include <cstring>

#include "platform/platform.h"

namespace {

using Win32Handle = void*;

extern "C" {
// These prototypes are written by hand, so argument widths and calling convention must match the
// system's; no system header is included to catch a difference.
__declspec(dllimport) Win32Handle __stdcall FindWindowA(const char* class_name, const char* title);
__declspec(dllimport) std::uintptr_t __stdcall SetTimer(Win32Handle window, std::uintptr_t id, unsigned period_ms,
                                                         platform::TimerRoutine routine);
__declspec(dllimport) int __stdcall KillTimer(Win32Handle window, std::uintptr_t id);
__declspec(dllimport) unsigned long __stdcall GetModuleFileNameA(Win32Handle module, char* buffer, unsigned long size);
__declspec(dllimport) Win32Handle __stdcall FindResourceA(Win32Handle module, const char* name, const char* type);
__declspec(dllimport) Win32Handle __stdcall LoadResource(Win32Handle module, Win32Handle resource);
__declspec(dllimport) void* __stdcall LockResource(Win32Handle data);
__declspec(dllimport) unsigned long __stdcall SizeofResource(Win32Handle module, Win32Handle resource);
}

// Reinterprets the same bits, so 0 becomes a null handle.
Win32Handle handle(platform::Handle h) { return reinterpret_cast<Win32Handle>(h); }
// Windows takes a name pointer with only its low 16 bits set as a numeric identifier. The mask
// keeps to that form, so ids must fit in 16 bits.
const char* numbered(std::uint32_t id) { return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(id & 0xFFFF)); }

}  // namespace

namespace platform {

// The null title matches a window with any title.
Handle find_window(const char* class_name) { return reinterpret_cast<Handle>(FindWindowA(class_name, nullptr)); }

std::size_t host_executable_path(char* buffer, std::size_t size) {
  if (buffer == nullptr || size == 0) return 0;
  // A null module asks for the process's executable, not for the module this code is linked into.
  const unsigned long n = GetModuleFileNameA(nullptr, buffer, static_cast<unsigned long>(size));
  // A path that doesn't fit returns n equal to size, so the terminator goes into the last byte:
  // size 260 with n 260 writes index 259, while n 20 writes index 20. Failure returns 0 and leaves
  // an empty string.
  buffer[n < size ? n : size - 1] = '\0';
  return std::strlen(buffer);
}

std::uintptr_t set_timer(Handle window, std::uintptr_t id, std::uint32_t period_ms, TimerRoutine routine) {
  // The routine goes to the system unwrapped, so its signature must stay that of a Windows timer
  // procedure. For a null window Windows picks the id itself, so keep the returned one.
  return SetTimer(handle(window), id, period_ms, routine);
}

bool kill_timer(Handle window, std::uintptr_t id) { return KillTimer(handle(window), id) != 0; }

std::span<const std::uint8_t> find_resource(Handle module, std::uint32_t type, std::uint32_t id) {
  // Sounds are filed under a type name, not a number; numbered would cut kWaveType down to 0x4157.
  const char* type_name = type == kWaveType ? "WAVE" : numbered(type);
  // The system takes the name before the type, the reverse of this function's parameters.
  Win32Handle found = FindResourceA(handle(module), numbered(id), type_name);
  if (found == nullptr) return {};
  Win32Handle loaded = LoadResource(handle(module), found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) return {};
  // The bytes belong to the loaded module, so nothing is freed here and the span ends with the
  // module. The size is asked of the found handle, not the loaded one.
  return {static_cast<const std::uint8_t*>(bytes), SizeofResource(handle(module), found)};
}

// The audio device arrives with the sound player; until then Windows
// builds report no device, and gauges stay silent as the failure rule says.
Handle audio_device_create() { return 0; }
bool audio_device_set_cooperative_level(Handle, Handle, std::uint32_t) { return false; }
Handle audio_buffer_create(Handle, const WaveFormat&, std::span<const std::uint8_t>, std::uint32_t) { return 0; }
bool audio_buffer_set_position(Handle, std::uint32_t) { return false; }
bool audio_buffer_play(Handle, bool) { return false; }
// Leaves the status word unwritten, so only the false result means anything.
bool audio_buffer_status(Handle, std::uint32_t*) { return false; }
bool audio_buffer_set_volume(Handle, std::int32_t) { return false; }
void audio_buffer_release(Handle) {}
void audio_device_release(Handle) {}

}  // namespace platform
