// Sounds synthesised for the modules' WAVE resources: clicks, tones and a
// spoken-word stand-in, the same bytes on every build; and recorded sounds,
// committed files checked against their rows.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/riff.h"
#include "tools/art/art.h"
#include "tools/art/bytes.h"
#include "tools/art/paint.h"

namespace art {

// Builds a complete WAVE file in memory, samples first because the header states their size. The
// row needs at least one channel and 8 or 16 bits per sample: the byte count is divided by the
// block size, and samples are written one or two bytes wide.
std::vector<std::uint8_t> synthesize_wave(const tools::ResourceEntry& e) {
  const std::uint32_t bytes_per_sample = e.bits_per_sample / 8;
  const std::uint32_t block = bytes_per_sample * e.channels;
  const std::uint32_t frames = tools::wave_sample_bytes(e) / block;
  std::vector<std::uint8_t> samples;
  samples.reserve(static_cast<std::size_t>(frames) * block);
  std::uint32_t noise = 0x12345678;  // fixed seed: the same file every build
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / e.sample_rate;
    // Falls evenly from 1 at the first frame to 1/frames at the last.
    const double fade = 1.0 - static_cast<double>(i) / std::max<std::uint32_t>(frames, 1);
    double v = 0.0;
    switch (e.sound.kind) {
      case SoundKind::kClick:
        // Unsigned arithmetic wraps modulo 2^32, which this generator relies on; the state carries
        // over from frame to frame.
        noise = noise * 1664525u + 1013904223u;
        // The top 24 bits are scaled to the range from -1 up to just under 1. The sixth power
        // makes the burst die quickly: halfway through, it is down to 1/64.
        v = (static_cast<double>(noise >> 8) / 8388608.0 - 1.0) * std::pow(fade, 6);
        break;
      case SoundKind::kTone:
        v = 0.5 * std::sin(2 * kPi * e.sound.pitch * t);
        break;
      case SoundKind::kVoice: {
        // Syllable-like bursts of a gliding tone.
        const double syllable = std::fmod(t * 5.0, 1.0);
        // Five syllables a second. The second sine is zero at both ends of a syllable, which hides
        // the jump when the glide starts again. At t = 0.3 the syllable is at 0.5, so the pitch
        // term is raised by 40 and the envelope is at its peak.
        v = 0.5 * std::sin(2 * kPi * (e.sound.pitch + 80 * syllable) * t) * std::sin(kPi * syllable);
        break;
      }
      case SoundKind::kRecorded:
        break;  // copied from its file, never synthesised
    }
    v = std::clamp(v, -1.0, 1.0);
    for (unsigned c = 0; c < e.channels; ++c) {
      if (bytes_per_sample == 1) {
        // 8-bit WAVE samples are unsigned with silence at 128, so -1 to 1 maps to 1 to 255.
        samples.push_back(static_cast<std::uint8_t>(std::lround(128 + v * 127)));
      } else {
        // 16-bit samples are signed; the cast through int16_t keeps the two's complement bits for
        // negative values.
        put16(samples, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))));
      }
    }
  }
  std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36. With 1000 sample bytes it is 1036, in a file of 1044.
  put32(out, static_cast<std::uint32_t>(36 + samples.size()));
  for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, e.channels);
  put32(out, e.sample_rate);
  put32(out, e.sample_rate * block);
  put16(out, block);
  put16(out, e.bits_per_sample);
  for (char c : std::string("data")) out.push_back(static_cast<std::uint8_t>(c));
  put32(out, static_cast<std::uint32_t>(samples.size()));
  out.insert(out.end(), samples.begin(), samples.end());
  return out;
}

// Returns the whole file, header included, once it agrees with its row. On failure it returns
// nullopt and writes the reason to *error, which must not be null; on success *error is left
// alone.
std::optional<std::vector<std::uint8_t>> read_recorded_wave(const tools::ResourceEntry& e,
                                                            const std::string& source_root, std::string* error) {
  const std::string path = source_root + "/" + e.sound.file;
  const auto fail = [&](const std::string& what) {
    *error = "WAVE " + std::to_string(e.id) + ": " + e.sound.file + " " + what;
    return std::nullopt;
  };
  // Zero means the row states no count, and the size checks below would have nothing to compare
  // with.
  if (e.sample_bytes == 0) return fail("is recorded, so its row must state its sample byte count");
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot be read (looked for " + path + ")");
  std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  constexpr std::size_t kHeader = 44;  // RIFF header, 16-byte "fmt " chunk, "data" chunk header
  const std::span<const std::uint8_t> bytes(file);
  if (!platform::RiffReader(bytes).is_form("WAVE")) return fail("is not a RIFF WAVE file");
  platform::RiffReader reader(bytes);
  platform::RiffChunk format, data;
  // The && chain stops at the first failure, so `data` is read only after a good format chunk.
  const bool have_format = reader.next(&format) && format.is("fmt ") && format.body.size() == 16;
  const bool have_data = have_format && reader.next(&data) && data.is("data");
  // Asked before have_data, so that a truncated file is reported as such and not as having the
  // wrong chunks.
  if (reader.malformed()) return fail("is cut short: a chunk runs past the end of the file");
  if (!have_data)
    return fail("does not hold a 16-byte \"fmt \" chunk followed directly by its \"data\" chunk");
  const platform::WaveFormat f = platform::read_wave_format(format.body);
  const auto describe = [](unsigned tag, unsigned channels, unsigned rate, unsigned bits) {
    return "format " + std::to_string(tag) + ", " + std::to_string(channels) + " channel(s), " +
           std::to_string(rate) + " Hz, " + std::to_string(bits) + " bits";
  };
  if (f.format_tag != 1 || f.channels != e.channels || f.samples_per_second != e.sample_rate ||
      f.bits_per_sample != e.bits_per_sample) {
    return fail("is " + describe(f.format_tag, f.channels, f.samples_per_second, f.bits_per_sample) +
                "; its row declares " + describe(1, e.channels, e.sample_rate, e.bits_per_sample));
  }
  const std::uint32_t block = e.channels * (e.bits_per_sample / 8u);
  // Both fields follow from the others: 16-bit mono at 22050 Hz needs a block of 2 and 44100 bytes
  // a second.
  if (f.block_align != block || f.average_bytes_per_second != e.sample_rate * block)
    return fail("has a block alignment or byte rate that does not fit its format");
  if (data.body.size() != e.sample_bytes)
    return fail("holds " + std::to_string(data.body.size()) + " sample bytes; its row declares " +
                std::to_string(e.sample_bytes));
  // An exact total also rejects further chunks after the samples, which the checks above would let
  // through.
  if (file.size() != kHeader + e.sample_bytes || platform::read_le32(bytes, 4) != file.size() - 8)
    return fail("is " + std::to_string(file.size()) + " bytes with RIFF size " +
                std::to_string(platform::read_le32(bytes, 4)) + "; a 44-byte header and its samples make " +
                std::to_string(kHeader + e.sample_bytes));
  return file;
}

}  // namespace art
