// Bitmaps of Q918_Instr, one row per bitmap resource (see
// framework/resource_list.h for the row builders).
#pragma once

#include "framework/resource_list.h"

namespace instruments {

inline constexpr std::span<const gauge::ResourceEntry> kResources{};

}  // namespace instruments
