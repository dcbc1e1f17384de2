// A Windows gauge module (a PE32 DLL, the .gau file as the simulator loads
// it) mapped and run by the bench itself, as the Windows loader would:
//
//   1. the file is read and checked (platform/pe_file.h), then the checks of
//      a loadable gauge DLL (bench/host/pe_image.h);
//   2. memory of the image's size is taken at its preferred base where that
//      is free, anywhere else otherwise, the headers and sections copied in
//      and the base relocations applied when it moved;
//   3. every import is bound by DLL and function name to the bench's own
//      implementation (bench/host/dll_imports.h); an import off the allowed
//      list, one by ordinal, or a function the bench lacks refuses the file;
//   4. sections get their protections; the thread block Windows code finds
//      through FS is set up, the image's thread-local data given its slot;
//   5. its TLS callbacks and then its entry point run with
//      DLL_PROCESS_ATTACH; FALSE refuses the module.  Unloading runs them
//      with DLL_PROCESS_DETACH and gives the memory back.
//
// Then the bench finds Linkage and ImportTable among its exports and hosts
// it like any module.  Only the 32-bit build runs Windows code; the 64-bit
// build does steps 1 to 3 and then refuses the file saying so, so that a
// damaged DLL gets the same message in every build.
//
// On Windows (gaugebench.exe) the file is read and checked as in step 1,
// then steps 2 to 5 are the system's: LoadLibraryA maps, relocates, binds
// and attaches it, and FreeLibrary detaches it.  The bench then points the
// imports it takes over at its own routines (bench/host/system_dlls.h).  A
// file the system refuses is reported with the system's reason.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bench/host/module_image.h"
#include "platform/pe_file.h"
#include "platform/resource_pack.h"

namespace bench {

class PeModule {
 public:
  // Whether the file's first bytes are a DOS header (a PE image may follow).
  static bool looks_like(std::span<const std::uint8_t> first_bytes);
  // Maps, binds and attaches the DLL, or nullptr and the reason (without
  // the path: the caller names the file).
  static std::unique_ptr<PeModule> load(const std::string& path, std::string* error);
  ~PeModule();
  PeModule(const PeModule&) = delete;
  PeModule& operator=(const PeModule&) = delete;

  const std::string& path() const { return path_; }
  // The module handle Windows gives the DLL: its base address.
  std::uintptr_t handle() const { return base_; }
  std::uint32_t size() const { return size_; }
  bool holds(std::uintptr_t address, std::uint64_t length = 1) const {
    return address >= base_ && address - base_ <= size_ && size_ - (address - base_) >= length;
  }
  // An export's address in the mapped image, or null.
  void* export_address(std::string_view name) const;
  // The image's sections as the record checks read them.
  std::vector<ModuleImage::Range> ranges() const;

  // A resource in the image's own resource directory (type 2 for bitmaps,
  // platform::kWaveType for sounds); empty when it holds none.
  std::span<const std::uint8_t> resource(std::uint32_t type, std::uint32_t id) const;
  // The bitmaps and sounds as a resource pack, for the bench's pictures;
  // nullopt and the problem when they are not consistent.
  std::optional<platform::ResourcePack> resource_pack(std::string* error) const;

  // The page protections (Windows PAGE_* values) of the image: what
  // VirtualProtect changes and VirtualQuery reports.
  std::uint32_t protection_at(std::uintptr_t address) const;
  // Changes [address, address + length) to `protection`; false outside the
  // image or for an unknown protection.  `old` gets the first page's.
  bool protect(std::uintptr_t address, std::uint32_t length, std::uint32_t protection, std::uint32_t* old);
  // The run of pages from the one holding `address` with its protection.
  std::uint32_t run_length(std::uintptr_t address) const;

  // The mapped module holding an address, or with that handle; null if none.
  static PeModule* at(std::uintptr_t address);
  static PeModule* with_handle(std::uintptr_t handle);

 private:
  PeModule(std::string path, platform::PeFile pe) : path_(std::move(path)), pe_(std::move(pe)) {}
  std::string map();
  std::string attach();
  void detach();
  void run_tls_callbacks(std::uint32_t reason);

  std::string path_;
  platform::PeFile pe_;
  std::uintptr_t base_ = 0;
  std::uint32_t size_ = 0;
  // What a build that runs Windows code keeps of the module it runs (the
  // others only lay the image out).
  [[maybe_unused]] std::uint8_t* memory_ = nullptr;
  std::vector<std::uint32_t> page_protection_;  // Windows PAGE_* a page
  std::vector<std::uint32_t> tls_callbacks_;    // addresses, relocated
  [[maybe_unused]] int tls_slot_ = -1;
  std::vector<std::uint8_t> tls_data_;
  [[maybe_unused]] bool registered_ = false;
  [[maybe_unused]] bool attached_ = false;
  [[maybe_unused]] void* library_ = nullptr;  // on Windows, the system's module handle
};

}  // namespace bench
