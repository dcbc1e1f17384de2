// One gauge placed on the bench: the records it runs on, the values the
// last panel update computed for each element, and its mouse rectangles.
//
// Records: a placement runs on the module's own declaration, as the host
// hands it over, so whatever a gauge writes into its declaration at install
// stays while the module is loaded.  While that declaration is already in
// use by another live placement, a new placement gets a private deep copy of
// the records as the module declared them (taken when the module was
// loaded), so two placements of one gauge never share element records and
// each one's install changes only its own.  Module state (static data) is
// shared by all placements of a module, as in the simulator.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/needle_angle.h"
#include "framework/records.h"

namespace bench {

class LoadedModule;
class Variables;

// A deep copy of one gauge's records: header, element tree, next-element
// lists and mouse rectangles.  Failure records and nonlinearity tables are
// shared with the original (the bench never writes them).
class RecordCopy {
 public:
  explicit RecordCopy(const gauge::GaugeHeader& original);
  gauge::GaugeHeader* header() { return &header_; }
  const gauge::GaugeHeader* header() const { return &header_; }

 private:
  gauge::ElementHeader* copy_element(const gauge::ElementHeader* e);

  gauge::GaugeHeader header_{};
  gauge::ElementHeader* root_ = nullptr;
  std::vector<std::unique_ptr<std::uint64_t[]>> storage_;
  std::vector<gauge::MouseRect> mouse_;
};

std::size_t element_record_size(std::uint32_t kind);

// What the last update computed and drew for one element.
struct ElementState {
  gauge::ElementHeader* element = nullptr;
  int depth = 0;
  // Source values: value for one-axis kinds; x, y, angle for the others.
  double value = 0, x = 0, y = 0, angle = 0;
  // What the host draws.
  double needle_angle = 0;  // degrees clockwise, after the nonlinearity table
  gauge::UnfoldedScale scale;  // needles: the table as last pointed with
  int picture = -1;         // icons: -1 none
  double dx = 0, dy = 0;    // sliders and sprites: pixels
  double draw_angle = 0;    // sprites: degrees
  double offset = 0;        // moving images: pixels the strip has moved along y
  double offset_x = 0;      // ... and along x
  int travel_x = 0, travel_y = 0;  // moving images: strip size less window size
  std::vector<char> text;   // strings: the host's buffer, max length + 1
  double change = 0;        // strings: the routine's change number
  bool updated = false;
};

struct Placement {
  int index = -1;
  std::string module_name, gauge_name;
  LoadedModule* module = nullptr;
  gauge::GaugeHeader* declared = nullptr;  // the module's own header
  gauge::GaugeHeader* header = nullptr;    // what this placement runs on
  std::unique_ptr<RecordCopy> copy;        // when it runs on a copy
  std::optional<std::string> parameters;
  std::vector<char> parameters_buffer;     // the host's copy handed to the gauge
  int window = -1;                         // panel window ident, -1 none
  int x = 0, y = 0, width = 0, height = 0; // on the panel
  bool drawn = true;                       // false: placed with width 0, neither drawn nor clickable
  // The root's bitmap size in gauge pixels, as installed; 0 x 0 without one.
  std::pair<int, int> background{0, 0};
  std::vector<ElementState> elements;      // drawing order, root first
  bool removed = false;

  // Collects the element tree in drawing order (depth first through the
  // next-element lists).
  void index_elements();
};

}  // namespace bench
