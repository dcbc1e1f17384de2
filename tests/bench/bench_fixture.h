// A bench host over this build's modules, with helpers to read what the
// gauges did.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bench/host/host.h"

namespace bench_test {

inline constexpr std::uint32_t kCallbackEvent = 90000;
inline constexpr std::uint32_t kReadoutClickEvent = 90100;
inline constexpr std::uint32_t kTimerEvent = 90200;
inline constexpr std::uint32_t kDragEvent = 90300;

struct Event {
  std::uint32_t event, parameter;
  bool operator==(const Event&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Event& e) {
  return out << "{" << e.event << ", " << e.parameter << "}";
}

class BenchTest : public ::testing::Test {
 protected:
  void SetUp() override { host = std::make_unique<bench::Host>(GAUGE_MODULE_DIR); }
  void TearDown() override { host.reset(); }

  // Key events since the last call, without their times.
  std::vector<Event> events() {
    std::vector<Event> out;
    for (const auto& e : host->take_events()) out.push_back({e.event, e.parameter});
    return out;
  }
  // A variable read as a gauge makes it, through the service table.
  void lookup_var(gauge::VariableRecord* record) {
    reinterpret_cast<gauge::LookupVarService>(host->service_table()->slot[gauge::kSlotLookupVar])(record);
  }
  const bench::ElementState& element(int placement, int index) {
    return host->placement(placement).elements.at(static_cast<std::size_t>(index));
  }

  std::unique_ptr<bench::Host> host;
};

}  // namespace bench_test
