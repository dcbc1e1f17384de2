// Bitmaps of TARVEK_Avionics, one row per bitmap resource (see
// framework/resource_list.h for the row builders).
#pragma once

#include "framework/resource_list.h"

namespace avionics {

inline constexpr std::span<const gauge::ResourceEntry> kResources{};

}  // namespace avionics
