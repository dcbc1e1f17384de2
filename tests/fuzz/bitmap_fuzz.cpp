// Fuzzes the background bitmap reader: any bytes are read into an image
// within the limits, every pixel opaque or see-through, or refused with a
// reason; never a crash, a read past the bytes or a huge allocation.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "bench/base/bitmap_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bench::PixelImage image;
  std::string error;
  if (!bench::read_bitmap(std::span<const std::uint8_t>(data, size), image, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (image.width <= 0 || image.height <= 0 || image.width > bench::kLargestBitmapSide ||
      image.height > bench::kLargestBitmapSide ||
      image.pixels.size() != std::size_t(image.width) * std::size_t(image.height))
    std::abort();
  for (std::uint32_t p : image.pixels) {
    if (p >> 24 != 0 && p >> 24 != 0xFF) std::abort();
    if (p >> 24 == 0 && p != 0) std::abort();
  }
  return 0;
}
