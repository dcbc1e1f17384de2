// Loading a gauge module the way the simulator does: open the file, find the
// exported Linkage and ImportTable, write the service table into
// ImportTable, call the module init routine and read the gauge headers up
// to the null.  Nothing of the module is linked into the bench; every call
// into it goes through the pointers those two records hold.
//
// A module file is told by its first bytes: an ELF shared object (a Linux
// build) is opened with dlopen and carries its resources in its
// .gauge_res section; a PE32 DLL (the Windows build, the shipped .gau) is
// mapped and attached by the bench itself (bench/host/pe_module.h) and
// carries them in its resource directory.  On Windows (gaugebench.exe)
// every module file is taken for a DLL.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/host/module_image.h"
#include "bench/host/pe_module.h"
#include "framework/linkage.h"
#include "platform/resource_pack.h"

namespace bench {

class LoadedModule {
 public:
  // Loads the module at `path`, or explains in `error` why it is not a
  // gauge module (unloadable file, missing exports, malformed records).
  static std::unique_ptr<LoadedModule> load(const std::string& path, gauge::ServiceTable* services,
                                            std::string* error);
  ~LoadedModule();
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  const std::vector<gauge::GaugeHeader*>& gauges() const { return gauges_; }
  const gauge::ModuleLinkage<0>* linkage() const { return linkage_; }
  // The gauge of that name, matched exactly or else in any case.
  gauge::GaugeHeader* find_gauge(std::string_view gauge_name) const;

  // The module's bitmaps and sounds, and the handle passed at install (a
  // DLL's module handle).
  const platform::ResourcePack& resources() const { return resources_; }
  std::uintptr_t resource_handle() const {
    return windows_ ? windows_->handle() : reinterpret_cast<std::uintptr_t>(handle_);
  }
  // A resource as the module's platform calls find it: for a DLL in its
  // mapped image, as Windows hands it out.
  std::span<const std::uint8_t> find_resource(std::uint32_t type, std::uint32_t id) const;
  // Whether it is a Windows DLL the bench runs itself.
  bool is_windows() const { return windows_ != nullptr; }

  // Width and height of a bitmap resource, if the module holds it with a
  // sane size.
  std::optional<std::pair<int, int>> bitmap_size(std::int32_t id) const;

 private:
  LoadedModule() = default;
  std::string open_linux();
  std::string open_windows();

  std::string name_;
  std::string path_;
  void* handle_ = nullptr;
  std::unique_ptr<PeModule> windows_;
  bool initialised_ = false;
  gauge::ImportTableRecord* import_table_ = nullptr;
  gauge::ModuleLinkage<0>* linkage_ = nullptr;
  std::vector<gauge::GaugeHeader*> gauges_;
  platform::ResourcePack resources_;
};

// Checks the records a gauge header leads to (its name, element tree and
// mouse rectangle list, and with the module's resources, that every bitmap
// an element draws is there with a sane size), reading only inside `image`,
// so that a malformed declaration is reported instead of crashing the
// bench.  Returns "" when they are sound.
std::string check_gauge_records(const ModuleImage& image, const gauge::GaugeHeader* gauge,
                                const platform::ResourcePack* resources = nullptr);

// Width and height of a bitmap resource, if the pack holds it as
// platform::read_bitmap_info takes it.
std::optional<std::pair<int, int>> bitmap_size_in(const platform::ResourcePack& resources, std::int64_t id);

}  // namespace bench
