// File names as the simulator's files write them: relative to a folder,
// with '\' or '/' between the parts, in any case, as Windows finds them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bench {

// The file `name` names inside `folder` (a subfolder's file too), each part
// matched case-insensitively where no part matches exactly; nullopt when
// there is none, or when the name would lead outside the folder (an
// absolute name, a ".." part) or is empty.
std::optional<std::filesystem::path> find_in_folder(const std::filesystem::path& folder, std::string_view name);

// Whether `name` would lead outside the folder it is relative to: empty,
// absolute, with a drive or a ".." part.
bool leads_outside(std::string_view name);

// Whether two names are the same but for the case of ASCII letters.
bool same_name(std::string_view a, std::string_view b);

}  // namespace bench
