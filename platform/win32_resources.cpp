// The running executable's file name and the module's own resources,
// through kernel32.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstring>

#include "platform/platform.h"

namespace platform {

namespace {
const char* numbered(std::uint32_t id) { return MAKEINTRESOURCEA(id & 0xFFFF); }
}  // namespace

std::size_t host_executable_path(char* buffer, std::size_t size) {
  if (buffer == nullptr || size == 0) return 0;
  const DWORD n = GetModuleFileNameA(nullptr, buffer, static_cast<DWORD>(size));
  buffer[n < size ? n : size - 1] = '\0';
  return std::strlen(buffer);
}

// Resources of a loaded module stay mapped while the module is loaded;
// their bytes are read in place.
std::span<const std::uint8_t> find_resource(Handle module, std::uint32_t type, std::uint32_t id) {
  const HMODULE owner = reinterpret_cast<HMODULE>(module);
  const char* type_name = type == kWaveType ? "WAVE" : numbered(type);
  const HRSRC found = FindResourceA(owner, numbered(id), type_name);
  if (found == nullptr) return {};
  const HGLOBAL loaded = LoadResource(owner, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) return {};
  return {static_cast<const std::uint8_t*>(bytes), SizeofResource(owner, found)};
}

}  // namespace platform
