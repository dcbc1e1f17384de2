// The module files the bench has loaded, each once, by name from the gauges
// folder as the simulator finds them: "Name" or "Name.gau", in a subfolder
// too ("Sub\\Name", "Sub/Name"), in any case; and what they hold: gauge declarations (with a snapshot of each
// as the module declared it, for placements that need a private copy),
// bitmaps and WAVE sounds found by the handle the module was given.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "bench/host/module.h"
#include "bench/host/placement.h"
#include "platform/platform.h"

namespace bench {

class Modules {
 public:
  Modules(std::string gauges_dir, gauge::ServiceTable* services)
      : gauges_dir_(std::move(gauges_dir)), services_(services) {}
  ~Modules();
  Modules(const Modules&) = delete;
  Modules& operator=(const Modules&) = delete;

  // The module of that name, loaded on first use; PlaceError when there is
  // no such file or it is no module the bench can run.
  LoadedModule& load(const std::string& name);
  // The name a loaded module goes by: its file's path in the gauges folder
  // without ".gau", with '/' between folders ("Q918_Instr", "Sub/Name").
  std::string name_of(const LoadedModule& module) const;
  const std::string& gauges_dir() const { return gauges_dir_; }

  // The records of a gauge as its module declared them at load.
  const gauge::GaugeHeader& pristine(const gauge::GaugeHeader* declared) const;

  // A resource of the module that was given `handle`; empty if none.
  std::span<const std::uint8_t> find_resource(platform::Handle handle, std::uint32_t type, std::uint32_t id) const;

  // The WAVE resource of a loaded module that holds these samples; -1 for
  // none.
  std::int64_t wave_resource_holding(std::span<const std::uint8_t> samples) const;

  // Unloads every module (their gauges must be removed first).
  void clear();

 private:
  LoadedModule& open(const std::string& name);

  std::string gauges_dir_;
  gauge::ServiceTable* services_;
  std::map<std::string, std::unique_ptr<LoadedModule>> modules_;  // by the name of their file
  std::map<std::string, LoadedModule*> names_;                    // as panels and scripts wrote them
  std::map<std::string, std::string> failures_;                   // names that found no module: why
  std::map<const gauge::GaugeHeader*, std::unique_ptr<RecordCopy>> pristine_;
};

}  // namespace bench
