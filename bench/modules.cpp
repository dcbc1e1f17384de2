/*
 * Loads each module once by name and keeps it, together with a copy of each gauge's records taken
 * right after loading, before a caller can change them. Lookups by resource handle or by sample
 * bytes search the loaded modules.
 */
#include "bench/modules.h"

#include <algorithm>
#include <filesystem>

#include "bench/run_error.h"
#include <cstring>

#include "platform/little_endian.h"

namespace bench {

namespace {  // TEMP until the shared RIFF walker lands
std::span<const std::uint8_t> wave_data(std::span<const std::uint8_t> wave) {
  if (wave.size() < 12 || std::memcmp(wave.data(), "RIFF", 4) != 0 || std::memcmp(wave.data() + 8, "WAVE", 4) != 0)
    return {};
  // A chunk is an 8-byte head, the data and a pad byte after an odd size: one of 5 bytes at 12
  // puts the next at 26. The loop condition keeps the subtraction in the size test from wrapping.
  for (std::size_t at = 12; at + 8 <= wave.size();) {
    const std::uint32_t size = platform::read_le32(wave, at + 4);
    if (size > wave.size() - at - 8) return {};
    if (std::memcmp(wave.data() + at, "data", 4) == 0) return wave.subspan(at + 8, size);
    at += 8 + std::size_t{size} + (size & 1);
  }
  return {};
}
}  // namespace

Modules::~Modules() { clear(); }

// The copies are keyed by header addresses inside the modules, so they go first.
void Modules::clear() {
  pristine_.clear();
  modules_.clear();
}

LoadedModule& Modules::load(const std::string& name) {
  if (auto found = modules_.find(name); found != modules_.end()) return *found->second;
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
    throw RunError("bad module name \"" + name + "\"");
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
  // at() throws std::out_of_range for a header that no loaded module declared.
  return *pristine_.at(declared)->header();
}

std::span<const std::uint8_t> Modules::find_resource(platform::Handle handle, std::uint32_t type,
                                                     std::uint32_t id) const {
  for (const auto& [name, m] : modules_) {
    if (m->resource_handle() == handle) return m->resources().find(type, id);
  }
  return {};
}

// Compares contents, not addresses, so it also finds copied samples; sizes are tested first
// because std::equal reads as many samples as there are data bytes.
std::int64_t Modules::wave_resource_of(std::span<const std::uint8_t> samples) const {
  for (const auto& [name, m] : modules_) {
    for (const platform::PackEntry& e : m->resources().entries()) {
      if (e.type != platform::kResourceWave) continue;
      const auto data = wave_data(m->resources().find(e.type, e.id));
      if (data.size() == samples.size() && std::equal(data.begin(), data.end(), samples.begin())) return e.id;
    }
  }
  return -1;
}

}  // namespace bench
