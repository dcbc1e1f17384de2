#include "bench/variables.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace bench {

namespace {

// Integer-typed tokens: packed BCD frequencies and codes (16, 18, 23, 24, 27,
// 38, 617), receiver status and flag words (42, 46, 51, 55), warning words
// (279, 285, 288), the fuel selector (307) and the DME source (355).
constexpr std::uint32_t kIntegerTokens[] = {16, 18, 23, 24, 27, 38, 42, 46, 51, 55, 279, 285, 288, 307, 355, 617};

}  // namespace

VarType variable_type(std::uint32_t token) {
  return std::find(std::begin(kIntegerTokens), std::end(kIntegerTokens), token) != std::end(kIntegerTokens)
             ? VarType::kInteger
             : VarType::kFloat;
}

std::uint32_t low_32_bits(double value) {
  if (!std::isfinite(value)) return 0;
  const double wrapped = std::fmod(std::trunc(value), 4294967296.0);
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(wrapped));
}

std::int32_t Variables::get_int(std::uint32_t token) const { return static_cast<std::int32_t>(low_32_bits(get(token))); }

double Variables::get(std::uint32_t token) const {
  if (auto pin = pins_.find(token); pin != pins_.end()) return pin->second;
  return simulated(token);
}

double Variables::simulated(std::uint32_t token) const {
  auto found = values_.find(token);
  return found == values_.end() ? 0.0 : found->second;
}

void Variables::set(std::uint32_t token, double value) {
  if (variable_type(token) == VarType::kInteger) value = std::trunc(value);
  values_[token] = value;
}

void Variables::fill(gauge::VariableRecord* record) const {
  if (record == nullptr) return;
  const double value = get(record->token);
  if (variable_type(record->token) == VarType::kInteger) {
    // Packed values are unsigned bit patterns; keep their low 32 bits.
    record->value.f = 0.0;
    record->value.u = low_32_bits(value);
  } else {
    record->value.f = value;
  }
}

}  // namespace bench
