// What the host draws for each element after a panel update: the element's
// sources are refreshed through lookup_var, its update routines run, and the
// results become a needle angle (through the nonlinearity table), an icon's
// picture, a slider's or sprite's shifts, a moving image's strip offsets,
// or a string's text and change number.
//
// Needles: degrees clockwise from the bitmap as drawn (pointing right).
// Between two scale points the needle takes the short way round; where two
// points are exactly opposite it turns clockwise as the value increases.
// Beyond the table's ends it continues along the end segments.
//
// Moving images: the strip (bitmap N) scrolls behind its window (bitmap
// N+1) along both axes; a value between an axis's minimum and maximum
// selects the strip position across its travel (strip size less window
// size).  A minimum above the maximum runs the strip the other way; an
// empty range does not move it.
#pragma once

#include <cstdint>
#include <vector>

#include "bench/host/placement.h"
#include "bench/sim/variables.h"

namespace bench {

class LoadedModule;

// Where elements read their sources: the variables as lookup_var hands
// them over, each read counted and, while a trace is kept, its token
// recorded in order.
struct ElementReads {
  const Variables& variables;
  std::uint64_t& count;
  std::vector<std::uint32_t>* trace = nullptr;

  // The record filled; its value as the gauge reads it.
  double refresh(gauge::VariableRecord* record) {
    ++count;
    if (trace) trace->push_back(record->token);
    return variables.fill(record);
  }
};

// Sets up an element's host state when its placement is installed: the
// string buffer, the strip's travel.
void prepare_element(const LoadedModule& module, ElementState& s);

// Runs one element's sources and routines and records what is drawn.
void update_element(ElementState& s, ElementReads& reads);


}  // namespace bench
