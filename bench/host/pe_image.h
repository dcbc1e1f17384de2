// Laying a Windows DLL out in memory as the Windows loader does, from a
// file platform::PeFile has read and checked: the headers and each section
// at its virtual address, the base relocations applied for the address the
// image runs at, and every import bound by DLL and function name.
//
// Nothing here runs the module's code, so every step also runs in the
// 64-bit build (the image then runs at a notional 32-bit address), where
// the fuzz target feeds it damaged modules under the sanitizers.  Every
// write lies inside the image's memory.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/pe_file.h"

namespace bench {

// What the loader needs of a file beyond what the reader checked: a 32-bit
// x86 DLL, its entry point (if any) in an executable section, page-aligned
// sections, Linkage and ImportTable exported from the image itself.  ""
// when loadable, else the reason.
std::string check_loadable(const platform::PeFile& pe);

// The rva of an export of the image itself (forwarded ones are refused by
// check_loadable).
std::optional<std::uint32_t> export_rva(const platform::PeFile& pe, std::string_view name);

// Copies the headers and sections into `memory` (size_of_image bytes,
// zero-filled by the caller) at their rvas.
void lay_out(const platform::PeFile& pe, std::span<std::uint8_t> memory);

// Moves every absolute address from the preferred base to `base`.  "" or
// why not (an image without relocations cannot move).
std::string relocate(const platform::PeFile& pe, std::span<std::uint8_t> memory, std::uint32_t base);

// The address of an imported function, or nullopt with the reason in `why`.
using ImportResolver =
    std::function<std::optional<std::uint32_t>(std::string_view dll, std::string_view function, std::string* why)>;

// Fills every import address table.  "" or the first import that cannot be
// bound, by DLL and function ("imports KERNEL32.dll!GetTickCount, ...").
std::string bind_imports(const platform::PeFile& pe, std::span<std::uint8_t> memory, const ImportResolver& resolve);

// The 32-bit word at an rva of the laid-out image, if inside it.
std::optional<std::uint32_t> image_word(std::span<const std::uint8_t> memory, std::uint64_t rva);

}  // namespace bench
