// The panel service table the bench writes into every module's ImportTable.
// Slots 35, 36, 40, 45 and 46 act, through the receiver the table was made
// for; the element-list slots (24-29, 31) are only counted; every other
// slot is a gauge bug and stops the run with an error naming it.  Every
// call is counted per slot.
#pragma once

#include <array>
#include <cstdint>

#include "framework/services.h"

namespace bench {

// What the acting slots do.
class ServiceReceiver {
 public:
  virtual void lookup_var(gauge::VariableRecord* record) = 0;
  virtual void key_event(std::uint32_t event, std::uint32_t parameter) = 0;
  virtual void window_request(unsigned slot, std::uint32_t ident) = 0;

 protected:
  ~ServiceReceiver() = default;
};

class BenchServiceTable {
 public:
  // One table is live at a time: the routines in its slots reach it.
  explicit BenchServiceTable(ServiceReceiver& receiver);
  ~BenchServiceTable();
  BenchServiceTable(const BenchServiceTable&) = delete;
  BenchServiceTable& operator=(const BenchServiceTable&) = delete;

  gauge::ServiceTable* table() { return &table_; }
  std::uint64_t calls(unsigned slot) const { return slot < calls_.size() ? calls_[slot] : 0; }

 private:
  template <unsigned N>
  friend struct Slot;
  ServiceReceiver& receiver_;
  gauge::ServiceTable table_;
  std::array<std::uint64_t, gauge::kServiceSlotCount> calls_{};
};

}  // namespace bench
