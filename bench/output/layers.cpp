/*
 * Owns one cairo surface a layer and decides whether its pixels can be used again: the caller asks
 * holds(), draws into surface() when it says false, and calls forget() when that drawing failed.
 */
#include "bench/output/layers.h"

#include <utility>

namespace bench {

Layer::~Layer() {
  if (surface_) cairo_surface_destroy(surface_);
}

Layer& Layer::operator=(Layer&& other) noexcept {
  if (this != &other) {
    if (surface_) cairo_surface_destroy(surface_);
    key_ = std::move(other.key_);
    surface_ = std::exchange(other.surface_, nullptr);
  }
  return *this;
}

bool Layer::holds(const std::string& key, int width, int height) {
  if (surface_ && key_ == key) return true;
  if (!surface_ || cairo_image_surface_get_width(surface_) != width || cairo_image_surface_get_height(surface_) != height) {
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  } else {
    // Same size, so the surface is kept; the old pixels would otherwise show through the new
    // drawing.
    cairo_t* cr = cairo_create(surface_);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  key_ = key;
  return false;
}

}  // namespace bench
