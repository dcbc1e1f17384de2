// Panel configurations as panel designers write them for the simulator:
//
//   [Window Titles]
//   Window00=Main Panel
//
//   [Window00]
//   ident=MAIN_PANEL            number, or a standard panel name
//   size_mm=640,480
//   position=7
//   visible=1                   0 starts the window closed (default 1)
//   gauge00=TARVEK_Avionics!Nav Comm 1, 10, 20, 250
//   gauge01=Q918_Instr!Tachometer, 300, 20, 100, 100, 2
//
// A gauge line is Module!Gauge name, x, y, width, then optionally a height
// and a parameters string.  A fifth field that is a whole number is the
// height, so a parameters string that starts with a digit needs the height
// before it.  Lines starting with ';' or "//" are comments; sections and
// keys the bench has no use for are skipped.  Window without ident= get
// 10000 + their number.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/base/text.h"

namespace bench {

struct PanelGaugeLine {
  std::string module_and_gauge;
  int x = 0, y = 0, width = 0, height = 0;
  std::optional<std::string> parameters;
  int line = 0;
};

struct PanelWindowConfig {
  int number = 0;  // NN of [WindowNN]
  int ident = 0;
  bool visible = true;
  std::string title;
  int width_mm = 0, height_mm = 0;
  std::vector<PanelGaugeLine> gauges;
  int line = 0;
};

struct PanelConfig {
  std::vector<PanelWindowConfig> windows;
  // "file:line: message" for lines the simulator would pass over: unknown
  // keys (a misspelt gauge line among them) and repeated ones (the first
  // counts, as the simulator reads these files).
  std::vector<std::string> warnings;
};

// Throws ParseError "file:line: message" for malformed input.
PanelConfig parse_panel(std::string_view text, const std::string& file_name);

}  // namespace bench
