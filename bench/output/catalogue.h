// The gauge reference for panel designers: every published gauge of the
// modules, in the published order, as one HTML page (index.html) and one
// Markdown file a module (<Module>.md), with the pictures beside them
// (pictures/<Module>/<NN>-<k>.png).
//
// Each gauge's section (id "<Module>-<NN>" on the page) gives the name to
// place (Module!Gauge), its default size and module; its pictures; what it
// is (the module's notes); its parameters string's options with an example
// and their effect; its clickable areas (box, what a click does: the key
// event by name or the events its routine sent, the cursor, the tooltip of
// the help id, repeat or drag); and the variables it reads, by name.  What
// the records and a run tell comes from gauge_facts.h, what a person says
// from reference_notes.h; a gauge without notes, or a help id without a
// text, is a RunError naming it.
#pragma once

#include <string>
#include <vector>

namespace bench {

// Writes the reference into `out_dir`; returns the files written.
std::vector<std::string> write_catalogue(const std::string& gauges_dir, const std::vector<std::string>& modules,
                                         const std::string& out_dir);

}  // namespace bench
