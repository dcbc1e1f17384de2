/*
 * Draws one status line on a terminal and redraws it in place. show asks line for the text and
 * writes it over the last one, and clear wipes it; drawn_ ties them together, so clear writes
 * nothing unless a bar is up.
 */
#include "bench/front/progress_bar.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/base/text.h"

#if !defined(_WIN32)
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace bench {

namespace {

constexpr auto kRedraw = std::chrono::milliseconds(100);
constexpr int kBarCells = 20;

// The first `columns` characters of UTF-8 text, cut with "..." where it
// goes on.
std::string fitted(std::string_view text, int columns) {
  // A byte that starts no valid sequence counts as one character, so the loop always moves on.
  std::vector<std::string_view> characters;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = std::max<std::size_t>(utf8_sequence(text.substr(i)), 1);
    characters.push_back(text.substr(i, n));
    i += n;
  }
  const bool cut = static_cast<int>(characters.size()) > columns;
  // At 10 columns a 15-character text keeps 7 characters and "..."; at 2 columns only ".." is
  // left.
  const std::size_t kept = cut ? static_cast<std::size_t>(std::max(columns - 3, 0)) : characters.size();
  std::string out;
  for (std::size_t i = 0; i < kept; ++i) out.append(characters[i]);
  if (cut) out.append(static_cast<std::size_t>(std::min(3, columns)), '.');
  return out;
}

}  // namespace

ProgressBar::ProgressBar(std::FILE* to) : to_(to) {
#if defined(_WIN32)
  terminal_ = false;  // gaugebench.exe draws no bar
#else
  terminal_ = ::isatty(::fileno(to)) != 0;
  winsize size{};
  // The width stays 80 when the terminal gives no size or one under 20 columns.
  if (terminal_ && ::ioctl(::fileno(to), TIOCGWINSZ, &size) == 0 && size.ws_col >= 20) width_ = size.ws_col;
#endif
}

std::string ProgressBar::line(double time, double planned, std::string_view phase, int width) {
  const double share = planned > 0 ? std::clamp(time / planned, 0.0, 1.0) : 0.0;
  // Rounding down keeps the bar from looking full early: 199 of 200 s fills 19 cells and reads
  // 99%.
  const int filled = static_cast<int>(std::floor(share * kBarCells));
  char numbers[64];
  std::snprintf(numbers, sizeof numbers, "] %3d%%  %5.0f / %.0f s  ", static_cast<int>(std::floor(share * 100)), time,
                planned);
  std::string out = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                    std::string(static_cast<std::size_t>(kBarCells - filled), '-') + numbers;
  // One column stays free so that the line does not wrap, which would defeat the redraw in place.
  // The text so far is ASCII, so its bytes are its columns.
  const int room = std::max(width, 20) - 1 - static_cast<int>(out.size());
  if (room > 0) out += fitted(phase, room);
  return out;
}

void ProgressBar::show(double time, double planned, std::string_view phase) {
  if (!terminal_) return;
  const auto now = std::chrono::steady_clock::now();
  // After clear the next call draws at once, whatever the time since the last.
  if (drawn_ && now - last_ < kRedraw) return;
  last_ = now;
  std::fprintf(to_, "\r\033[K%s", line(time, planned, phase, width_).c_str());
  std::fflush(to_);
  drawn_ = true;
}

void ProgressBar::clear() {
  if (!drawn_) return;
  std::fprintf(to_, "\r\033[K");
  std::fflush(to_);
  drawn_ = false;
}

}  // namespace bench
