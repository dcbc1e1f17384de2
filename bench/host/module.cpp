/*
 * Opens a module file, hands it the host's service table and checks its gauge records, giving a
 * LoadedModule or a null pointer with a reason. load picks one of two openers, which fill the
 * resources and the two exported records; it then runs the module's init and walks the gauge list
 * through a ModuleImage. Openers and record checks report by string, empty for success, and load
 * puts the path in front. The gauge pointers lead into the module's own memory, so they last only
 * as long as the LoadedModule.
 */
#include "bench/host/module.h"

#if !defined(_WIN32)
#include <dlfcn.h>
#endif

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "bench/base/file_names.h"
#include "bench/host/module_code.h"
#include "bench/host/module_image.h"
#include "framework/record_check.h"

namespace bench {

namespace {

// Entries 0 to 1023 are read and the ending null must be among them, so a module can list at most
// 1023 gauges.
constexpr std::size_t kMaxGauges = 1024;

}  // namespace

std::string check_gauge_records(const ModuleImage& image, const gauge::GaugeHeader* g,
                                const platform::ResourcePack* resources) {
  // Reads a pointer member through the image instead of dereferencing `g`; nullopt means the
  // member itself lies outside the module.
  const auto field = [&](const auto& f) { return image.pointer(image.address_of(&f)); };
  const auto name_at = field(g->name);
  const auto name = name_at ? image.string_at(*name_at) : std::nullopt;
  if (!name) return "gauge header without a readable name";
  const auto root_at = field(g->root);
  if (!root_at) return *name + ": gauge header outside the module";
  // The header's root is the address of a variable that holds the tree's address, hence a second
  // read. A null there counts as a root of 0 and nothing is read.
  const auto root = *root_at == 0 ? std::optional<std::uint64_t>(0) : image.pointer(*root_at);
  if (!root) return *name + ": root pointer outside the module";
  // Kept apart from `problem` so that a fault in the tree's structure is reported ahead of a
  // missing bitmap. Only the first missing bitmap is kept; the visitor returns at once for the
  // elements after it.
  std::string missing;
  std::string problem = gauge::check_element_tree(image, *root, [&](std::uint64_t element, std::uint32_t kind) {
    if (resources == nullptr || !missing.empty()) return;
    for (std::int64_t id : gauge::drawn_bitmaps(image, element, kind)) {
      if (!bitmap_size_in(*resources, id))
        missing = "an element draws bitmap " + std::to_string(id) + ", which the module does not hold with a sane size";
    }
  });
  if (problem.empty()) problem = missing;
  const auto mouse_rects = field(g->mouse_rects);
  if (problem.empty() && !mouse_rects) problem = "gauge header outside the module";
  if (problem.empty() && *mouse_rects != 0) problem = gauge::check_mouse_list(image, *mouse_rects);
  return problem.empty() ? problem : *name + ": " + problem;
}

namespace {

#if !defined(_WIN32)
// The first bytes of a file, at most four.
std::vector<std::uint8_t> first_bytes(const std::string& path) {
  std::vector<std::uint8_t> bytes(4);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return {};
  // Shrinks to what was read: a two-byte file gives two bytes, which looks_like_elf turns down by
  // size before it indexes them.
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);
  return bytes;
}

// Whether a file's first bytes are an ELF file's magic number.
bool looks_like_elf(const std::vector<std::uint8_t>& first) {
  return first.size() >= 4 && first[0] == 0x7F && first[1] == 'E' && first[2] == 'L' && first[3] == 'F';
}

#endif

}  // namespace

