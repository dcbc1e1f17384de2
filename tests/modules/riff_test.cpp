// The RIFF chunk walker: chunks in order with odd sizes padded, a chunk
// running past the bytes stops the walk, and the format and sample chunks of
// a WAVE file are found wherever they stand.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/riff.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as RIFF stores its numbers, whatever the host's byte order.
void put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// A chunk with its declared size (which may differ from the body given) and
// the pad byte after an odd body.
Bytes chunk(const char* id, const Bytes& body, std::uint32_t declared_size) {
  // The id must have at least four characters, since exactly four are copied.
  Bytes b(id, id + 4);
  put32(b, declared_size);
  b.insert(b.end(), body.begin(), body.end());
  // The pad depends on the real body, not the declared size, and is not counted in it: a body of 3
  // bytes declares 3 but takes 8 + 3 + 1 = 12 bytes.
  if (body.size() % 2 == 1) b.push_back(0);
  return b;
}
Bytes chunk(const char* id, const Bytes& body) { return chunk(id, body, static_cast<std::uint32_t>(body.size())); }

// PCM format: 22050 Hz, mono, 16 bits.
Bytes pcm_format(std::size_t extra = 0) {
  // The fields come to 16 bytes: 2 + 2 + 4 + 4 + 2 + 2. The byte rate must agree with the others:
  // 22050 samples of 2 bytes give 44100.
  Bytes b;
  put16(b, 1);
  put16(b, 1);
  put32(b, 22050);
  put32(b, 44100);
  put16(b, 2);
  put16(b, 16);
  // Zero bytes after the fields make an extended format; 2 of them give 18 bytes in all.
  b.resize(b.size() + extra, 0);
  return b;
}

Bytes riff(const char* form, const std::vector<Bytes>& chunks) {
  Bytes b{'R', 'I', 'F', 'F'};
  put32(b, 0);  // the walker does not rely on the file size field
  b.insert(b.end(), form, form + 4);
  // Chunks arrive with their pad bytes already in place, so they are joined as they are.
  for (const Bytes& c : chunks) b.insert(b.end(), c.begin(), c.end());
  return b;
}

// An even length, so no pad byte is needed, and contents unlike those of the other data chunk in
// the cases, so the comparison shows which chunk was found.
const Bytes kSamples{1, 2, 3, 4, 5, 6};

struct WaveCase {
  const char* what;
  Bytes file;
  std::size_t format_size;  // 0: none found
  std::size_t data_size;    // 0: none found
};

std::vector<WaveCase> wave_cases() {
  // A chunk that overruns is dropped whole, not cut to the bytes there are: data declaring 1000
  // with 6 present gives 0. The size 0xFFFFFFFF also catches a bounds check that adds in 32 bits,
  // where the sum would wrap to a small number.
  return {
      {"format then data", riff("WAVE", {chunk("fmt ", pcm_format()), chunk("data", kSamples)}), 16, 6},
      {"data before format", riff("WAVE", {chunk("data", kSamples), chunk("fmt ", pcm_format())}), 16, 6},
      {"an odd chunk before them is padded",
       riff("WAVE", {chunk("LIST", {9, 9, 9}), chunk("fmt ", pcm_format()), chunk("data", kSamples)}), 16, 6},
      {"an extended format", riff("WAVE", {chunk("fmt ", pcm_format(2)), chunk("data", kSamples)}), 18, 6},
      {"a format too short to read is passed over",
       riff("WAVE", {chunk("fmt ", {1, 0}), chunk("fmt ", pcm_format()), chunk("data", kSamples)}), 16, 6},
      {"the first data chunk counts",
       riff("WAVE", {chunk("fmt ", pcm_format()), chunk("data", kSamples), chunk("data", {7})}), 16, 6},
      {"no data chunk", riff("WAVE", {chunk("fmt ", pcm_format())}), 16, 0},
      {"a data chunk running past the bytes",
       riff("WAVE", {chunk("fmt ", pcm_format()), chunk("data", kSamples, 1000)}), 16, 0},
      {"a chunk running past the bytes hides what follows",
       riff("WAVE", {chunk("LIST", {9, 9}, 0xFFFFFFFF), chunk("fmt ", pcm_format()), chunk("data", kSamples)}), 0, 0},
      {"another form", riff("AVI ", {chunk("fmt ", pcm_format()), chunk("data", kSamples)}), 0, 0},
      {"not RIFF at all", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, 0, 0},
      {"shorter than a header", Bytes{'R', 'I', 'F', 'F'}, 0, 0},
      {"a header alone", riff("WAVE", {}), 0, 0},
      {"a chunk header cut short", [] {
         Bytes b = riff("WAVE", {});
         // Six bytes follow the 12-byte file header, but a chunk header needs eight.
         b.insert(b.end(), {'d', 'a', 't', 'a', 6, 0});
         return b;
       }(), 0, 0},
  };
}

