/*
 * Turns a button's parameters string into a picture and a help id at install, and into panel
 * window requests and key events at a click. Each command letter is located with find_parameter
 * and the text right after it is the argument, tried against a table of names before it is read as
 * a number. The install path writes into the gauge's own records, while the click path searches
 * the whole text again for each kind of command. Nothing is remembered between calls.
 */
#include "switches/button_commands.h"

#include <cstring>
#include <string_view>

#include "framework/panel_names.h"
#include "framework/parameters.h"
#include "framework/services.h"
#include "framework/sim_names.h"

namespace switches {

namespace {

struct HelpName {
  std::string_view name;
  std::uint32_t id;
};

// In the order a begins-with match tries them.
constexpr HelpName kHelpNames[] = {
    {"TOGGLE_RADIO_WINDOW", 43910},    {"TOGGLE_GPS_WINDOW", 43911},  {"TOGGLE_THROTTLE_WINDOW", 43912},
    {"TOGGLE_COMPASS_WINDOW", 43913}, {"TOGGLE_FUEL_WINDOW", 43914}, {"TOGGLE_COLLECTIVE_WINDOW", 43915},
};

constexpr std::uint32_t kLowestHelpId = 40960;

// Compares only as many characters as the name has, so text that runs on after the name still
// matches. Text shorter than the name fails at its terminator.
bool begins_with(const char* text, std::string_view name) { return std::strncmp(text, name.data(), name.size()) == 0; }

// Saturates instead of wrapping: 3000000000 becomes 2147483647, where a plain cast would give a
// negative number and the click would skip the panel.
std::int32_t clamp32(std::int64_t n) {
  return static_cast<std::int32_t>(n < INT32_MIN ? INT32_MIN : n > INT32_MAX ? INT32_MAX : n);
}

// Every occurrence of the command letter, in order: each takes the text
// after it; the search goes on from the character after the letter.
template <typename Action>
void each_command(const char* text, const char* letter, Action action) {
  for (const char* at = gauge::find_parameter(text, letter); at != nullptr; at = gauge::find_parameter(at + 1, letter)) {
    action(at + 1);
  }
}

}  // namespace

std::int32_t panel_identifier(const char* text) {
  if (*text == '\0') return -1;
  for (const gauge::PanelName& p : gauge::kPanelNames) {
    if (begins_with(text, p.name)) return p.ident;
  }
  return clamp32(gauge::read_integer(text));
}

std::uint32_t help_identifier(const char* text) {
  if (*text == '\0') return 0;
  for (const HelpName& h : kHelpNames) {
    if (begins_with(text, h.name)) return h.id;
  }
  const std::int64_t n = gauge::read_integer(text);
  // The range is tested on the 64-bit value before the cast, so 40959, a negative or an oversized
  // number all give 0.
  return n >= kLowestHelpId && n <= INT32_MAX ? static_cast<std::uint32_t>(n) : 0;
}

void apply_button_style(gauge::GaugeHeader* header) {
  if (header == nullptr || header->parameters == nullptr || header->parameters[0] == '\0') return;
  const char* text = header->parameters;
  if (const char* b = gauge::find_parameter(text, "b")) {
    const std::int64_t n = gauge::read_integer(b + 1);
    // The lower bound is needed besides the remainder test, because 0 and -10 also divide evenly
    // by 10.
    if (n % 10 != 0 || n < 10 || n > 310) return;  // an invalid picture also ends the install
    if (header->root != nullptr && *header->root != nullptr) (*header->root)->bitmap = static_cast<std::int32_t>(n);
  }
  if (const char* h = gauge::find_parameter(text, "h")) {
    if (header->mouse_rects != nullptr) header->mouse_rects[0].help_id = help_identifier(h + 1);
  }
}

int run_button_commands(const char* text) {
  if (text == nullptr || text[0] == '\0') return 0;
  each_command(text, "o", [](const char* argument) {
    // Only a negative result is skipped. An argument without digits gives 0 and is still sent as
    // panel 0.
    if (const std::int32_t panel = panel_identifier(argument); panel >= 0)
      gauge::panel_window_open_ident(static_cast<std::uint32_t>(panel));
  });
  each_command(text, "c", [](const char* argument) {
    if (const std::int32_t panel = panel_identifier(argument); panel >= 0)
      gauge::panel_window_close_ident(static_cast<std::uint32_t>(panel));
  });
  each_command(text, "t", [](const char* argument) {
    if (const std::int32_t panel = panel_identifier(argument); panel >= 0)
      gauge::panel_window_toggle(static_cast<std::uint32_t>(panel));
  });
  if (const char* p = gauge::find_parameter(text, "p")) {
    const std::int64_t n = gauge::read_integer(p + 1);
    if (n == 0) {
      gauge::trigger_key_event(keyevent::kPanelStepZero, 0);
    } else {
      const std::uint32_t event = n > 0 ? keyevent::kPanelStepForward : keyevent::kPanelStepBack;
      const std::int64_t count = n > 0 ? n : -n;
      // For example, -3 sends three steps back, and 5000 stops after 1000.
      for (std::int64_t i = 0; i < count && i < kMaxPanelSteps; ++i) gauge::trigger_key_event(event, 0);
    }
  }
  // Also 1 when the text held no known command, so the caller's default toggle is kept for a null
  // or empty string.
  return 1;
}

}  // namespace switches
