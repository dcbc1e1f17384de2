// KERNEL32 as a Windows gauge module meets it on the bench: what the C
// runtime's DLL start-up calls (critical sections, the module handle and
// procedure look-ups its frame registration makes, VirtualQuery and
// VirtualProtect for its relocation of constant data, Sleep and
// TlsGetValue), the host executable's file name, and the module's own
// resources.
//
// One thread: a critical section only counts its owner's entries.
// GetModuleHandleA, LoadLibraryA, FreeLibrary and GetProcAddress answer for
// the bench's own DLL tables and for the modules it has mapped; any other
// DLL is not there (error 126).  VirtualQuery and VirtualProtect know the
// mapped images only.  The resource functions find a resource through the
// platform stand-in, which reads it in the mapped image's own resource
// directory; a resource handle is a record of the bench, the loaded
// resource the bytes in the image.
#include <cstring>
#include <deque>
#include <string>

#include "bench/host/dll_imports.h"
#include "bench/host/module_code.h"
#include "bench/host/pe_module.h"
#include "bench/host/thread_block.h"
#include "platform/platform.h"

namespace bench {

namespace {

// Error codes GetLastError reports.
constexpr std::uint32_t kInvalidHandle = 6, kBadLength = 24, kInvalidParameter = 87, kInsufficientBuffer = 122,
                        kModuleNotFound = 126, kProcedureNotFound = 127, kInvalidAddress = 487, kNoAccess = 998,
                        kResourceTypeNotFound = 1813, kResourceNameNotFound = 1814;

// The handle GetModuleHandleA(NULL) gives: the executable's, which has no
// resources and exports nothing.
constexpr std::uintptr_t kExecutableHandle = 0x00400000;

template <typename T>
T fail_with(std::uint32_t error, T result) {
  set_last_error(error);
  return result;
}

bool is_number(const char* name) { return reinterpret_cast<std::uintptr_t>(name) < 0x10000; }
std::uint32_t number_of(const char* name) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(name)); }

// --- Critical sections: { debug info, lock count, recursion, owner, semaphore, spin count }

struct CriticalSection {
  std::uint32_t debug_info;
  std::int32_t lock_count;
  std::int32_t recursion_count;
  std::uint32_t owning_thread;
  std::uint32_t lock_semaphore;
  std::uint32_t spin_count;
};
static_assert(sizeof(CriticalSection) == 24);

constexpr std::uint32_t kThread = 1;

BENCH_WINAPI void InitializeCriticalSection(CriticalSection* cs) {
  serve_module([&] {
    if (cs) *cs = CriticalSection{0, -1, 0, 0, 0, 0};
  });
}
BENCH_WINAPI void EnterCriticalSection(CriticalSection* cs) {
  serve_module([&] {
    if (!cs) return;
    ++cs->lock_count;
    ++cs->recursion_count;
    cs->owning_thread = kThread;
  });
}
BENCH_WINAPI void LeaveCriticalSection(CriticalSection* cs) {
  serve_module([&] {
    if (!cs || cs->recursion_count == 0) return;
    --cs->lock_count;
    if (--cs->recursion_count == 0) cs->owning_thread = 0;
  });
}
BENCH_WINAPI void DeleteCriticalSection(CriticalSection* cs) {
  serve_module([&] {
    if (cs) *cs = CriticalSection{};
  });
}

// --- Modules and procedures

// A module handle: the executable, one of the bench's DLLs (the address of
// its table), or a mapped module (its base).
std::uintptr_t handle_of(const BenchDll& dll) { return reinterpret_cast<std::uintptr_t>(&dll); }
const BenchDll* bench_dll_with_handle(std::uintptr_t handle) {
  for (const BenchDll& dll : bench_dlls()) {
    if (handle_of(dll) == handle) return &dll;
  }
  return nullptr;
}

std::uintptr_t module_named(const char* name) {
  if (name == nullptr) return kExecutableHandle;
  if (const BenchDll* dll = find_bench_dll(name)) return handle_of(*dll);
  return fail_with<std::uintptr_t>(kModuleNotFound, 0);
}

BENCH_WINAPI std::uintptr_t GetModuleHandleA(const char* name) {
  return serve_module([&] { return module_named(name); });
}
BENCH_WINAPI std::uintptr_t LoadLibraryA(const char* name) {
  return serve_module([&] { return name ? module_named(name) : fail_with<std::uintptr_t>(kInvalidParameter, 0); });
}
BENCH_WINAPI std::int32_t FreeLibrary(std::uintptr_t handle) {
  return serve_module([&] {
    return bench_dll_with_handle(handle) || PeModule::with_handle(handle) ? 1 : fail_with(kInvalidHandle, 0);
  });
}

