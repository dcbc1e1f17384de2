/*
 * Turns a scenario's relative name into a file, and lists the names that can be so turned. The
 * constructor keeps the canonical form of each existing folder, and both methods walk those
 * folders in the order given. resolve() first judges the name as text, then looks at the disk;
 * list() walks the disk and passes each name it finds through resolve(), so the two agree on what
 * is allowed.
 */
#include "bench/front/scenario_files.h"

#include <algorithm>
#include <set>

#include "bench/base/run_error.h"
#include "bench/base/text.h"

namespace bench {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLongestName = 1024;

bool inside(const fs::path& file, const fs::path& folder) {
  // Compares whole path parts, not characters: "/a/bc/x.scn" is not inside "/a/b". Both paths must
  // be canonical, or links and ".." would mislead it.
  const auto [f, _] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  return f == folder.end();
}

bool scenario_name(const fs::path& p) { return p.extension() == ".scn"; }

}  // namespace

ScenarioFiles::ScenarioFiles(const std::vector<fs::path>& folders) {
  for (const fs::path& f : folders) {
    std::error_code ec;
    const fs::path canonical = fs::canonical(f, ec);
    if (ec || !fs::is_directory(canonical, ec)) continue;
    if (std::find(folders_.begin(), folders_.end(), canonical) == folders_.end()) folders_.push_back(canonical);
  }
}

fs::path ScenarioFiles::resolve(std::string_view name) const {
  if (name.empty()) throw RunError("no scenario named");
  if (name.size() > kLongestName) throw RunError("the scenario's name is longer than 1024 characters");
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) throw RunError("the scenario's name holds a control character");
    if (c == '\\') throw RunError("scenario " + quote_word(name) + ": write folders with '/'");
  }
  const fs::path relative(name);
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
    throw RunError("scenario " + quote_word(name) + ": give a path relative to the panel's folder or the examples folder");
  // Starts at -1 so that the file's own name counts as nothing: "a/b/x.scn" has three parts and
  // gives 2.
  int folders = -1;  // the parts before the file's name
  for (const fs::path& part : relative) {
    if (part == "..") throw RunError("scenario " + quote_word(name) + ": \"..\" may not leave the folder");
    if (part != "." && !part.empty()) ++folders;
  }
  if (folders > kDeepestFolders)
    throw RunError("scenario " + quote_word(name) + ": scenarios lie at most " + std::to_string(kDeepestFolders) +
                   " folders deep");
  if (!scenario_name(relative)) throw RunError("scenario " + quote_word(name) + ": not a .scn file");
  for (const fs::path& folder : folders_) {
    std::error_code ec;
    // Follows links, so that inside() below judges where the file really lies. A link that leads
    // out ends the search with an error; later folders are not tried.
    const fs::path file = fs::weakly_canonical(folder / relative, ec);
    if (ec || !fs::is_regular_file(file, ec)) continue;
    if (!inside(file, folder)) throw RunError("scenario " + quote_word(name) + " leads outside its folder");
    return file;
  }
  throw RunError("no scenario " + quote_word(name) + " in the panel's folder or the examples folder");
}

std::vector<std::string> ScenarioFiles::list() const {
  std::set<std::string> names;
  for (const fs::path& folder : folders_) {
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator() && names.size() < kMostListed; it.increment(ec)) {
      // Entries at depth N lie N folders down: a folder there would hold
      // scenarios deeper than resolve() takes.
      if (it.depth() >= kDeepestFolders) it.disable_recursion_pending();
      std::error_code file_ec;
      if (!scenario_name(it->path()) || !it->is_regular_file(file_ec)) continue;
      // A name found in two folders is kept once by the set, and resolve() gives the file of the
      // earlier folder.
      const std::string name = it->path().lexically_relative(folder).generic_string();
      // Only what resolve() takes back.
      try {
        resolve(name);
        names.insert(name);
      } catch (const RunError&) {
      }
    }
  }
  return {names.begin(), names.end()};
}

}  // namespace bench
