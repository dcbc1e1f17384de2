// The bench's simulation variables: one value per token, read by gauges
// through lookup_var.  Most variables are 64-bit floats; the packed
// frequencies and codes, the flag words and a few selector positions are
// 32-bit integers that lookup_var puts into the first four bytes of the
// record's value.
//
// A value the scenario script sets is pinned: it wins over whatever the
// substitute simulation writes until the script unsets it, so a script can
// hold the time step, the supply voltage or an attitude where it wants.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "framework/records.h"

namespace bench {

enum class VarType : std::uint8_t { kFloat, kInteger };

// The low 32 bits of a number truncated toward zero; 0 for a value that is
// not finite.  Never undefined, whatever the script wrote.
std::uint32_t low_32_bits(double value);

// How the host hands a token to the gauges.
VarType variable_type(std::uint32_t token);

class Variables {
 public:
  // The value the gauges see: the pinned one, else the simulation's, else 0.
  double get(std::uint32_t token) const;
  // As a 32-bit integer: truncated, and wrapped to 32 bits as the host's
  // integer variables are (non-finite values read as 0).
  std::int32_t get_int(std::uint32_t token) const;

  // The simulation's own value (a pinned variable keeps showing its pin).
  void set(std::uint32_t token, double value);
  double simulated(std::uint32_t token) const;

  void pin(std::uint32_t token, double value) { pins_[token] = value; }
  void unpin(std::uint32_t token) { pins_.erase(token); }
  bool pinned(std::uint32_t token) const { return pins_.count(token) != 0; }

  // lookup_var: the record's value as the host hands it over.  Never
  // allocates.
  void fill(gauge::VariableRecord* record) const;

 private:
  std::unordered_map<std::uint32_t, double> values_;
  std::unordered_map<std::uint32_t, double> pins_;
};

}  // namespace bench