#if !defined(_WIN32)
// A Linux build: its resources from the file, then dlopen.
std::string LoadedModule::open_linux() {
  std::string resource_error;
  auto resources = platform::read_module_resources(path_, &resource_error);
  if (!resources) {
    // The reader names the file; say the rest once.
    std::string why = resource_error;
    // load puts the path in front of every failure, so "x.gau: no section" is cut to "no section"
    // here; the 2 covers the colon and the space.
    if (why.starts_with(path_ + ": ")) why.erase(0, path_.size() + 2);
    return why.starts_with("damaged resources") ? why : "not a gauge module (" + why + ")";
  }
  resources_ = std::move(*resources);
  // RTLD_NOW makes an unresolved symbol fail here, with a message, and not at some later call.
  // RTLD_LOCAL keeps this module's Linkage and ImportTable from serving symbol lookups of modules
  // loaded afterwards.
  handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* why = dlerror();
    return std::string("cannot load: ") + (why ? why : "unknown reason");
  }
  import_table_ = static_cast<gauge::ImportTableRecord*>(dlsym(handle_, "ImportTable"));
  linkage_ = static_cast<gauge::ModuleLinkage<0>*>(dlsym(handle_, "Linkage"));
  if (import_table_ == nullptr || linkage_ == nullptr)
    return "not a gauge module (it does not export Linkage and ImportTable)";
  return "";
}
#endif

// A Windows DLL: mapped, bound and attached by the bench.
std::string LoadedModule::open_windows() {
  std::string problem;
  windows_ = PeModule::load(path_, &problem);
  if (!windows_) return problem;
  auto resources = windows_->resource_pack(&problem);
  if (!resources) return problem;
  resources_ = std::move(*resources);
  import_table_ = static_cast<gauge::ImportTableRecord*>(windows_->export_address("ImportTable"));
  linkage_ = static_cast<gauge::ModuleLinkage<0>*>(windows_->export_address("Linkage"));
  if (import_table_ == nullptr || linkage_ == nullptr)
    return "not a gauge module (it does not export Linkage and ImportTable)";
  return "";
}

// Once the object exists, a failing return drops it, and its destructor undoes whatever was done
// so far, deinit included if init has run.
std::unique_ptr<LoadedModule> LoadedModule::load(const std::string& path, gauge::ServiceTable* services,
                                                 std::string* error) {
  const auto fail = [&](const std::string& message) -> std::unique_ptr<LoadedModule> {
    if (error) *error = path + ": " + message;
    return nullptr;
  };
  std::error_code ec;
  // With an error code passed, a missing path comes back as a status and does not throw, so the
  // checks below can word the message.
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (std::filesystem::is_directory(status)) return fail("a folder, not a module file");
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    return fail("not a regular file (a device, a pipe or a socket), so no module file");
  if (!std::filesystem::is_regular_file(status)) return fail("no such module file");

  // Plain new, because the constructor is private and std::make_unique could not reach it.
  std::unique_ptr<LoadedModule> m(new LoadedModule);
  m->path_ = path;
  m->name_ = std::filesystem::path(path).stem().string();
#if defined(_WIN32)
  // Windows loads only DLLs: whatever the file is, the PE reader and the
  // system say what they make of it.
  const bool windows = true;
  if (const std::string problem = m->open_windows(); !problem.empty()) return fail(problem);
#else
  const std::vector<std::uint8_t> first = first_bytes(path);
  const bool windows = PeModule::looks_like(first);
  if (!windows && !looks_like_elf(first))
    return fail("not a gauge module: neither an ELF nor a PE file");
  if (const std::string problem = windows ? m->open_windows() : m->open_linux(); !problem.empty())
    return fail(problem);
#endif
  // Every record is read inside the module's image until it is known to be
  // sound: the exports first, then the gauge list and what it leads to.
  const ModuleImage image = windows ? ModuleImage(m->windows_->ranges()) : ModuleImage::of_module_holding(m->linkage_);
  // For a Linux build the image is the object that holds Linkage, so ImportTable must lie in that
  // same object; dlsym also searches a module's dependencies and could have found it there.
  if (!image.holds(ModuleImage::address_of(m->import_table_), sizeof(gauge::ImportTableRecord)) ||
      !image.holds(ModuleImage::address_of(m->linkage_), sizeof(gauge::ModuleLinkage<0>)))
    return fail("Linkage or ImportTable lies outside the module");
  if (m->import_table_->entries[0].id != gauge::kImportServiceTableId)
    return fail("ImportTable does not start with the service table entry");
  if (m->linkage_->module_id != gauge::kModuleId) return fail("Linkage does not start with the module identifier");

  // Set before init runs, so that init can already call host services. Only the pointer is stored:
  // the caller's table must outlive the module.
  m->import_table_->entries[0].table = services;
  if (m->linkage_->init != nullptr) call_module(m->linkage_->init);
  // Reached only when init returned or there is none. If init throws, the exception leaves load
  // and the destructor skips deinit.
  m->initialised_ = true;

  // Walked after init, so the list and headers are checked as init left them.
  for (std::size_t i = 0;; ++i) {
    if (i == kMaxGauges) return fail("gauge list without an end");
    const auto header = image.pointer(image.address_of(&m->linkage_->gauges[i]));
    if (!header) return fail("gauge list runs outside the module");
    if (*header == 0) break;
    // Where the header lies is checked as a number first: a pointer to
    // where no header can be is never made.
    if (!image.holds(*header, sizeof(gauge::GaugeHeader)))
      return fail("gauge " + std::to_string(i) + " lies outside the module");
    // Using a misaligned GaugeHeader pointer is undefined behaviour. With an alignment of 4, an
    // address ending in 0x2 leaves 2 and is refused.
    if (*header % alignof(gauge::GaugeHeader) != 0)
      return fail("gauge " + std::to_string(i) + " lies at an address no compiler puts its header at");
    auto* g = reinterpret_cast<gauge::GaugeHeader*>(static_cast<std::uintptr_t>(*header));
    const auto version = image.word(image.address_of(&g->version));
    if (!version) return fail("gauge " + std::to_string(i) + " lies outside the module");
    if (*version != gauge::kGaugeVersion)
      return fail("gauge " + std::to_string(i) + " has header version " + std::to_string(*version));
    const std::string problem = check_gauge_records(image, g, &m->resources_);
    if (!problem.empty()) return fail(problem);
    // Only headers that passed every check get in, which is why find_gauge can read their names
    // directly.
    m->gauges_.push_back(g);
  }
  return m;
}

