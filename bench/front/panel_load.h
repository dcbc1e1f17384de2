// A panel file loaded onto the host as the simulator loads it: its windows
// and virtual-cockpit panels with their backgrounds, its gauges placed and
// installed in file order (the windows' first, then the virtual cockpits'),
// then connected.
//
// Backgrounds: a window's bitmap is the file= one, or the file_NNNN= variant
// for the largest resolution NNNN the window's width reaches (drawn at one
// panel unit a pixel), found in the panel file's folder in any case.  A
// window sized by one size_mm value takes its height from the bitmap's
// proportions, one without size_mm the bitmap's size.  A bitmap that cannot
// be read is a warning and no background.
//
// Virtual-cockpit panels are drawn on their texture (pixel_size, else
// size_mm): their gauges' places and sizes are scaled from size_mm to it.
//
// A gauge the bench cannot place (no such module or gauge, a module file it
// refuses) is a warning, and a placeholder stands in its box: the width and
// height its line gives (a square of its width without a height, 64 x 64
// without either).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/front/panel.h"
#include "bench/host/host.h"

namespace bench {

struct LoadedPanel {
  PanelConfig config;  // as read
  // Each gauge line of config's windows and virtual cockpits, in load
  // order: its window (host ident) and its placement (-1: a placeholder).
  struct Gauge {
    const PanelGaugeLine* line;
    int window;
    int placement;
  };
  std::vector<Gauge> gauges;
  std::vector<std::string> warnings;  // the file's and the loading's, in line order
};

// ParseError for a file that is no panel file; a gauge failing as it is
// installed stops the load with ParseError "file:line: message".
LoadedPanel load_panel(Host& host, const std::string& path);
// The same from the file's text as it stands (a panel edited and not yet
// saved), its backgrounds from the file's folder.  `open` gives windows
// opened or closed since (by ident) the state they are in now, in place
// of their visible= key.
LoadedPanel load_panel(Host& host, const std::string& path, std::string_view text,
                       const std::map<int, bool>& open = {});

inline constexpr int kPlaceholderSide = 64;

// The picture pixels of one panel unit along x and y: a virtual cockpit is
// drawn on its texture (pixel_size over size_mm), a window one unit a pixel.
std::pair<double, double> pixels_per_unit(const PanelWindowConfig& c);

// The host ident of the virtual-cockpit panel named by its section
// ("VCockpit01") or its texture ("$VC01", "VC01"), in any case; RunError
// naming those there are otherwise.
int vcockpit_ident(const Host& host, const std::string& name);
// The first panel window of a loaded panel (not a virtual cockpit);
// RunError, saying how to draw a virtual cockpit instead, when there is
// none.
int first_window(const Host& host, const std::string& panel);

}  // namespace bench
