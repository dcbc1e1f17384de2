// Panel configurations as panel designers write them for the simulator, read
// as leniently as the simulator reads them:
//
//   [Window Titles]
//   Window00=Main Panel
//
//   [Window00]
//   ident=MAIN_PANEL            number, or a standard panel name
//   file=panel_background.bmp   the background bitmap (file_1024= and the
//                               other resolution variants too)
//   size_mm=640,480             or one value: the height in the bitmap's proportions
//   Background_color=20,20,20   fills a window without a bitmap
//   visible=1                   0 starts the window closed (default 1)
//   gauge00=TARVEK_Avionics!Nav Comm 1, 10, 20, 250
//   gauge01=Q918_Instr!Tachometer, 300, 20, 100, 100, 2
//   gauge02=Q918_Instr!Clock, 10, 300   // at its default size
//
//   [VCockpit01]                a virtual-cockpit panel: gauges drawn on a texture
//   size_mm=512,512
//   pixel_size=512,512
//   texture=$VC01
//   gauge00=TARVEK_Avionics!DME, 0, 0, 256
//
// The windows are those of the [Window Titles] list from Window00 up to its
// first gap, as the simulator creates them (every [WindowNN] section when a
// file has no list).  A gauge line is Module!Gauge name, x, y, then
// optionally a width, a height and a parameters string; an empty field is
// absent: no width is the gauge's default size, no height keeps its
// proportions, width 0 places a gauge that is not drawn (a sound gauge).  A
// fifth field that is not a whole number starts the parameters string.
// "//" and ';' start a comment anywhere on a line.  Window without ident=
// get 10000 + their number.
//
// What the bench cannot honour (an unknown key, a malformed value, a line it
// cannot place, a window left out, a repeated ident) is a warning
// "file:line: message" and never stops the file; the first of two repeated
// keys counts.  Only a file that is no panel file at all is an error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/base/text.h"

namespace bench {

struct PanelGaugeLine {
  std::string module_and_gauge;
  int x = 0, y = 0;
  std::optional<int> width, height;  // absent: the default size, the gauge's proportions
  std::optional<std::string> parameters;  // absent when empty
  int line = 0;
};

// A background bitmap a window names: file= (resolution 0) or file_NNNN=.
struct PanelBackgroundFile {
  int resolution = 0;
  std::string name;  // as written, relative to the panel file's folder
  int line = 0;
};

struct PanelWindowConfig {
  bool vcockpit = false;  // a [VCockpitNN] section
  std::string section;    // "Window00", "VCockpit01" as the file writes it
  int number = 0;         // NN
  int ident = 0;          // windows: the ident the gauges and the menu use
  bool visible = true;
  std::string title;      // UTF-8
  int width_mm = 0, height_mm = 0;        // size_mm; 0 absent
  int pixel_width = 0, pixel_height = 0;  // virtual cockpits' pixel_size; 0 absent
  std::string texture;                    // virtual cockpits
  std::vector<PanelBackgroundFile> files;
  std::optional<std::uint32_t> background_color;  // 0xRRGGBB
  std::vector<PanelGaugeLine> gauges;
  int line = 0;
};

struct PanelConfig {
  std::vector<PanelWindowConfig> windows;    // the windows the simulator creates, in the list's order
  std::vector<PanelWindowConfig> vcockpits;  // in file order
  std::vector<std::string> warnings;         // "file:line: message"
};

// The standard window names the format takes for an ident (MAIN_PANEL,
// MINIPANEL ...), case-insensitively; nullopt for any other word.
std::optional<int> panel_window_name(std::string_view word);

// ParseError "file:line: message" or "file: message" for a file that is no
// panel file: not text (a NUL byte), or without any [WindowNN] or
// [VCockpitNN] section.
PanelConfig parse_panel(std::string_view text, const std::string& file_name);

}  // namespace bench