BENCH_WINAPI const void* GetProcAddress(std::uintptr_t handle, const char* name) {
  return serve_module([&]() -> const void* {
    if (name == nullptr || is_number(name)) return fail_with<const void*>(kProcedureNotFound, nullptr);
    if (const BenchDll* dll = bench_dll_with_handle(handle)) {
      const DllFunction* f = find_bench_function(*dll, name);
      return f ? f->address : fail_with<const void*>(kProcedureNotFound, nullptr);
    }
    if (const PeModule* m = PeModule::with_handle(handle)) {
      const void* address = m->export_address(name);
      return address ? address : fail_with<const void*>(kProcedureNotFound, nullptr);
    }
    return fail_with<const void*>(handle == kExecutableHandle ? kProcedureNotFound : kInvalidHandle, nullptr);
  });
}

BENCH_WINAPI std::uint32_t GetModuleFileNameA(std::uintptr_t handle, char* buffer, std::uint32_t size) {
  return serve_module([&]() -> std::uint32_t {
    std::string name;
    if (handle == 0 || handle == kExecutableHandle) {
      std::string path(32768, '\0');
      path.resize(platform::host_executable_path(path.data(), path.size()));
      name = path;
    } else if (const PeModule* m = PeModule::with_handle(handle)) {
      name = m->path();
    } else {
      return fail_with<std::uint32_t>(kModuleNotFound, 0);
    }
    if (buffer == nullptr || size == 0) return fail_with<std::uint32_t>(kInsufficientBuffer, 0);
    if (name.size() < size) {
      std::memcpy(buffer, name.data(), name.size());
      buffer[name.size()] = '\0';
      set_last_error(0);
      return static_cast<std::uint32_t>(name.size());
    }
    // Cut to the buffer, ended, and said so.
    std::memcpy(buffer, name.data(), size - 1);
    buffer[size - 1] = '\0';
    return fail_with(kInsufficientBuffer, size);
  });
}

BENCH_WINAPI std::uint32_t GetLastError() {
  return serve_module([] { return last_error(); });
}

BENCH_WINAPI void Sleep(std::uint32_t) {
  // One thread: whatever is waited for cannot change while it sleeps.
  serve_module([] {});
}

BENCH_WINAPI std::uint32_t TlsGetValue(std::uint32_t index) {
  return serve_module([&] {
    set_last_error(index < 64 ? 0 : kInvalidParameter);
    return tls_value(index);
  });
}

// --- Memory of the mapped images

struct MemoryInformation {
  std::uint32_t base_address, allocation_base, allocation_protect, region_size, state, protect, type;
};
static_assert(sizeof(MemoryInformation) == 28);
constexpr std::uint32_t kMemCommit = 0x1000, kMemImage = 0x1000000, kImageProtection = 0x80;

BENCH_WINAPI std::int32_t VirtualProtect(void* address, std::uint32_t size, std::uint32_t protection, std::uint32_t* old) {
  return serve_module([&] {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    PeModule* m = PeModule::at(at);
    if (old == nullptr) return fail_with(kNoAccess, 0);
    if (m == nullptr) return fail_with(kInvalidAddress, 0);
    // Whole pages, from the one holding the address.
    const std::uintptr_t first = at & ~std::uintptr_t{4095};
    const std::uint64_t length = at - first + std::uint64_t{size};
    if (!m->protect(first, static_cast<std::uint32_t>(length ? length : 1), protection, old))
      return fail_with(kInvalidParameter, 0);
    return 1;
  });
}

BENCH_WINAPI std::uint32_t VirtualQuery(const void* address, MemoryInformation* info, std::uint32_t length) {
  return serve_module([&]() -> std::uint32_t {
    if (info == nullptr || length < sizeof(MemoryInformation)) return fail_with<std::uint32_t>(kBadLength, 0);
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    const PeModule* m = PeModule::at(at);
    if (m == nullptr) return fail_with<std::uint32_t>(kInvalidParameter, 0);
    const std::uintptr_t page = at & ~std::uintptr_t{4095};
    *info = {static_cast<std::uint32_t>(page), static_cast<std::uint32_t>(m->handle()), kImageProtection,
             m->run_length(page), kMemCommit, m->protection_at(page), kMemImage};
    return sizeof(MemoryInformation);
  });
}

// --- Resources

