// The list of system functions a gauge module may import
// (tools/allowed_imports.txt): the file check refuses a DLL importing
// anything else, and the bench's loader binds nothing else.
//
// Format: a line in brackets names a DLL (any case); the lines after it name
// its functions; '#' starts a comment.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace platform {

class AllowedImports {
 public:
  // `source` names the list in messages ("allowed_imports.txt").
  static std::optional<AllowedImports> parse(std::string_view text, const std::string& source, std::string* error);
  static std::optional<AllowedImports> read(const std::string& path, std::string* error);

  bool allows_dll(std::string_view dll) const;
  bool allows(std::string_view dll, std::string_view function) const;
  // DLL name (lower case) to its functions.
  const std::map<std::string, std::set<std::string>>& by_dll() const { return by_dll_; }

  static std::string lower(std::string_view text);

 private:
  std::map<std::string, std::set<std::string>> by_dll_;
};

}  // namespace platform
