// Engine numbers: how the simulator lays out the variables and key events
// of engines 2 to 4.  An engine-specific variable or event of engine k is
// the engine-1 number plus (k - 1) strides, the stride being the size of
// the block of numbers each engine has; numbers shared by all engines have
// stride 0.  The engine gauges move their declarations by these strides at
// install, and the bench keeps its engines' variables by them.
#pragma once

#include <cstdint>

namespace gauge {

namespace detail {
struct StrideRange {
  std::uint32_t first, last, stride;
};

inline constexpr StrideRange kVariableStrides[] = {
    {127, 161, 35}, {390, 428, 39}, {558, 567, 10}, {608, 608, 1}, {624, 642, 19},
    {700, 707, 8},  {732, 733, 2},  {761, 762, 2},  {801, 801, 1},
};

inline constexpr StrideRange kEventStrides[] = {
    {65538, 65538, 1}, {65820, 65820, 1}, {65919, 65919, 1}, {65923, 65923, 1}, {65927, 65932, 6},
    {65963, 65967, 5}, {65983, 65987, 5}, {66003, 66007, 5}, {66081, 66083, 3}, {66126, 66127, 2},
    {66300, 66300, 1}, {66313, 66313, 1}, {66329, 66330, 2}, {66340, 66340, 1}, {66345, 66345, 1},
    {66349, 66349, 1}, {66359, 66359, 1}, {66363, 66363, 1},
};

template <std::size_t N>
constexpr std::uint32_t stride_in(const StrideRange (&ranges)[N], std::uint32_t number) {
  for (const StrideRange& r : ranges) {
    if (number >= r.first && number <= r.last) return r.stride;
  }
  return 0;
}
}  // namespace detail

inline constexpr int kMaxEngines = 4;

// How far one engine's copy of a variable token lies from the next's.
constexpr std::uint32_t var_engine_stride(std::uint32_t token) {
  return detail::stride_in(detail::kVariableStrides, token);
}

// How far one engine's copy of a key event lies from the next's.
constexpr std::uint32_t event_engine_stride(std::uint32_t event) {
  return detail::stride_in(detail::kEventStrides, event);
}

// Engine k's variable (k from 1): the engine-1 token moved by k - 1 strides.
constexpr std::uint32_t engine_var(std::uint32_t token, int engine) {
  return token + static_cast<std::uint32_t>(engine - 1) * var_engine_stride(token);
}

constexpr std::uint32_t engine_event(std::uint32_t event, int engine) {
  return event + static_cast<std::uint32_t>(engine - 1) * event_engine_stride(event);
}

}  // namespace gauge
