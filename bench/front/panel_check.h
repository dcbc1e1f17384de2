// gaugebench check: a designer's look over a panel file before the
// simulator sees it.  Loads it on a bench as the simulator would and lists,
// as "file:line: message", every warning of the load (keys passed over,
// gauges left out or standing in as placeholders, backgrounds that cannot
// be read, windows left out, repeated idents) and what the bench sees of
// the result: gauges reaching outside their window, clickable areas of two
// gauges that overlap (a click there goes to the one placed later), and
// parameters strings given to gauges of this project whose reference lists
// no parameters (they do nothing).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bench {

// What a parameters string does for a gauge of this project, where its
// reference lists no parameters: "Module!Gauge takes no parameters: "..."
// does nothing".  nullopt where it may do something, or for another
// project's module.
std::optional<std::string> parameters_advice(const std::string& module, const std::string& gauge,
                                             const std::string& parameters);

// The findings in line order; ParseError for a file that is no panel file.
std::vector<std::string> check_panel(const std::string& gauges_dir, const std::string& path);

}  // namespace bench
