// Compares a resource's bytes, as a module holds them, with its row in the
// module's resource list.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "framework/resource_list.h"

namespace tools {

// "" when the data matches the row, else what differs.  Bitmaps are
// device-independent bitmaps (info header first); sounds are RIFF WAVE files.
std::string check_resource(const ResourceEntry& entry, std::span<const std::uint8_t> data);

}  // namespace tools
