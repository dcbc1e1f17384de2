// The gauges placed on the bench and their life cycle, as the simulator
// runs it: install (code 2 with the module's resource handle) when placed,
// connect (code 14) on request, at every panel update code 6, the element
// update routines in drawing order and code 7, removal (code 12).  The
// glue routines are called around these: query, install, initialize and
// generate at install; update and draw at every update; kill at removal.
//
// Records: a placement runs on the module's own declaration unless another
// live placement already does; then it gets a private copy of the records
// as the module declared them at load (see placement.h).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/host/element_values.h"
#include "bench/host/modules.h"
#include "bench/host/placement.h"

namespace bench {

struct PanelSpot {
  int window = -1;  // panel window ident, -1 for none
  int x = 0, y = 0, width = 0, height = 0;  // width 0: the background's size
  bool drawn = true;          // false: runs, neither drawn nor clickable
  bool default_size = false;  // the header's default width, in `scale` (height by the proportions)
  double scale = 1;
};

// "Module!Gauge name" split at its first '!' into the module and the
// gauge, neither empty; nullopt for anything else.
struct GaugeName {
  std::string module, gauge;
};
std::optional<GaugeName> split_gauge_name(const std::string& module_and_gauge);

class Placements {
 public:
  explicit Placements(Modules& modules) : modules_(modules) {}

  // Places "Module!Gauge name" and installs it; PlaceError when the module
  // or the gauge is not there.
  Placement& place(const std::string& module_and_gauge, std::optional<std::string> parameters, PanelSpot spot);
  void connect();
  void remove(int index);
  // Removes every live placement, whatever their gauges do at removal.
  void remove_all();
  // Removes every live placement, as the simulator does before it loads its
  // panel again, and lets go of what they held (their records' copies and
  // element states); their numbers stay taken.  The first gauge that fails
  // at removal is thrown as its RunError once all are removed.
  void remove_for_reload();

  Placement& at(int index);
  std::size_t size() const { return list_.size(); }
  const std::vector<std::unique_ptr<Placement>>& all() const { return list_; }

  // One panel update of one placement.
  void update(Placement& p, ElementReads& reads);

 private:
  Modules& modules_;
  std::vector<std::unique_ptr<Placement>> list_;
};

}  // namespace bench