LoadedModule::~LoadedModule() {
  // initialised_ also implies a linkage_ that is not null, since load sets it only after an opener
  // succeeded.
  if (initialised_ && linkage_->deinit != nullptr) {
    try {
      call_module(linkage_->deinit);
    } catch (const std::exception&) {
      // Unloading: a module failing on its way out changes nothing now.
    }
  }
  // Cleared after deinit, which may still call services, and before the unload, because the record
  // lies in the module's own memory.
  if (import_table_ != nullptr) import_table_->entries[0].table = nullptr;
#if !defined(_WIN32)
  if (handle_ != nullptr) dlclose(handle_);
#endif
  windows_.reset();
}

std::span<const std::uint8_t> LoadedModule::find_resource(std::uint32_t type, std::uint32_t id) const {
  return windows_ ? windows_->resource(type, id) : resources_.find(type, id);
}

// An exact match anywhere in the list beats an earlier one that differs in case: with "Alt" then
// "ALT" listed, "ALT" finds the second and "alt" the first.
gauge::GaugeHeader* LoadedModule::find_gauge(std::string_view gauge_name) const {
  for (gauge::GaugeHeader* g : gauges_) {
    if (gauge_name == g->name) return g;
  }
  // As the simulator finds them: in any case.
  for (gauge::GaugeHeader* g : gauges_) {
    if (same_name(gauge_name, g->name)) return g;
  }
  return nullptr;
}

std::optional<std::pair<int, int>> bitmap_size_in(const platform::ResourcePack& resources, std::int64_t id) {
  // Tested before the cast to 32 bits, which would turn -1 into 4294967295 and 4294967296 into 0,
  // and so look up another bitmap.
  if (id < 0 || id > UINT32_MAX) return std::nullopt;
  const auto info = platform::read_bitmap_info(resources.find(platform::kResourceBitmap, static_cast<std::uint32_t>(id)), nullptr);
  if (!info) return std::nullopt;
  return std::make_pair(info->width, info->height);
}

std::optional<std::pair<int, int>> LoadedModule::bitmap_size(std::int32_t id) const {
  return bitmap_size_in(resources_, id);
}

}  // namespace bench
