/*
 * Finds files under a folder from names written with either slash and in any letter case.
 * name_parts splits a name and refuses one that could leave the folder; leads_outside reports just
 * that verdict, and find_in_folder walks the parts down from the folder, using same_name where the
 * exact spelling is not on disk.
 */
#include "bench/base/file_names.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace bench {

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

namespace {

// The parts of `name` between '/' and '\\', without empty and "." parts;
// nullopt when the name leads outside the folder it is relative to.
std::optional<std::vector<std::string_view>> name_parts(std::string_view name) {
  std::vector<std::string_view> parts;
  // A colon anywhere refuses the name, which covers drives such as "C:".
  if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find(':') != std::string_view::npos)
    return std::nullopt;
  while (!name.empty()) {
    const std::size_t cut = name.find_first_of("/\\");
    const std::string_view part = name.substr(0, cut);
    // Refused even where the path would come back inside, as in "a/../b".
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") parts.push_back(part);
    name = cut == std::string_view::npos ? std::string_view() : name.substr(cut + 1);
  }
  return parts;
}

}  // namespace

bool leads_outside(std::string_view name) { return !name_parts(name); }

std::optional<std::filesystem::path> find_in_folder(const std::filesystem::path& folder, std::string_view name) {
  const std::optional<std::vector<std::string_view>> found_parts = name_parts(name);
  if (!found_parts) return std::nullopt;
  const std::vector<std::string_view>& parts = *found_parts;
  // A name such as "." does not lead outside, yet names no file.
  if (parts.empty()) return std::nullopt;
  std::filesystem::path at = folder;
  std::error_code ec;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    const std::filesystem::path exact = at / std::string(parts[i]);
    // The exact spelling wins without listing the folder. Folders are needed up to the last part,
    // which must be a regular file.
    if (last ? std::filesystem::is_regular_file(exact, ec) : std::filesystem::is_directory(exact, ec)) {
      at = exact;
      continue;
    }
    std::optional<std::filesystem::path> found;
    for (std::filesystem::directory_iterator it(at, ec), end; !ec && it != end; it.increment(ec)) {
      if (!same_name(it->path().filename().string(), parts[i])) continue;
      if (last ? it->is_regular_file(ec) : it->is_directory(ec)) {
        found = it->path();
        break;
      }
    }
    // There is no going back to try another folder that matched an earlier part.
    if (!found) return std::nullopt;
    at = *found;
  }
  return at;
}

}  // namespace bench