struct FoundResource {
  std::uintptr_t module;
  std::span<const std::uint8_t> bytes;
};
std::deque<FoundResource>& found_resources() {
  static std::deque<FoundResource> records;
  return records;
}
const FoundResource* record_of(std::uintptr_t handle) {
  for (const FoundResource& r : found_resources()) {
    if (reinterpret_cast<std::uintptr_t>(&r) == handle) return &r;
  }
  return nullptr;
}

std::optional<std::uint32_t> resource_number(const char* name) {
  if (name == nullptr) return std::nullopt;
  if (is_number(name)) return number_of(name);
  if (name[0] == '#') {  // "#123"
    std::uint32_t n = 0;
    for (const char* c = name + 1; *c; ++c) {
      if (*c < '0' || *c > '9' || n > 0xFFFF) return std::nullopt;
      n = n * 10 + static_cast<std::uint32_t>(*c - '0');
    }
    if (name[1] != '\0' && n <= 0xFFFF) return n;
  }
  return std::nullopt;
}

std::optional<std::uint32_t> resource_type(const char* type) {
  if (type != nullptr && !is_number(type) && std::strcmp(type, "WAVE") == 0) return platform::kWaveType;
  return resource_number(type);
}

BENCH_WINAPI std::uintptr_t FindResourceA(std::uintptr_t module, const char* name, const char* type) {
  return serve_module([&]() -> std::uintptr_t {
    const auto t = resource_type(type);
    if (!t) return fail_with<std::uintptr_t>(kResourceTypeNotFound, 0);
    const auto id = resource_number(name);
    if (!id) return fail_with<std::uintptr_t>(kResourceNameNotFound, 0);
    const std::span<const std::uint8_t> bytes = platform::find_resource(module, *t, *id);
    if (bytes.empty()) return fail_with<std::uintptr_t>(kResourceNameNotFound, 0);
    for (FoundResource& r : found_resources()) {
      if (r.module == module && r.bytes.data() == bytes.data()) return reinterpret_cast<std::uintptr_t>(&r);
    }
    found_resources().push_back({module, bytes});
    return reinterpret_cast<std::uintptr_t>(&found_resources().back());
  });
}

BENCH_WINAPI const void* LoadResource(std::uintptr_t, std::uintptr_t resource) {
  return serve_module([&]() -> const void* {
    const FoundResource* r = record_of(resource);
    return r ? r->bytes.data() : fail_with<const void*>(kInvalidHandle, nullptr);
  });
}

BENCH_WINAPI const void* LockResource(const void* loaded) {
  return serve_module([&] { return loaded; });
}

BENCH_WINAPI std::uint32_t SizeofResource(std::uintptr_t, std::uintptr_t resource) {
  return serve_module([&]() -> std::uint32_t {
    const FoundResource* r = record_of(resource);
    return r ? static_cast<std::uint32_t>(r->bytes.size()) : fail_with<std::uint32_t>(kInvalidHandle, 0);
  });
}

BENCH_WINAPI std::int32_t FreeResource(const void*) {
  // Resources stay with their module; freeing one does nothing.
  return serve_module([] { return 0; });
}

const DllFunction kFunctions[] = {
    {"DeleteCriticalSection", function_address(&DeleteCriticalSection)},
    {"EnterCriticalSection", function_address(&EnterCriticalSection)},
    {"InitializeCriticalSection", function_address(&InitializeCriticalSection)},
    {"LeaveCriticalSection", function_address(&LeaveCriticalSection)},
    {"FreeLibrary", function_address(&FreeLibrary)},
    {"GetLastError", function_address(&GetLastError)},
    {"GetModuleHandleA", function_address(&GetModuleHandleA)},
    {"GetProcAddress", function_address(&GetProcAddress)},
    {"LoadLibraryA", function_address(&LoadLibraryA)},
    {"Sleep", function_address(&Sleep)},
    {"TlsGetValue", function_address(&TlsGetValue)},
    {"VirtualProtect", function_address(&VirtualProtect)},
    {"VirtualQuery", function_address(&VirtualQuery)},
    {"GetModuleFileNameA", function_address(&GetModuleFileNameA)},
    {"FindResourceA", function_address(&FindResourceA)},
    {"LoadResource", function_address(&LoadResource)},
    {"LockResource", function_address(&LockResource)},
    {"SizeofResource", function_address(&SizeofResource)},
    {"FreeResource", function_address(&FreeResource)},
};

}  // namespace

std::span<const DllFunction> kernel32_functions() { return kFunctions; }

}  // namespace bench
