// Bitmap files a panel names for its windows' backgrounds (Windows BMP: the
// 8-bit palette and 24-bit forms panels use, and the others the format
// has), read into plain pixels.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace bench {

// Pixels as 0xAARRGGBB, rows from the top, each pixel opaque (0xFF alpha)
// or, where a colour key made it see-through, 0.
struct PixelImage {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

// What a background may be at the most: each side, and all its pixels.
inline constexpr int kLargestBitmapSide = 8192;
inline constexpr std::uint64_t kMostBitmapPixels = std::uint64_t{1} << 24;
inline constexpr std::uintmax_t kLargestBitmapFile = 64u << 20;

// A BMP file's bytes read into pixels, pure black (0, 0, 0) see-through as
// the simulator shows a panel background; false, with the reason in
// `error`, for bytes that are not a BMP the reader takes, or one larger than
// the limits above.
bool read_bitmap(std::span<const std::uint8_t> bytes, PixelImage& image, std::string& error);

// The same from a file; the reason names the file.
bool read_bitmap_file(const std::string& path, PixelImage& image, std::string& error);

}  // namespace bench
