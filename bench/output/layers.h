// What the renderer keeps of a placement between pictures, so that a frame
// draws again only what moved.
//
// A placement's picture is drawn at its placed size into a layer of its
// own and painted onto the window.  The layer is kept with a key that
// spells out everything its pixels depend on (the light, the size, each
// element's kind, bitmap, position, flags and drawn values, a string's
// text and colours); a frame whose key is the last one's paints the kept
// layer and draws nothing.  Within a placement that changed, each run of
// consecutive static images (the face under the needles, a bezel over
// them) is kept the same way: drawn once at the placed scale and painted
// as it stands while its key holds; so is a sprite's mask, which turns and
// moves nothing.
//
// Layers are ARGB32 surfaces the size of the placement; a placement larger
// than kLargestLayer pixels a side is drawn straight on, unkept.
#pragma once

#include <cairo.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

inline constexpr int kLargestLayer = 4096;

// A layer and the key of what it shows; an empty key shows nothing yet.
class Layer {
 public:
  Layer() = default;
  ~Layer();
  Layer(Layer&& other) noexcept : key_(std::move(other.key_)), surface_(other.surface_) { other.surface_ = nullptr; }
  Layer& operator=(Layer&& other) noexcept;
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  // True when the layer shows `key`.  Else the layer is made ready to be
  // drawn anew for `key` at `width` x `height` (cleared to transparent) and
  // false is returned.
  bool holds(const std::string& key, int width, int height);
  // Forgets what the layer shows (after a drawing that failed half way).
  void forget() { key_.clear(); }
  cairo_surface_t* surface() const { return surface_; }

 private:
  std::string key_;
  cairo_surface_t* surface_ = nullptr;
};

// The layers of one placement: the whole picture and its static runs in
// drawing order.  `owner` tells a placement index used again for another
// gauge.
struct PlacementLayers {
  const void* owner = nullptr;
  Layer whole;
  std::vector<Layer> runs;
  std::map<const void*, Layer> masks;  // by element: its mask at the placed scale
};

// The layers of every placement a renderer draws, by placement index.
class LayerCache {
 public:
  // The placement's layers, emptied first when the index now names another
  // gauge (`owner`, its header) than they were drawn for.
  PlacementLayers& of(int index, const void* owner) {
    PlacementLayers& layers = placements_[index];
    if (layers.owner != owner) layers = PlacementLayers{owner, {}, {}, {}};
    return layers;
  }
  // Lets go of the layers of the placements `gone(index)` names.
  template <typename Gone>
  void forget_if(Gone&& gone) {
    std::erase_if(placements_, [&](const auto& entry) { return gone(entry.first); });
  }

 private:
  std::map<int, PlacementLayers> placements_;
};

// Appends the bytes of a value to a key.
template <typename T>
void append_key(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace bench
