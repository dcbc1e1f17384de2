#include "bench/host/modules.h"

#include <algorithm>
#include <filesystem>

#include "bench/base/run_error.h"
#include "bench/base/text.h"

namespace bench {


Modules::~Modules() { clear(); }

void Modules::clear() {
  pristine_.clear();
  modules_.clear();
}

LoadedModule& Modules::load(const std::string& name) {
  if (auto found = modules_.find(name); found != modules_.end()) return *found->second;
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
    throw RunError("bad module name " + quote_word(name));
  const std::string path = (std::filesystem::path(gauges_dir_) / (name + ".gau")).string();
  std::string error;
  auto loaded = LoadedModule::load(path, services_, &error);
  if (!loaded) throw RunError(error);
  for (gauge::GaugeHeader* g : loaded->gauges()) pristine_[g] = std::make_unique<RecordCopy>(*g);
  LoadedModule& m = *loaded;
  modules_[name] = std::move(loaded);
  return m;
}

const gauge::GaugeHeader& Modules::pristine(const gauge::GaugeHeader* declared) const {
  return *pristine_.at(declared)->header();
}

std::span<const std::uint8_t> Modules::find_resource(platform::Handle handle, std::uint32_t type,
                                                     std::uint32_t id) const {
  for (const auto& [name, m] : modules_) {
    if (m->resource_handle() == handle) return m->find_resource(type, id);
  }
  return {};
}

}  // namespace bench
