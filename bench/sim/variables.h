// The bench's simulation variables: one value per token, read by gauges
// through lookup_var.  Most variables are 64-bit floats; the tokens the
// names table types as integers (packed frequencies and codes, flag words,
// a few selectors) are 32-bit integers that lookup_var puts into the first
// four bytes of the record's value.
//
// Two layers: what the simulation's channels publish, and pins.  A value
// the scenario script sets is pinned: it wins over whatever the simulation
// publishes until the script unsets it, and the channels that read a
// setting (a switch, a frequency, a lever) read the pin too, so a script
// can hold the supply voltage, a switch or an attitude where it wants.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "framework/records.h"
#include "framework/sim_names.h"

namespace bench {

// The low 32 bits of a number truncated toward zero; 0 for a value that is
// not finite.  Never undefined, whatever the script wrote.
std::uint32_t low_32_bits(double value);

class Variables {
 public:
  Variables();

  // The value the gauges see: the pinned one, else the simulation's, else 0.
  double get(std::uint32_t token) const {
    if (token < kDense) {
      const Slot& s = dense_[token];
      return s.pinned ? s.pin : s.value;
    }
    return sparse_get(token);
  }
  // As a 32-bit integer: truncated, and wrapped to 32 bits as the host's
  // integer variables are (non-finite values read as 0).
  std::int32_t get_int(std::uint32_t token) const { return static_cast<std::int32_t>(low_32_bits(get(token))); }

  // The simulation's own value (a pinned variable keeps showing its pin).
  void set(std::uint32_t token, double value);
  double simulated(std::uint32_t token) const;

  void pin(std::uint32_t token, double value);
  void unpin(std::uint32_t token);
  bool pinned(std::uint32_t token) const;

  bool integer_typed(std::uint32_t token) const {
    return token < kDense ? dense_[token].integer : sim::value_type(token) == sim::ValueType::kInteger;
  }

  // lookup_var: the record's value as the host hands it over; returns it as
  // the gauge reads it (an integer-typed one from its first four bytes).
  // Never allocates.
  double fill(gauge::VariableRecord* record) const {
    if (record == nullptr) return 0;
    const std::uint32_t token = record->token;
    const double value = get(token);
    if (integer_typed(token)) {
      // Packed values are unsigned bit patterns; keep their low 32 bits.
      record->value.f = 0.0;
      record->value.u = low_32_bits(value);
      return static_cast<double>(record->value.i);
    }
    record->value.f = value;
    return value;
  }

 private:
  // The simulator's tokens lie below this; they live in a flat table.
  static constexpr std::uint32_t kDense = 1024;
  struct Slot {
    double value = 0;
    double pin = 0;
    bool pinned = false;
    bool integer = false;
  };
  struct Sparse {
    double value = 0;
    double pin = 0;
    bool pinned = false;
  };
  double sparse_get(std::uint32_t token) const;

  std::array<Slot, kDense> dense_{};
  std::unordered_map<std::uint32_t, Sparse> sparse_;
};

}  // namespace bench