TEST(Riff, FindsTheFormatAndSampleChunks) {
  for (const WaveCase& c : wave_cases()) {
    const platform::WaveChunks found = platform::find_wave_chunks(c.file);
    EXPECT_EQ(found.format.size(), c.format_size) << c.what;
    EXPECT_EQ(found.data.size(), c.data_size) << c.what;
    if (c.data_size != 0) {
      EXPECT_EQ(Bytes(found.data.begin(), found.data.end()), kSamples) << c.what;
    }
    // The 18-byte format is read here as well, so its extra bytes must not disturb the first 16.
    if (c.format_size != 0) {
      const platform::WaveFormat f = platform::read_wave_format(found.format);
      EXPECT_EQ(f.format_tag, 1u) << c.what;
      EXPECT_EQ(f.channels, 1u) << c.what;
      EXPECT_EQ(f.samples_per_second, 22050u) << c.what;
      EXPECT_EQ(f.average_bytes_per_second, 44100u) << c.what;
      EXPECT_EQ(f.block_align, 2u) << c.what;
      EXPECT_EQ(f.bits_per_sample, 16u) << c.what;
    }
  }
}

TEST(Riff, WalksEveryChunkInOrderAndReportsAnOverrun) {
  // The last chunk declares 50 bytes but has 1 and its pad. The empty one before it is valid and
  // must not end the walk.
  const Bytes file = riff("WAVE", {chunk("abcd", {1, 2, 3}), chunk("efgh", {}), chunk("ijkl", {4}, 50)});
  platform::RiffReader reader(file);
  ASSERT_TRUE(reader.is_form("WAVE"));
  EXPECT_FALSE(reader.is_form("AVI "));
  std::vector<std::string> seen;
  platform::RiffChunk c;
  while (reader.next(&c)) seen.push_back(std::string(c.id, 4) + ":" + std::to_string(c.body.size()));
  // Sizes leave out the pad byte, and the overrunning chunk is not handed out at all.
  EXPECT_EQ(seen, (std::vector<std::string>{"abcd:3", "efgh:0"}));
  // The walk ends the same way at a clean end and at an overrun; only this flag tells them apart.
  EXPECT_TRUE(reader.malformed());

  const Bytes padded = riff("WAVE", {chunk("abcd", {1})});
  platform::RiffReader whole(padded);
  // The body is empty because only the state after the last chunk matters.
  while (whole.next(&c)) {
  }
  EXPECT_FALSE(whole.malformed()) << "ending on a pad byte is the end, not an overrun";
}

TEST(Riff, AShortFormatReadsAsZero) {
  // Four bytes would hold a format tag and a channel count, both 1, but a format below 16 bytes is
  // not read in part, so the tag comes back as 0.
  const Bytes short_format{1, 0, 1, 0};
  const platform::WaveFormat f = platform::read_wave_format(short_format);
  EXPECT_EQ(f.format_tag, 0u);
  EXPECT_EQ(f.average_bytes_per_second, 0u);
}

}  // namespace
