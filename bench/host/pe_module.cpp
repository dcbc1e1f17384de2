#include "bench/host/pe_module.h"

#include <algorithm>
#include <cstring>

#include "bench/base/run_error.h"
#include "bench/host/dll_imports.h"
#include "bench/host/module_code.h"
#include "bench/host/pe_image.h"
#include "bench/host/thread_block.h"

#if defined(_WIN32)
#include <windows.h>

#include "bench/host/system_dlls.h"
#elif defined(BENCH_OWN_WINDOWS_LOADER)
#include <sys/mman.h>
#endif

namespace bench {

namespace {

constexpr std::uint32_t kPage = 4096;
#if defined(BENCH_OWN_WINDOWS_LOADER) || defined(_WIN32)
constexpr std::uint32_t kProcessAttach = 1, kProcessDetach = 0;
constexpr std::size_t kMostTlsCallbacks = 64;

// Windows page protections.
constexpr std::uint32_t kNoAccess = 0x01, kReadOnly = 0x02, kReadWrite = 0x04, kWriteCopy = 0x08, kExecute = 0x10,
                        kExecuteRead = 0x20, kExecuteReadWrite = 0x40, kExecuteWriteCopy = 0x80;
#endif

#if defined(_WIN32)
// The path as the system's loader takes it: with backslashes.
std::string system_path(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}
#endif

std::vector<PeModule*>& mapped() {
  static std::vector<PeModule*> modules;
  return modules;
}

}  // namespace

#if defined(BENCH_OWN_WINDOWS_LOADER) || defined(_WIN32)
bool is_windows_code(const void* routine) {
  if (mapped().empty()) return false;
  return PeModule::at(reinterpret_cast<std::uintptr_t>(routine)) != nullptr;
}
#endif

bool PeModule::looks_like(std::span<const std::uint8_t> first) {
  return first.size() >= 2 && first[0] == 'M' && first[1] == 'Z';
}

PeModule* PeModule::at(std::uintptr_t address) {
  for (PeModule* m : mapped()) {
    if (m->holds(address)) return m;
  }
  return nullptr;
}

PeModule* PeModule::with_handle(std::uintptr_t handle) {
  for (PeModule* m : mapped()) {
    if (m->handle() == handle) return m;
  }
  return nullptr;
}

std::unique_ptr<PeModule> PeModule::load(const std::string& path, std::string* error) {
  std::string why;
  auto pe = platform::PeFile::read(path, &why);
  if (!pe) {
    // The reader names the file; say the rest once.
    if (why.starts_with(path + ": ")) why.erase(0, path.size() + 2);
    *error = "not a gauge module (" + why + ")";
#if defined(_WIN32)
    // And what the system makes of it.
    if (HMODULE tried = LoadLibraryA(system_path(path).c_str())) {
      FreeLibrary(tried);
    } else {
      *error += "; Windows says: " + system_reason(GetLastError(), "the file");
    }
#endif
    return nullptr;
  }
  if (const std::string problem = check_loadable(*pe); !problem.empty()) {
    *error = problem;
    return nullptr;
  }
  std::unique_ptr<PeModule> m(new PeModule(path, std::move(*pe)));
  if (std::string mapped_problem = m->map(); !mapped_problem.empty()) {
    *error = mapped_problem;
    return nullptr;
  }
  if (std::string attach_problem = m->attach(); !attach_problem.empty()) {
    *error = attach_problem;
    return nullptr;
  }
  return m;
}

#if defined(_WIN32)

std::string PeModule::map() {
  // Loaded by the system; the bench only points the imports it takes over.
  HMODULE module = LoadLibraryA(system_path(path_).c_str());
  if (module == nullptr) return "cannot load: " + system_reason(GetLastError());
  library_ = module;
  base_ = reinterpret_cast<std::uintptr_t>(module);
  size_ = pe_.size_of_image();
  mapped().push_back(this);
  registered_ = true;
  for (const auto& import : pe_.imports()) {
    for (std::size_t i = 0; i < import.functions.size(); ++i) {
      const void* replacement = system_import_replacement(import.dll, import.functions[i]);
      if (replacement == nullptr) continue;
      auto* slot = reinterpret_cast<const void**>(base_ + import.address_table + 4 * i);
      if (!holds(reinterpret_cast<std::uintptr_t>(slot), 4)) return "import address table outside the image";
      DWORD old = 0;
      if (!VirtualProtect(slot, 4, PAGE_READWRITE, &old))
        return "its import of " + import.functions[i] + " cannot be taken over: " + system_reason(GetLastError());
      *slot = replacement;
      VirtualProtect(slot, 4, old, &old);
    }
  }
  return "";
}

// The system ran its TLS callbacks and entry point in LoadLibraryA.
std::string PeModule::attach() {
  attached_ = true;
  return "";
}
void PeModule::run_tls_callbacks(std::uint32_t) {}
void PeModule::detach() { attached_ = false; }

PeModule::~PeModule() {
  if (registered_) std::erase(mapped(), this);
  if (library_ != nullptr) FreeLibrary(static_cast<HMODULE>(library_));
}

bool PeModule::protect(std::uintptr_t, std::uint32_t, std::uint32_t, std::uint32_t*) { return false; }

#elif defined(BENCH_OWN_WINDOWS_LOADER)

namespace {
std::uint32_t section_protection(std::uint32_t characteristics) {
  const bool x = characteristics & platform::PeFile::kExecute, w = characteristics & platform::PeFile::kWrite;
  if (x) return w ? kExecuteReadWrite : kExecuteRead;
  return w ? kReadWrite : kReadOnly;
}

int posix_protection(std::uint32_t windows) {
  switch (windows) {
    case kNoAccess: return PROT_NONE;
    case kReadOnly: return PROT_READ;
    case kReadWrite:
    case kWriteCopy: return PROT_READ | PROT_WRITE;
    case kExecute: return PROT_EXEC;
    case kExecuteRead: return PROT_READ | PROT_EXEC;
    default: return PROT_READ | PROT_WRITE | PROT_EXEC;
  }
}

bool known_protection(std::uint32_t p) {
  switch (p) {
    case kNoAccess: case kReadOnly: case kReadWrite: case kWriteCopy:
    case kExecute: case kExecuteRead: case kExecuteReadWrite: case kExecuteWriteCopy: return true;
    default: return false;
  }
}

using EntryPoint = std::int32_t(__attribute__((stdcall))*)(std::uintptr_t, std::uint32_t, void*);
using TlsCallback = void(__attribute__((stdcall))*)(std::uintptr_t, std::uint32_t, void*);
}  // namespace

std::string PeModule::map() {
  size_ = (pe_.size_of_image() + kPage - 1) / kPage * kPage;
  void* hint = reinterpret_cast<void*>(static_cast<std::uintptr_t>(pe_.image_base()));
  void* at = mmap(hint, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (at == MAP_FAILED) return "no memory for an image of " + std::to_string(size_) + " bytes";
  memory_ = static_cast<std::uint8_t*>(at);
  base_ = reinterpret_cast<std::uintptr_t>(at);
  const std::span<std::uint8_t> image(memory_, size_);
  lay_out(pe_, image);
  if (std::string problem = relocate(pe_, image, static_cast<std::uint32_t>(base_)); !problem.empty()) return problem;
  if (std::string problem = bind_imports(pe_, image, resolve_import); !problem.empty()) return problem;

  // The headers read-only, each section as it asks, the rest not at all.
  page_protection_.assign(size_ / kPage, kNoAccess);
  std::fill_n(page_protection_.begin(), std::min<std::size_t>(page_protection_.size(), (pe_.size_of_headers() + kPage - 1) / kPage),
              kReadOnly);
  for (const auto& s : pe_.sections()) {
    if (s.extent() == 0) continue;
    const std::uint32_t first = s.virtual_address / kPage;
    const std::uint32_t last = (s.virtual_address + s.extent() - 1) / kPage;
    for (std::uint32_t page = first; page <= last && page < page_protection_.size(); ++page)
      page_protection_[page] = section_protection(s.characteristics);
  }
  for (std::size_t page = 0; page < page_protection_.size(); ++page)
    mprotect(memory_ + page * kPage, kPage, posix_protection(page_protection_[page]));
  mapped().push_back(this);
  registered_ = true;
  return "";
}

std::string PeModule::attach() {
  if (const auto& tls = pe_.tls()) {
    // The image's thread-local data: a copy of its template and zeros, in
    // a slot of the block whose number goes into the image's index word.
    const std::uint32_t delta = static_cast<std::uint32_t>(base_) - pe_.image_base();
    const std::uint32_t start = tls->start - pe_.image_base();  // rva
    const std::uint32_t length = tls->end - tls->start;
    tls_data_.assign(std::size_t{length} + tls->zero_fill + 1, 0);
    if (!holds(base_ + start, length)) return "TLS template outside the image";
    std::memcpy(tls_data_.data(), memory_ + start, length);
    tls_slot_ = take_tls_slot(tls_data_.data());
    if (tls_slot_ < 0) return "no thread-local data slot left for the module";
    const std::uintptr_t index = tls->index + delta;
    const std::uint32_t slot = static_cast<std::uint32_t>(tls_slot_);
    if (!holds(index, 4) || !(page_protection_[(index - base_) / kPage] & (kReadWrite | kExecuteReadWrite)))
      return "TLS index outside the image's data";
    std::memcpy(reinterpret_cast<void*>(index), &slot, 4);
    if (tls->callbacks != 0) {
      for (std::uintptr_t at = tls->callbacks + delta;; at += 4) {
        if (!holds(at, 4)) return "TLS callback list runs outside the image";
        std::uint32_t callback;
        std::memcpy(&callback, reinterpret_cast<const void*>(at), 4);
        if (callback == 0) break;
        if (tls_callbacks_.size() == kMostTlsCallbacks) return "TLS callback list without an end";
        if (!holds(callback) || !pe_.is_executable(static_cast<std::uint32_t>(callback - base_)))
          return "TLS callback outside the code";
        tls_callbacks_.push_back(callback);
      }
    }
  }
  // The first call into the module gives this thread its thread block
  // (call_module); a failure there is the start-up's.
  try {
    run_tls_callbacks(kProcessAttach);
    if (pe_.entry_point() != 0) {
      const auto entry = reinterpret_cast<EntryPoint>(base_ + pe_.entry_point());
      if (call_module(entry, base_, kProcessAttach, nullptr) == 0)
        return "its entry point refused to attach (DllMain returned FALSE)";
    }
  } catch (const RunError& e) {
    return std::string("its start-up failed: ") + e.what();
  }
  attached_ = true;
  return "";
}

void PeModule::run_tls_callbacks(std::uint32_t reason) {
  for (const std::uint32_t callback : tls_callbacks_)
    call_module(reinterpret_cast<TlsCallback>(static_cast<std::uintptr_t>(callback)), base_, reason, nullptr);
}

void PeModule::detach() {
  if (!attached_) return;
  attached_ = false;
  try {
    if (pe_.entry_point() != 0)
      call_module(reinterpret_cast<EntryPoint>(base_ + pe_.entry_point()), base_, kProcessDetach, nullptr);
    run_tls_callbacks(kProcessDetach);
  } catch (const RunError&) {
    // Unloading: a module failing on its way out changes nothing now.
  }
}

PeModule::~PeModule() {
  detach();
  give_back_tls_slot(tls_slot_);
  if (registered_) std::erase(mapped(), this);
  if (memory_ != nullptr) munmap(memory_, size_);
}

bool PeModule::protect(std::uintptr_t address, std::uint32_t length, std::uint32_t protection, std::uint32_t* old) {
  if (!known_protection(protection) || length == 0 || !holds(address, length)) return false;
  const std::size_t first = (address - base_) / kPage, last = (address - base_ + length - 1) / kPage;
  if (old) *old = page_protection_[first];
  for (std::size_t page = first; page <= last; ++page) {
    page_protection_[page] = protection;
    mprotect(memory_ + page * kPage, kPage, posix_protection(protection));
  }
  return true;
}

#else  // Builds that run no Windows code lay the image out in plain memory and stop there.

std::string PeModule::map() {
  size_ = pe_.size_of_image();
  std::vector<std::uint8_t> image(size_, 0);
  lay_out(pe_, image);
  // At another base than its own, so that the relocations are applied.
  const std::uint32_t base = pe_.image_base() == 0x10000000u ? 0x20000000u : 0x10000000u;
  if (std::string problem = relocate(pe_, image, base); !problem.empty()) return problem;
  if (std::string problem = bind_imports(pe_, image, resolve_import); !problem.empty()) return problem;
  return "this build runs no Windows module: run the 32-bit bench (build/i386/bench/gaugebench, under "
         "qemu-i386-static) on it";
}

std::string PeModule::attach() { return ""; }
void PeModule::run_tls_callbacks(std::uint32_t) {}
void PeModule::detach() {}
PeModule::~PeModule() = default;
bool PeModule::protect(std::uintptr_t, std::uint32_t, std::uint32_t, std::uint32_t*) { return false; }

#endif

std::uint32_t PeModule::protection_at(std::uintptr_t address) const {
  if (!holds(address) || page_protection_.empty()) return 0;
  return page_protection_[(address - base_) / kPage];
}

std::uint32_t PeModule::run_length(std::uintptr_t address) const {
  if (!holds(address) || page_protection_.empty()) return 0;
  std::size_t page = (address - base_) / kPage;
  const std::uint32_t protection = page_protection_[page];
  std::uint32_t length = 0;
  for (; page < page_protection_.size() && page_protection_[page] == protection; ++page) length += kPage;
  return length;
}

void* PeModule::export_address(std::string_view name) const {
  const auto rva = export_rva(pe_, name);
  if (!rva || !holds(base_ + *rva)) return nullptr;
  return reinterpret_cast<void*>(base_ + *rva);
}

std::vector<ModuleImage::Range> PeModule::ranges() const {
  std::vector<ModuleImage::Range> out;
  for (const auto& s : pe_.sections()) {
    if (s.extent() != 0) out.push_back({base_ + s.virtual_address, base_ + s.virtual_address + s.extent()});
  }
  return out;
}

namespace {
std::string type_name(std::uint32_t type) {
  return type == platform::kResourceWave ? "WAVE" : std::to_string(type);
}
}  // namespace

std::span<const std::uint8_t> PeModule::resource(std::uint32_t type, std::uint32_t id) const {
  const auto found = pe_.find_resource(type_name(type), id);
  if (!found || !holds(base_ + found->rva, found->size) || found->size == 0) return {};
  return {reinterpret_cast<const std::uint8_t*>(base_ + found->rva), found->size};
}

std::optional<platform::ResourcePack> PeModule::resource_pack(std::string* error) const {
  std::vector<platform::PackEntry> entries;
  std::vector<std::vector<std::uint8_t>> data;
  for (const std::uint32_t type : {platform::kResourceBitmap, platform::kResourceWave}) {
    const auto of_type = pe_.resources().find(type_name(type));
    if (of_type == pe_.resources().end()) continue;
    for (const auto& [id, r] : of_type->second) {
      const auto bytes = pe_.resource_bytes(r);
      if (bytes.size() != r.size) {
        *error = "damaged resources: " + type_name(type) + " resource " + std::to_string(id) + " lies outside the file";
        return std::nullopt;
      }
      entries.push_back({type, id, 0, 0});
      data.emplace_back(bytes.begin(), bytes.end());
    }
  }
  auto pack = platform::ResourcePack::parse(platform::build_pack(entries, data), error);
  if (!pack) return std::nullopt;
  if (std::string problem = platform::check_pack(*pack); !problem.empty()) {
    *error = "damaged resources: " + problem;
    return std::nullopt;
  }
  return pack;
}

}  // namespace bench
