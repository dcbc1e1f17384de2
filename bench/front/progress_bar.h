// A progress bar on a terminal, for a scenario that flies for a while: one
// line redrawn in place at most ten times a second, with the share of the
// scenario's bench time flown, the seconds, and the part it is in.
//
//   [##########----------]  48%   640 / 1323 s  Nav Comm 2 in test position while held
//
// On anything that is not a terminal it draws nothing, so logs and pipes
// get only what the program prints.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

namespace bench {

class ProgressBar {
 public:
  // Draws on `to` only when it is a terminal.
  explicit ProgressBar(std::FILE* to);
  ~ProgressBar() { clear(); }
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  bool shown() const { return terminal_; }
  void show(double time, double planned, std::string_view phase);
  // Takes the bar off its line.
  void clear();

  // The line drawn for these values in `width` columns (at least 20).
  static std::string line(double time, double planned, std::string_view phase, int width);

 private:
  std::FILE* to_;
  bool terminal_ = false;
  bool drawn_ = false;
  int width_ = 80;
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace bench
