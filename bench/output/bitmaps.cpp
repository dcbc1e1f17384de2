/*
 * Turns bitmap resources and panel backgrounds into cairo ARGB32 surfaces and keeps them for
 * reuse. A first lookup decodes the resource, measures its edges and stores both results; later
 * lookups return the same surface. Backgrounds sit in a second map keyed by the shared image. The
 * cache owns each surface it hands out, so a caller must neither destroy one nor use it after the
 * cache has let it go.
 */
#include "bench/output/bitmaps.h"

#include <cstring>

#include "bench/host/module.h"
#include "platform/little_endian.h"
#include "platform/resource_pack.h"

namespace bench {

namespace {

// One pixel of a row: palette index for 1, 4 and 8 bits; blue, green, red
// for 16 (5-5-5), 24 and 32 bits.
std::uint32_t pixel_rgb(std::span<const std::uint8_t> row, int x, int bits, std::span<const std::uint8_t> palette) {
  // Palette entries are four bytes: blue, green, red and one unused. An index past the palette
  // gives black, which the colour key then makes clear: with 64 bytes, index 15 is read and index
  // 16 gives 0.
  const auto from_palette = [&](unsigned index) -> std::uint32_t {
    if (4u * index + 3 > palette.size()) return 0;
    return std::uint32_t{palette[4 * index + 2]} << 16 | std::uint32_t{palette[4 * index + 1]} << 8 | palette[4 * index];
  };
  switch (bits) {
    // The leftmost pixel is the highest bit: x = 10 takes row[1] shifted right by 5.
    case 1: return from_palette((row[x / 8] >> (7 - x % 8)) & 1);
    // Two pixels share a byte, the even x in the high half.
    case 4: return from_palette((row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
    case 8: return from_palette(row[x]);
    case 16: {
      const unsigned v = row[2 * x] | row[2 * x + 1] << 8;
      // Repeating the top bits at the bottom stretches five bits over the full range: 31 becomes
      // 255 and 16 becomes 132, where a plain shift would stop at 248.
      const auto scale = [](unsigned five) { return (five << 3) | (five >> 2); };
      return scale((v >> 10) & 31) << 16 | scale((v >> 5) & 31) << 8 | scale(v & 31);
    }
    case 24: return std::uint32_t{row[3 * x + 2]} << 16 | std::uint32_t{row[3 * x + 1]} << 8 | row[3 * x];
    default: return std::uint32_t{row[4 * x + 2]} << 16 | std::uint32_t{row[4 * x + 1]} << 8 | row[4 * x];
  }
}

}  // namespace

cairo_surface_t* decode_bitmap(std::span<const std::uint8_t> dib) {
  const auto info = platform::read_bitmap_info(dib, nullptr);
  if (!info) return nullptr;
  const std::uint32_t header = platform::read_le32(dib, 0);
  // Zero means the full palette for the depth, so 4 bits per pixel gives 16 entries, 64 bytes.
  const std::uint32_t colours = platform::read_le32(dib, 32);
  const std::uint32_t compression = platform::read_le32(dib, 16);
  // Above 8 bits there is no palette to look up, but with compression 3 a 40-byte header is
  // followed by three 4-byte colour masks, and the rows start after them.
  const std::size_t palette_size =
      info->bits_per_pixel <= 8 ? 4u * (colours ? colours : 1u << info->bits_per_pixel)
                                : (compression == 3 && header == 40 ? 12 : 0);
  const auto palette = dib.subspan(header, info->bits_per_pixel <= 8 ? palette_size : 0);
  // Rows are padded to whole 32-bit words: 5 pixels at 24 bits are 120 bits, which take 16 bytes.
  const std::size_t stride = ((std::size_t(info->width) * info->bits_per_pixel + 31) / 32) * 4;
  const std::size_t pixels = header + palette_size;

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, info->width, info->height);
  // Cairo reports failure through an error surface, not a null pointer, so the status has to be
  // asked.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  // Cairo needs a flush before its pixels are touched directly and mark_dirty afterwards, or it
  // may draw from stale data.
  cairo_surface_flush(surface);
  unsigned char* out = cairo_image_surface_get_data(surface);
  const int out_stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < info->height; ++y) {
    // Rows run bottom-up unless the height was given negative.
    const int source_row = info->top_down ? y : info->height - 1 - y;
    const auto row = dib.subspan(pixels + stride * std::size_t(source_row), stride);
    for (int x = 0; x < info->width; ++x) {
      const std::uint32_t rgb = pixel_rgb(row, x, info->bits_per_pixel, palette);
      // With alpha only 0 or 255, the colours need no premultiplying: 0x000001 becomes 0xFF000001,
      // and pure black becomes 0.
      const std::uint32_t argb = rgb == 0 ? 0 : (0xFF000000u | rgb);  // the colour key
      std::memcpy(out + std::size_t(y) * out_stride + 4 * std::size_t(x), &argb, 4);
    }
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

BitmapCache::~BitmapCache() { clear(); }

void BitmapCache::clear() {
  // A null here records a bitmap that could not be had, so it is skipped.
  for (auto& [key, surface] : images_) {
    if (surface) cairo_surface_destroy(surface);
  }
  images_.clear();
  // Edge results are keyed by surface address, which a later surface may be given again, so they
  // go together with the surfaces.
  opaque_edges_.clear();
  for (auto& [image, surface] : backgrounds_) cairo_surface_destroy(surface);
  backgrounds_.clear();
}

namespace {
bool edges_are_opaque(cairo_surface_t* surface) {
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const auto opaque = [&](int x, int y) {
    std::uint32_t argb;
    std::memcpy(&argb, data + std::size_t(y) * stride + 4 * std::size_t(x), 4);
    return (argb >> 24) == 0xFF;
  };
  for (int x = 0; x < w; ++x)
    if (!opaque(x, 0) || !opaque(x, h - 1)) return false;
  for (int y = 0; y < h; ++y)
    if (!opaque(0, y) || !opaque(w - 1, y)) return false;
  return true;
}
}  // namespace

void BitmapCache::forget_unused_backgrounds() {
  for (auto it = backgrounds_.begin(); it != backgrounds_.end();) {
    // The map's own key counts as one holder, so a count of 1 means nobody else has the image.
    if (it->first.use_count() > 1) {
      ++it;
      continue;
    }
    opaque_edges_.erase(it->second);
    cairo_surface_destroy(it->second);
    it = backgrounds_.erase(it);
  }
}

// The key is the image's identity, not its content: two equal images get two surfaces. Holding the
// key also keeps the image alive, so its address cannot be reused while the entry stands.
cairo_surface_t* BitmapCache::background(const std::shared_ptr<const PixelImage>& image) {
  if (auto found = backgrounds_.find(image); found != backgrounds_.end()) return found->second;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image->width, image->height);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < image->height; ++y) {
    // Opaque or clear: premultiplied as they stand.
    std::memcpy(data + std::size_t(y) * std::size_t(stride), image->pixels.data() + std::size_t(y) * std::size_t(image->width),
                4 * std::size_t(image->width));
  }
  cairo_surface_mark_dirty(surface);
  backgrounds_.emplace(image, surface);
  return surface;
}

// A surface that was never measured, a background or null among them, answers false.
bool BitmapCache::opaque_edges(cairo_surface_t* surface) const {
  const auto found = opaque_edges_.find(surface);
  return found != opaque_edges_.end() && found->second;
}

cairo_surface_t* BitmapCache::get(const LoadedModule& module, std::int64_t id) {
  // The module counts by its address, so an entry is good only while that module lives.
  const auto key = std::make_pair(&module, id);
  if (const auto found = images_.find(key); found != images_.end()) return found->second;
  cairo_surface_t* surface = nullptr;
  // Checked before narrowing, since 4294967296 would otherwise wrap round to id 0.
  if (id >= 0 && id <= UINT32_MAX)
    surface = decode_bitmap(module.resources().find(platform::kResourceBitmap, static_cast<std::uint32_t>(id)));
  // A null is stored too, so a missing or unreadable bitmap is not tried again on each draw.
  images_.emplace(key, surface);
  if (surface) opaque_edges_.emplace(surface, edges_are_opaque(surface));
  return surface;
}

}  // namespace bench
