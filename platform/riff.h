// Walking the chunks of a RIFF file held in memory, and finding the format
// and sample chunks of a WAVE sound.  Every read is checked against the
// bytes given; nothing allocates or throws, so module code may use it on its
// own resources as well as the tools and the bench.
//
// A RIFF file is "RIFF", a 32-bit size, a form type ("WAVE"), then chunks:
// a four-character id, a 32-bit body size and the body, padded to an even
// length.  All numbers are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "platform/little_endian.h"
#include "platform/platform.h"

namespace platform {

struct RiffChunk {
  char id[4];
  std::span<const std::uint8_t> body;

  bool is(const char (&name)[5]) const { return std::memcmp(id, name, 4) == 0; }
};

// The chunks of one RIFF file in file order.
class RiffReader {
 public:
  explicit RiffReader(std::span<const std::uint8_t> file) : bytes_(file) {}

  // True when the file starts with a RIFF header of this form type.
  bool is_form(const char (&form)[5]) const {
    return bytes_.size() >= 12 && std::memcmp(bytes_.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes_.data() + 8, form, 4) == 0;
  }

  // The next chunk.  False at the end of the file, and also at a chunk
  // whose body runs past the end of the bytes (then malformed() is true).
  bool next(RiffChunk* chunk) {
    if (bytes_.size() < 12 || at_ > bytes_.size() - 8) return false;
    const std::uint32_t size = read_le32(bytes_, at_ + 4);
    if (size > bytes_.size() - at_ - 8) {
      malformed_ = true;
      return false;
    }
    std::memcpy(chunk->id, bytes_.data() + at_, 4);
    chunk->body = bytes_.subspan(at_ + 8, size);
    at_ += 8 + std::size_t{size} + (size & 1);
    return true;
  }

  bool malformed() const { return malformed_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 12;  // past the RIFF header
  bool malformed_ = false;
};

// The first "fmt " chunk of at least the 16 bytes of a PCM format, and the
// first "data" chunk.  Either is empty when the file does not hold it before
// its end or before a chunk that runs past the bytes; both are empty when the
// bytes are not a RIFF WAVE file.
struct WaveChunks {
  std::span<const std::uint8_t> format;
  std::span<const std::uint8_t> data;
};

inline WaveChunks find_wave_chunks(std::span<const std::uint8_t> file) {
  WaveChunks found;
  RiffReader reader(file);
  if (!reader.is_form("WAVE")) return found;
  bool have_format = false, have_data = false;
  RiffChunk chunk;
  while (!(have_format && have_data) && reader.next(&chunk)) {
    if (!have_format && chunk.is("fmt ") && chunk.body.size() >= 16) {
      found.format = chunk.body;
      have_format = true;
    } else if (!have_data && chunk.is("data")) {
      found.data = chunk.body;
      have_data = true;
    }
  }
  return found;
}

// The fields of a format chunk body; all zero when it is shorter than 16
// bytes.
inline WaveFormat read_wave_format(std::span<const std::uint8_t> format) {
  WaveFormat f{};
  if (format.size() < 16) return f;
  f.format_tag = read_le16(format, 0);
  f.channels = read_le16(format, 2);
  f.samples_per_second = read_le32(format, 4);
  f.average_bytes_per_second = read_le32(format, 8);
  f.block_align = read_le16(format, 12);
  f.bits_per_sample = read_le16(format, 14);
  return f;
}

}  // namespace platform
