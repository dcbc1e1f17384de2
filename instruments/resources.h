// Bitmaps of Q918_Instr, one row per bitmap resource (see
// tools/resource_list.h for the row builders).
#pragma once

#include "tools/resource_list.h"

namespace instruments {

inline constexpr std::span<const tools::ResourceEntry> kResources{};

}  // namespace instruments
