#include "bench/output/sound_mix.h"

#include <algorithm>
#include <cmath>

namespace bench {

namespace {

// Sample times are whole samples apart; a time computed as a sum may land a
// hair before its sample.
constexpr double kTimeSlack = 1e-9;

// The first track sample at or after a time; times past any track are held
// just past the longest one.
std::uint64_t sample_at(double seconds, int rate) {
  if (!(seconds > 0)) return 0;
  seconds = std::min(seconds, 2 * SoundMixer::kLongestTrack);
  return static_cast<std::uint64_t>(std::ceil(seconds * rate - kTimeSlack));
}

}  // namespace

double attenuation_gain(std::int32_t volume) { return std::pow(10.0, volume / 2000.0); }

double SoundMixer::natural_end(const std::vector<SessionSound>& sounds, double session_end) {
  double end = session_end;
  for (const SessionSound& s : sounds) {
    if (!s.samples) continue;
    const double stop = s.loop ? s.stop : std::min(s.stop, s.start + s.samples->seconds());
    if (std::isfinite(stop)) end = std::max(end, stop);
  }
  return end;
}

SoundMixer::SoundMixer(std::vector<SessionSound> sounds, double end, int rate) : sounds_(std::move(sounds)), rate_(rate) {
  if (end > kLongestTrack) {
    end = kLongestTrack;
    cut_ = true;
  }
  length_ = sample_at(end, rate_);
  for (std::size_t i = 0; i < sounds_.size(); ++i) {
    const SessionSound& s = sounds_[i];
    if (!s.samples || s.samples->frames() == 0 || !(s.start >= 0)) continue;
    double stop = s.stop;
    if (!s.loop) stop = std::min(stop, s.start + s.samples->seconds());
    const std::uint64_t first = sample_at(s.start, rate_);
    const std::uint64_t last = std::min(sample_at(std::min(stop, end), rate_), length_);
    if (first >= last) continue;
    voices_.push_back({i, first, last, attenuation_gain(s.volume), static_cast<double>(first) / rate_ - s.start});
  }
  std::stable_sort(voices_.begin(), voices_.end(), [](const Voice& a, const Voice& b) { return a.first < b.first; });
}

// Adds a voice's samples for track samples [from, to) into sum_, whose
// first entry is track sample position_.  Between two source frames the
// value is interpolated; past the last frame a loop goes on from the first,
// a sound played once fades to silence.
void SoundMixer::add(const Voice& v, std::uint64_t from, std::uint64_t to) {
  const SoundSamples& samples = *sounds_[v.sound].samples;
  const bool loop = sounds_[v.sound].loop;
  const std::size_t frames = samples.frames();
  const double source_rate = samples.format.samples_per_second;
  for (std::uint64_t n = from; n < to; ++n) {
    const double seconds = static_cast<double>(n - v.first) / rate_ + v.offset;
    double position = std::max(0.0, seconds * source_rate);
    if (loop) position = std::fmod(position, static_cast<double>(frames));
    const auto i = static_cast<std::size_t>(position);
    const double fraction = position - static_cast<double>(i);
    if (i >= frames) continue;
    const double a = samples.frame(i);
    const std::size_t next = i + 1 < frames ? i + 1 : loop ? 0 : frames;
    const double b = next < frames ? samples.frame(next) : 0.0;
    sum_[n - position_] += (a + (b - a) * fraction) * v.gain;
  }
}

std::size_t SoundMixer::render(std::span<std::int16_t> out) {
  const std::uint64_t left = length_ - position_;
  const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), left));
  if (count == 0) return 0;
  const std::uint64_t end = position_ + count;
  sum_.assign(count, 0.0);
  while (next_voice_ < voices_.size() && voices_[next_voice_].first < end) active_.push_back(next_voice_++);
  for (std::size_t index : active_) {
    const Voice& v = voices_[index];
    add(v, std::max(v.first, position_), std::min(v.last, end));
  }
  std::erase_if(active_, [&](std::size_t index) { return voices_[index].last <= end; });
  for (std::size_t i = 0; i < count; ++i) {
    const double value = std::round(sum_[i] * 32768.0);
    out[i] = static_cast<std::int16_t>(std::clamp(value, -32768.0, 32767.0));
  }
  position_ = end;
  return count;
}

}  // namespace bench
