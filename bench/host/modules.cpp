#include "bench/host/modules.h"

#include <algorithm>
#include <filesystem>

#include "bench/base/file_names.h"
#include "bench/base/run_error.h"
#include "bench/base/text.h"

namespace bench {


Modules::~Modules() { clear(); }

void Modules::clear() {
  pristine_.clear();
  names_.clear();
  failures_.clear();
  modules_.clear();
}

LoadedModule& Modules::load(const std::string& name) {
  if (auto found = names_.find(name); found != names_.end()) return *found->second;
  if (auto failed = failures_.find(name); failed != failures_.end()) throw PlaceError(failed->second);
  try {
    return open(name);
  } catch (const PlaceError& e) {
    failures_[name] = e.what();
    throw;
  }
}

LoadedModule& Modules::open(const std::string& name) {
  const std::string_view ext = ".gau";
  const bool with_ext = name.size() > ext.size() && same_name(std::string_view(name).substr(name.size() - ext.size()), ext);
  std::optional<std::filesystem::path> file = find_in_folder(gauges_dir_, name + ".gau");
  if (!file && with_ext) file = find_in_folder(gauges_dir_, name);
  if (!file) {
    if (leads_outside(name)) throw PlaceError("bad module name " + quote_word(name) + ": modules are named inside the gauges folder");
    // Something of that name that is no file: say what it is.
    for (const std::string& candidate : {name + ".gau", with_ext ? name : std::string()}) {
      if (candidate.empty()) continue;
      std::error_code ec;
      const std::filesystem::file_status status = std::filesystem::status(std::filesystem::path(gauges_dir_) / candidate, ec);
      if (std::filesystem::is_directory(status))
        throw PlaceError("module " + quote_word(candidate) + " in the gauges folder " + gauges_dir_ + " is a folder, not a module file");
      if (std::filesystem::exists(status))
        throw PlaceError("module " + quote_word(candidate) + " in the gauges folder " + gauges_dir_ +
                         " is not a regular file (a device, a pipe or a socket), so no module file");
    }
    throw PlaceError("no such module file " + quote_word(name + ".gau") + " in the gauges folder " + gauges_dir_);
  }
  const std::string key = file->lexically_relative(gauges_dir_).replace_extension().generic_string();
  if (auto found = modules_.find(key); found != modules_.end()) return *(names_[name] = found->second.get());
  std::string error;
  auto loaded = LoadedModule::load(file->string(), services_, &error);
  if (!loaded) throw PlaceError(error);
  for (gauge::GaugeHeader* g : loaded->gauges()) pristine_[g] = std::make_unique<RecordCopy>(*g);
  LoadedModule& m = *loaded;
  modules_[key] = std::move(loaded);
  names_[name] = &m;
  return m;
}

std::string Modules::name_of(const LoadedModule& module) const {
  for (const auto& [key, m] : modules_) {
    if (m.get() == &module) return key;
  }
  return module.name();
}

const gauge::GaugeHeader& Modules::pristine(const gauge::GaugeHeader* declared) const {
  // at() throws std::out_of_range for a header that did not come from load().
  return *pristine_.at(declared)->header();
}

std::span<const std::uint8_t> Modules::find_resource(platform::Handle handle, std::uint32_t type,
                                                     std::uint32_t id) const {
  for (const auto& [name, m] : modules_) {
    if (m->resource_handle() == handle) return m->find_resource(type, id);
  }
  return {};
}

std::int64_t Modules::wave_resource_holding(std::span<const std::uint8_t> samples) const {
  if (samples.empty()) return -1;
  for (const auto& [name, m] : modules_) {
    for (const platform::PackEntry& e : m->resources().entries()) {
      if (e.type != platform::kResourceWave) continue;
      const std::span<const std::uint8_t> wave = m->resources().find(e.type, e.id);
      if (std::search(wave.begin(), wave.end(), samples.begin(), samples.end()) != wave.end()) return e.id;
    }
  }
  return -1;
}

}  // namespace bench
