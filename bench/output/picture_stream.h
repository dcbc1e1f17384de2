// A window's pictures for a viewer that keeps the last one it was sent:
// each new picture goes as the rectangles where it differs from that one,
// each a PNG of the new pixels there, so that a needle that moved sends the
// few tiles it crossed and a panel at rest sends nothing.
//
// The picture is compared in tiles of kTile pixels; the changed tiles of a
// tile row are joined into runs, and a run is joined to the one below it
// when they span the same columns.  The first picture, and one of another
// size, goes whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/output/renderer.h"

namespace bench {

struct PicturePatch {
  int x = 0, y = 0, width = 0, height = 0;
  std::string png;
};

class PictureStream {
 public:
  static constexpr int kTile = 32;

  // What the viewer needs to show `now`; from here on it has `now`.
  std::vector<PicturePatch> next(const Image& now);
  // The viewer has nothing yet: the next picture goes whole.
  void forget() { width_ = height_ = 0; shown_.clear(); }

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> shown_;  // the viewer's pixels, row by row
};

}  // namespace bench
