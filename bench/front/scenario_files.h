// The scenario scripts the live panel may load: files ending in ".scn"
// under the served panel's folder or the examples folder, named by a path
// relative to one of them.  A name is refused when it is absolute, climbs
// with "..", holds a backslash or a control character, does not end in
// ".scn", lies more than kDeepestFolders folders down, or leads (through a
// link) to a file outside its folder; the folders are tried in order and
// the first that holds the file wins.  What list() gives, resolve() takes,
// and the other way round as far as kMostListed names go.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

class ScenarioFiles {
 public:
  static constexpr std::size_t kMostListed = 500;
  static constexpr int kDeepestFolders = 4;  // "a/b/c/d/x.scn" at most

  // Folders that do not exist are left out; a folder given twice counts once.
  explicit ScenarioFiles(const std::vector<std::filesystem::path>& folders);

  // The file a relative name stands for; RunError saying what is wrong.
  std::filesystem::path resolve(std::string_view name) const;
  // The names of the scenarios in the folders (kDeepestFolders folders
  // down at most), sorted, each once; at most kMostListed.
  std::vector<std::string> list() const;

 private:
  std::vector<std::filesystem::path> folders_;  // canonical
};

}  // namespace bench
