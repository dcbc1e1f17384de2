/*
 * Stores each variable's simulated value and its pin side by side, in a flat table for low tokens
 * and a map for the rest. Neither overwrites the other, so unpinning brings back the latest
 * simulated value.
 */
#include "bench/sim/variables.h"

#include <cmath>

namespace bench {

std::uint32_t low_32_bits(double value) {
  if (!std::isfinite(value)) return 0;
  // Casting an out-of-range double straight to 32 bits is undefined, so it is first reduced to fit
  // 64 bits; -1 then ends as 4294967295.
  const double wrapped = std::fmod(std::trunc(value), 4294967296.0);
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(wrapped));
}

Variables::Variables() {
  for (const sim::VariableInfo& v : sim::kVariables) {
    // Copies the type into the table, so integer_typed needs no name lookup for these tokens.
    if (v.token < kDense) dense_[v.token].integer = v.type == sim::ValueType::kInteger;
  }
}

double Variables::sparse_get(std::uint32_t token) const {
  auto found = sparse_.find(token);
  if (found == sparse_.end()) return 0.0;
  return found->second.pinned ? found->second.pin : found->second.value;
}

void Variables::set(std::uint32_t token, double value) {
  // Pins are not truncated here; get_int and fill cut them when read.
  if (integer_typed(token)) value = std::trunc(value);
  if (token < kDense) {
    dense_[token].value = value;
  } else {
    sparse_[token].value = value;
  }
}

double Variables::simulated(std::uint32_t token) const {
  if (token < kDense) return dense_[token].value;
  auto found = sparse_.find(token);
  return found == sparse_.end() ? 0.0 : found->second.value;
}

void Variables::pin(std::uint32_t token, double value) {
  if (token < kDense) {
    dense_[token].pin = value;
    dense_[token].pinned = true;
  } else {
    sparse_[token].pin = value;
    sparse_[token].pinned = true;
  }
}

void Variables::unpin(std::uint32_t token) {
  if (token < kDense) {
    dense_[token].pinned = false;
  } else if (auto found = sparse_.find(token); found != sparse_.end()) {
    found->second.pinned = false;
  }
}

bool Variables::pinned(std::uint32_t token) const {
  if (token < kDense) return dense_[token].pinned;
  auto found = sparse_.find(token);
  return found != sparse_.end() && found->second.pinned;
}

}  // namespace bench
