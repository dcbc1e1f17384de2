/*
 * Turns the bytes of a BMP into 0xAARRGGBB pixels, refusing what is damaged or too large before
 * any decoding. read_bitmap_file checks the path and size, loads the bytes and hands them to
 * read_bitmap, which does its own length check on the header fields, asks stb_image for the
 * dimensions, and only then decodes. Each failure returns false with a reason in `error`, to which
 * the file form adds the path.
 */
#include "bench/base/bitmap_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

// stb_image, BMP alone, its failures as plain reasons; compiled here once.
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
// The decoder's own bound, equal to kLargestBitmapSide but set separately: raising only that
// constant would leave larger images refused here.
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuseless-cast"
#endif
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace bench {

bool read_bitmap(std::span<const std::uint8_t> bytes, PixelImage& image, std::string& error) {
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') {
    error = "not a BMP file";
    return false;
  }
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    error = "larger than a bitmap file can be";
    return false;
  }
  // An uncompressed bitmap holds all its rows: one cut short is damaged
  // (the reader would take the missing rows as black).
  const auto u32 = [&](std::size_t at) {
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 | std::uint32_t(bytes[at + 2]) << 16 |
           std::uint32_t(bytes[at + 3]) << 24;
  };
  // 34 bytes reach the end of the last field read, compression at 30 to 33. Headers under 40 bytes
  // lay out their fields differently, so they go straight to the decoder.
  if (bytes.size() >= 34 && u32(14) >= 40) {
    const std::uint64_t offset = u32(10), width = u32(18), bits = bytes[28] | bytes[29] << 8, compression = u32(30);
    // The height is signed: a negative one means rows stored from the top, and its size is still
    // the row count.
    const std::uint64_t rows = static_cast<std::uint64_t>(std::llabs(static_cast<std::int32_t>(u32(22))));
    // Only these two forms have a length that follows from the dimensions; run-length data does
    // not. Sides past the limit are left to the check below.
    if ((compression == 0 || compression == 3) && width <= std::uint64_t(kLargestBitmapSide) &&
        rows <= std::uint64_t(kLargestBitmapSide)) {
      // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 * 4 = 12
      // bytes, so 2 rows at offset 54 need 78.
      const std::uint64_t needed = offset + (width * bits + 31) / 32 * 4 * rows;
      if (bytes.size() < needed) {
        error = "cut short: " + std::to_string(bytes.size()) + " of " + std::to_string(needed) + " bytes";
        return false;
      }
    }
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
    error = std::string("not a BMP the bench reads (") + stbi_failure_reason() + ")";
    return false;
  }
  // Both limits count: 8192 x 8192 passes on its sides but has four times the pixels allowed,
  // while 4096 x 4096 just fits.
  if (width <= 0 || height <= 0 || width > kLargestBitmapSide || height > kLargestBitmapSide ||
      std::uint64_t(width) * std::uint64_t(height) > kMostBitmapPixels) {
    error = std::to_string(width) + " x " + std::to_string(height) + " pixels: larger than a background may be (" +
            std::to_string(kLargestBitmapSide) + " pixels a side, " + std::to_string(kMostBitmapPixels) + " in all)";
    return false;
  }
  stbi_uc* rgb = stbi_load_from_memory(data, length, &width, &height, &channels, 3);
  if (rgb == nullptr) {
    error = std::string("a damaged BMP (") + stbi_failure_reason() + ")";
    return false;
  }
  // `image` is touched only from here on, so a refused bitmap leaves the caller's pixels as they
  // were.
  image.width = width;
  image.height = height;
  image.pixels.resize(std::size_t(width) * std::size_t(height));
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const std::uint32_t r = rgb[3 * i], g = rgb[3 * i + 1], b = rgb[3 * i + 2];
    const std::uint32_t colour = r << 16 | g << 8 | b;
    image.pixels[i] = colour == 0 ? 0 : 0xFF000000u | colour;
  }
  stbi_image_free(rgb);
  return true;
}

bool read_bitmap_file(const std::string& path, PixelImage& image, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = path + ": no such file";
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kLargestBitmapFile) {
    error = path + ": larger than 64 MiB";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // A file that did not open, or that ends before `size` bytes, fails here.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    error = path + ": cannot be read";
    return false;
  }
  if (!read_bitmap(bytes, image, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace bench
