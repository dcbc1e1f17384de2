// Drawing and encoding of module resources: bitmaps as 8-bit palette or
// 24-bit BMP files, sounds as PCM WAVE files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/resource_list.h"

namespace art {

// An RGB picture, rows top-down.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // 3 bytes a pixel
};

// The fixed palette of every 8-bit bitmap: a 6 x 6 x 6 colour cube (index 0
// is black) followed by 40 greys.
struct Rgb {
  std::uint8_t r, g, b;
};
const Rgb* palette();
std::uint8_t nearest_palette_index(Rgb colour);

Picture draw_bitmap(const tools::ResourceEntry& entry);

// Whole .bmp files (with the 14-byte file header).
std::vector<std::uint8_t> encode_bmp8(const Picture& picture);
std::vector<std::uint8_t> encode_bmp24(const Picture& picture);
inline constexpr std::size_t kBmpFileHeaderSize = 14;

std::vector<std::uint8_t> synthesize_wave(const tools::ResourceEntry& entry);

// A recorded sound's committed file (its path taken from `source_root`),
// when it is exactly what its row declares: a RIFF WAVE file of a 16-byte
// PCM "fmt " chunk in the row's format followed directly by a "data" chunk of
// the row's sample byte count, and nothing else.  Otherwise empty, with the
// reason in *error.
std::optional<std::vector<std::uint8_t>> read_recorded_wave(const tools::ResourceEntry& entry,
                                                            const std::string& source_root, std::string* error);

// A contact sheet of pictures, each with its id, as PNG: what a person looks
// at to check the art.  Pictures are shown through the 8-bit palette where
// that is how the module holds them.
bool write_contact_sheet(const std::string& path, const std::vector<std::pair<const tools::ResourceEntry*, Picture>>& pictures);

}  // namespace art
