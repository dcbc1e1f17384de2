// Every gauge of the modules drawn alone, for a person to look at: each at
// twice its background's size by day, at night without the panel lights
// and at night under them; by day with every variable it reads at 0, at
// -1e6 and at +1e6 (needles, drums and cards at rest and at both ends,
// flags in and out); then after each of its clickable rectangles is
// clicked in turn (switch positions, modes, tests), at most twelve, and
// at the ends again in the state the clicks left; each gauge on a host of
// its own; three
// pictures a row with their captions, in one picture a gauge.
#pragma once

#include <string>
#include <vector>

namespace bench {

// Writes OUT_DIR/<Module>/<NN>-<gauge>.png for every gauge of each module
// found in `gauges_dir`, in the published order; returns the files
// written.  RunError naming the gauge that cannot be placed or drawn.
std::vector<std::string> write_gauge_sheets(const std::string& gauges_dir, const std::vector<std::string>& modules,
                                            const std::string& out_dir);

}  // namespace bench
