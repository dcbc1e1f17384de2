/*
 * Loads a gauge module in steps that go from reading to running: its resources are read first,
 * then the library is opened, its two exported records are checked, the service table is written
 * in, init runs, and each gauge's records are checked. A failed step returns null with a message,
 * and the destructor undoes the steps already taken. The gauge headers lie inside the library, so
 * they are valid only as long as the LoadedModule lives.
 */
#include "bench/module.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>

#include "framework/record_check.h"

namespace bench {

namespace {

constexpr std::size_t kMaxGauges = 1024;

}  // namespace

// Returns an empty string when no problem is found. Only the first missing bitmap is kept, and a
// problem in the tree itself is reported ahead of it; the mouse list is checked only if both
// passed. Without resources the bitmaps go unchecked.
std::string check_gauge_records(const gauge::GaugeHeader* g, const platform::ResourcePack* resources) {
  if (g->name == nullptr) return "gauge header without a name";
  const gauge::InProcessMemory memory;
  const std::uint64_t root = g->root == nullptr ? 0 : memory.address_of(*g->root);
  std::string missing;
  std::string problem = gauge::check_element_tree(memory, root, [&](std::uint64_t element, std::uint32_t kind) {
    if (resources == nullptr || !missing.empty()) return;
    for (std::int64_t id : gauge::drawn_bitmaps(memory, element, kind)) {
      if (!bitmap_size_in(*resources, id))
        missing = "an element draws bitmap " + std::to_string(id) + ", which the module does not hold with a sane size";
    }
  });
  if (problem.empty()) problem = missing;
  if (problem.empty() && g->mouse_rects != nullptr)
    problem = gauge::check_mouse_list(memory, memory.address_of(g->mouse_rects));
  return problem.empty() ? problem : std::string(g->name) + ": " + problem;
}

std::unique_ptr<LoadedModule> LoadedModule::load(const std::string& path, gauge::ServiceTable* services,
                                                 std::string* error) {
  const auto fail = [&](const std::string& message) -> std::unique_ptr<LoadedModule> {
    if (error) *error = path + ": " + message;
    return nullptr;
  };
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return fail("no such module file");

  std::string resource_error;
  auto resources = platform::read_module_resources(path, &resource_error);
  if (!resources) {
    // The reader names the file; say the rest once.
    std::string why = resource_error;
    // fail() puts the path in front again, so the reader's copy of it and the ": " are cut.
    if (why.starts_with(path + ": ")) why.erase(0, path.size() + 2);
    return fail(why.starts_with("damaged resources") ? why : "not a gauge module (" + why + ")");
  }

  std::unique_ptr<LoadedModule> m(new LoadedModule);
  m->path_ = path;
  m->name_ = std::filesystem::path(path).stem().string();
  m->resources_ = std::move(*resources);
  // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a run; RTLD_LOCAL keeps
  // one module's symbols from resolving another's references.
  m->handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (m->handle_ == nullptr) {
    const char* why = dlerror();
    return fail(std::string("cannot load: ") + (why ? why : "unknown reason"));
  }
  m->import_table_ = static_cast<gauge::ImportTableRecord*>(dlsym(m->handle_, "ImportTable"));
  m->linkage_ = static_cast<gauge::ModuleLinkage<0>*>(dlsym(m->handle_, "Linkage"));
  if (m->import_table_ == nullptr || m->linkage_ == nullptr)
    return fail("not a gauge module (it does not export Linkage and ImportTable)");
  if (m->import_table_->entries[0].id != gauge::kImportServiceTableId)
    return fail("ImportTable does not start with the service table entry");
  if (m->linkage_->module_id != gauge::kModuleId) return fail("Linkage does not start with the module identifier");

  // Written before init, which may already call services.
  m->import_table_->entries[0].table = services;
  if (m->linkage_->init != nullptr) m->linkage_->init();
  m->initialised_ = true;

  for (std::size_t i = 0; m->linkage_->gauges[i] != nullptr; ++i) {
    // Index 1024 may hold only the closing null: 1024 gauges load, one more fails.
    if (i == kMaxGauges) return fail("gauge list without an end");
    gauge::GaugeHeader* g = m->linkage_->gauges[i];
    if (g->version != gauge::kGaugeVersion)
      return fail("gauge " + std::to_string(i) + " has header version " + std::to_string(g->version));
    const std::string problem = check_gauge_records(g, &m->resources_);
    if (!problem.empty()) return fail(problem);
    m->gauges_.push_back(g);
  }
  return m;
}

// Undoes load() backwards: deinit still has the service table and runs only if the init step was
// passed; the library is closed last because both records lie in it.
LoadedModule::~LoadedModule() {
  if (initialised_ && linkage_->deinit != nullptr) linkage_->deinit();
  if (import_table_ != nullptr) import_table_->entries[0].table = nullptr;
  if (handle_ != nullptr) dlclose(handle_);
}

gauge::GaugeHeader* LoadedModule::find_gauge(std::string_view gauge_name) const {
  for (gauge::GaugeHeader* g : gauges_) {
    if (gauge_name == g->name) return g;
  }
  return nullptr;
}

std::optional<std::pair<int, int>> bitmap_size_in(const platform::ResourcePack& resources, std::int64_t id) {
  // Without this test the cast would wrap: 4294967301 would look up bitmap 5.
  if (id < 0 || id > UINT32_MAX) return std::nullopt;
  const auto info = platform::read_bitmap_info(resources.find(platform::kResourceBitmap, static_cast<std::uint32_t>(id)), nullptr);
  if (!info) return std::nullopt;
  return std::make_pair(info->width, info->height);
}

std::optional<std::pair<int, int>> LoadedModule::bitmap_size(std::int32_t id) const {
  return bitmap_size_in(resources_, id);
}

}  // namespace bench
