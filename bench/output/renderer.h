// Pictures of what the simulator would show after the last panel update:
// a panel window with its gauges, or one placement alone, drawn with cairo
// from the modules' own bitmaps.
//
// A window is drawn at its declared size (one panel unit a pixel) on the
// panel's dark grey, its placements in placement order at their panel
// positions.  A gauge is drawn in its background's pixels and scaled to its
// placed width, and to its placed height when the panel gives one (else
// the background's proportions are kept).
//
// Elements are drawn in drawing order (the root first, each element before
// its next-element list), hidden elements not at all:
//   static image   the bitmap at its position
//   needle         the bitmap turned clockwise by the needle angle about
//                  its pivot (offset x, y in the bitmap), the pivot on the
//                  element's position
//   icon           picture N + index at its position; nothing for -1
//   slider         the bitmap shifted by its x and y offsets
//   moving image   the strip (N) shifted by the strip offsets, seen only
//                  through its window (N + 1) at the element's position
//   sprite         the bitmap scaled by its texture scales, turned about
//                  its centre (offset x, y) by the drawn angle and shifted,
//                  the centre on the position; seen only through its mask
//                  (N + 1), centred on the position
//   string         the text in its box, in the text colour, with the face
//                  and weight mapped to an installed font (digital faces
//                  such as Quartz to DSEG7 Classic, serif faces to
//                  Liberation Serif, the others to Liberation Sans),
//                  placed in the box by its DrawText flags (left, centre,
//                  right; top, centre, bottom)
// Colour key: pure black is transparent (bitmaps.h).
//
// Light: by day every element is drawn as it is.  At night (before 06:00
// or from 19:00, simulator time) elements without the lit flag are dimmed,
// less when the panel lights are on; lit elements are drawn bright.
//
// A Renderer keeps the decoded bitmaps between pictures, and each
// placement's last picture and static layers at its placed size, drawing
// again only what changed (layers.h): keep one per host while its modules
// stay loaded.
//
// Builds without cairo for their target (the i386 build) draw nothing: a
// Renderer there refuses every picture with a RunError that says so, and a
// script's "picture" command is passed over with a warning.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

struct _cairo;
struct _cairo_surface;

namespace gauge {
struct ElementHeader;
struct GaugeHeader;
}

namespace bench {

class Host;
class BitmapCache;
class LoadedModule;
struct Placement;
struct ElementState;
struct PlacementLayers;
class LayerCache;

// False in a build without cairo for its target.
bool pictures_available();

// A picture: an ARGB32 cairo surface.
class Image {
 public:
  explicit Image(_cairo_surface* surface) : surface_(surface) {}
  ~Image();
  Image(Image&& other) noexcept : surface_(other.surface_) { other.surface_ = nullptr; }
  Image& operator=(Image&&) = delete;
  Image(const Image&) = delete;

  int width() const;
  int height() const;
  _cairo_surface* surface() const { return surface_; }
  // 0xAARRGGBB of one pixel (premultiplied, as cairo keeps it).
  std::uint32_t pixel(int x, int y) const;
  // Writes a PNG; RunError naming the file when it cannot.
  void write_png(const std::string& path) const;
  // The PNG file's bytes: of the whole picture, or of the rectangle at x, y
  // of width x height (within the picture).
  std::string png() const;
  std::string png(int x, int y, int width, int height) const;

 private:
  _cairo_surface* surface_;
};

class Renderer {
 public:
  explicit Renderer(Host& host);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Panel window `ident` with its gauges; RunError for a window the panel
  // does not declare.
  Image window(int ident);
  // One placement alone, at its placed size (or its background's size).
  Image placement(int index);
  // A gauge's face as its module declares it, before any placement: its
  // background bitmap with the colour key, at the bitmap's size.  RunError
  // for a gauge declared without one.
  Image face(const LoadedModule& module, const gauge::GaugeHeader& gauge);

 private:
  struct Light {
    bool night = false;
    bool panel_lights = false;
  };
  Light light() const;
  void draw_placement(_cairo* cr, const Placement& p, double x, double y, const Light& light);
  // The layer an element is drawn on: the placement's layers (null when it
  // is drawn straight on) and its size in pixels.
  struct LayerSize {
    PlacementLayers* layers;
    int width, height;
    std::pair<int, int> background;
  };
  void draw_element(_cairo* cr, const Placement& p, const ElementState& s, const Light& light, const LayerSize& at);
  _cairo_surface* scaled_mask(PlacementLayers& layers, const gauge::ElementHeader* e, _cairo_surface* mask,
                              const LayerSize& at);
  static void append_appearance(std::string& key, const ElementState& s);

  Host& host_;
  std::unique_ptr<BitmapCache> bitmaps_;
  std::unique_ptr<LayerCache> layers_;
};

}  // namespace bench
