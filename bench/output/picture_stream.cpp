/*
 * Compares each picture with a copy of the last one, joins the changed tiles into boxes and
 * encodes every box as a PNG. The copy is then replaced, so the patches must reach the viewer in
 * the order of the calls; a viewer that lost its picture needs forget() first.
 */
#include "bench/output/picture_stream.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace bench {

namespace {

struct Box {
  int x, y, width, height;
};

}  // namespace

std::vector<PicturePatch> PictureStream::next(const Image& now) {
  cairo_surface_t* surface = now.surface();
  cairo_surface_flush(surface);
  const int w = now.width(), h = now.height(), stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const auto row = [&](int y) { return reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride); };
  std::vector<Box> boxes;
  // forget() leaves a kept size of 0 x 0, so the picture after it comes here too.
  if (w != width_ || h != height_) {
    if (w > 0 && h > 0) boxes.push_back({0, 0, w, h});
  } else {
    // Runs of changed tiles, row of tiles by row of tiles; a run spanning
    // the columns of one that ends on the row above extends it.
    std::vector<Box> open;  // runs that reach the row above
    for (int ty = 0; ty < h; ty += kTile) {
      const int th = std::min(kTile, h - ty);
      std::vector<Box> runs;
      for (int tx = 0; tx < w; tx += kTile) {
        const int tw = std::min(kTile, w - tx);
        bool changed = false;
        for (int y = ty; y < ty + th && !changed; ++y)
          changed = std::memcmp(row(y) + tx, shown_.data() + std::size_t(y) * w + tx, std::size_t(tw) * 4) != 0;
        if (!changed) continue;
        if (!runs.empty() && runs.back().x + runs.back().width == tx) {
          runs.back().width += tw;
        } else {
          runs.push_back({tx, ty, tw, th});
        }
      }
      std::vector<Box> still_open;
      for (Box& r : runs) {
        const auto above = std::find_if(open.begin(), open.end(), [&](const Box& o) {
          // Equal columns alone are not enough: the box must end where this row starts. Runs at x
          // 64, 64 wide, in the rows at 0 and 32 become one box 64 x 64.
          return o.x == r.x && o.width == r.width && o.y + o.height == ty;
        });
        if (above != open.end()) {
          above->height += th;
          still_open.push_back(*above);
          // What is left in `open` after this loop has no run below it and is finished.
          open.erase(above);
        } else {
          still_open.push_back(r);
        }
      }
      for (const Box& o : open) boxes.push_back(o);  // ended on the row above
      open = std::move(still_open);
    }
    for (const Box& o : open) boxes.push_back(o);
  }
  std::vector<PicturePatch> patches;
  patches.reserve(boxes.size());
  // Encoded before the kept copy changes: if png() throws, the next call still compares with the
  // picture before this one.
  for (const Box& b : boxes) patches.push_back({b.x, b.y, b.width, b.height, now.png(b.x, b.y, b.width, b.height)});
  width_ = w;
  height_ = h;
  shown_.resize(std::size_t(w) * h);
  for (int y = 0; y < h; ++y) std::memcpy(shown_.data() + std::size_t(y) * w, row(y), std::size_t(w) * 4);
  return patches;
}

}  // namespace bench
