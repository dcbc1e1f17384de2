// The switch buttons' parameters-string language.
//
// Single lower-case letters, each followed at once by its argument, found
// with find_parameter (anything from the first '/', '#' or apostrophe on is
// comment):
//   b N      install: background bitmap, a multiple of 10 from 10 to 310
//   h NAME   install: help id of the whole-gauge rectangle (name or number)
//   o NAME   click: open that panel window (every occurrence)
//   c NAME   click: close it (every occurrence)
//   t NAME   click: toggle it (every occurrence)
//   p N      click, first occurrence only: n > 0 sends PanelStepForward n
//            times, n < 0 PanelStepBack -n times, 0 or no digits
//            PanelStepZero once
// A click runs all opens, then all closes, then all toggles, then the key
// events, whatever their order in the text.
#pragma once

#include <cstdint>

#include "framework/records.h"

namespace switches {

// A count this large is a typing slip; stepping stops here so that one click
// cannot send events without end.
inline constexpr std::int32_t kMaxPanelSteps = 1000;

// Panel identifier of the text after a command letter: a standard panel
// name it begins with, else its decimal number (no digits: 0); -1 for no
// text at all.
std::int32_t panel_identifier(const char* text);

// Help id of the text after `h`: a help name it begins with, else its
// number if that is 40960 or more, else 0.
std::uint32_t help_identifier(const char* text);

// Install: the `b` and `h` commands applied to the gauge's own records (its
// background element and whole-gauge rectangle).
void apply_button_style(gauge::GaugeHeader* header);

// Click: runs the commands; 0 when the text is null or empty, else 1.
int run_button_commands(const char* text);

}  // namespace switches
