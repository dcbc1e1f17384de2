// The modules' bitmaps as the renderer draws them: each device-independent
// bitmap resource decoded once into a cairo image, with the host's colour
// key applied.
//
// Colour key: pure black (0, 0, 0) is transparent in every bitmap, the
// backgrounds included, as the host draws gauges: the panel shows through.
// Art that wants black paints a near-black.  The same images serve as
// masks: a mask's opaque area is wherever it is not pure black.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <utility>

#include "bench/base/bitmap_file.h"

namespace bench {

class LoadedModule;

// A cairo image surface owned by the cache (null when the module does not
// hold the bitmap or it cannot be decoded).
class BitmapCache {
 public:
  BitmapCache() = default;
  ~BitmapCache();
  BitmapCache(const BitmapCache&) = delete;
  BitmapCache& operator=(const BitmapCache&) = delete;

  cairo_surface_t* get(const LoadedModule& module, std::int64_t id);
  // Whether every pixel round the edge of a surface `get` returned is
  // opaque: a picture that goes on past its edge (a horizon card), not one
  // standing on the colour key.
  bool opaque_edges(cairo_surface_t* surface) const;
  // A panel window's background as a premultiplied surface (its
  // see-through pixels clear), kept while the cache keeps the image.
  cairo_surface_t* background(const std::shared_ptr<const PixelImage>& image);
  // Lets go of the backgrounds no panel window holds any more (a panel
  // loaded again).
  void forget_unused_backgrounds();
  void clear();

 private:
  std::map<std::pair<const LoadedModule*, std::int64_t>, cairo_surface_t*> images_;
  std::map<std::shared_ptr<const PixelImage>, cairo_surface_t*> backgrounds_;
  std::map<cairo_surface_t*, bool> opaque_edges_;
};

// Decodes a DIB (info header, palette, rows) into a premultiplied ARGB32
// surface with the colour key applied; null if it is not one
// platform::read_bitmap_info accepts.
cairo_surface_t* decode_bitmap(std::span<const std::uint8_t> dib);

}  // namespace bench
