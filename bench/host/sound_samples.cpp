/*
 * Checks a sound's format and turns its bytes into averaged frame values; unreadable formats count
 * as zero frames and zero seconds.
 */
#include "bench/host/sound_samples.h"

namespace bench {

namespace {
constexpr std::uint16_t kPcm = 1;
}  // namespace

bool SoundSamples::readable() const {
  const platform::WaveFormat& f = format;
  // The last test also keeps block_align above zero for the division in frames(): 16-bit stereo
  // needs 4.
  return f.format_tag == kPcm && (f.channels == 1 || f.channels == 2) &&
         (f.bits_per_sample == 8 || f.bits_per_sample == 16) && f.samples_per_second > 0 &&
         f.block_align == f.channels * (f.bits_per_sample / 8u);
}

std::size_t SoundSamples::frames() const { return readable() ? bytes.size() / format.block_align : 0; }

double SoundSamples::seconds() const {
  return readable() ? static_cast<double>(frames()) / format.samples_per_second : 0.0;
}

// Checks nothing itself: needs a readable format and i below frames().
double SoundSamples::frame(std::size_t i) const {
  const std::size_t width = format.bits_per_sample / 8u;
  const std::uint8_t* at = bytes.data() + i * format.block_align;
  double sum = 0;
  for (std::size_t c = 0; c < format.channels; ++c, at += width) {
    if (width == 1) {
      sum += (at[0] - 128) / 128.0;
    } else {
      // Low byte first: 0x00, 0x80 is -32768, so -1.0.
      const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | (at[1] << 8)));
      sum += value / 32768.0;
    }
  }
  return sum / format.channels;
}

}  // namespace bench
