/*
 * Builds a map from lower-case DLL name to its set of function names and answers lookups against
 * it. Reading a file hands its whole text to the parser, which goes line by line and carries the
 * current DLL name from a bracketed line to the function lines below it. DLL names are lowered
 * both when stored and when looked up, while function names must match exactly, case included.
 */
#include "platform/allowed_imports.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

namespace platform {

std::string AllowedImports::lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values other than EOF, which a plain char above 127 can
  // be, hence the unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::optional<AllowedImports> AllowedImports::parse(std::string_view text, const std::string& source,
                                                    std::string* error) {
  AllowedImports allowed;
  std::istringstream in{std::string(text)};
  std::string line, dll;
  for (int number = 1; std::getline(in, line); ++number) {
    const auto where = [&] { return source + ":" + std::to_string(number) + ": "; };
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) continue;
    line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
    if (line.front() == '[') {
      if (line.back() != ']' || line.size() < 3) return (*error = where() + "bad DLL line", std::nullopt);
      dll = lower(line.substr(1, line.size() - 2));
      // Creates the entry even when no function follows, so allows_dll accepts a DLL listed with
      // none.
      allowed.by_dll_[dll];
    } else if (dll.empty()) {
      return (*error = where() + "function before any [DLL] line", std::nullopt);
    } else {
      allowed.by_dll_[dll].insert(line);
    }
  }
  return allowed;
}

std::optional<AllowedImports> AllowedImports::read(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return (*error = path + ": cannot read", std::nullopt);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return parse(text, path, error);
}

bool AllowedImports::allows_dll(std::string_view dll) const { return by_dll_.count(lower(dll)) != 0; }

bool AllowedImports::allows(std::string_view dll, std::string_view function) const {
  const auto found = by_dll_.find(lower(dll));
  return found != by_dll_.end() && found->second.count(std::string(function)) != 0;
}

}  // namespace platform
