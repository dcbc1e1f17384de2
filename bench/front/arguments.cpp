/*
 * Turns the words of a command into checked values, or throws RunError saying what was expected.
 * integer and number do the parsing and range checks; the other readers add name lookups or
 * narrower bounds and pass plain numbers on to them, so a word is refused before any narrowing
 * cast.
 */
#include "bench/front/arguments.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "bench/base/run_error.h"
#include "bench/base/text.h"
#include "framework/panel_names.h"
#include "framework/sim_names.h"

namespace bench {

namespace {

// A bound as a message gives it: whole ones in full, others to six digits.
std::string bound_text(double v) {
  // "%g" alone would show 1234567 as 1.23457e+06. The 1e15 bound keeps the cast within long long.
  if (v == std::trunc(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

}  // namespace

long long integer(std::string_view word, const char* what, long long low, long long high) {
  const auto v = parse_whole_number(word);
  if (!v || *v < low || *v > high)
    throw RunError(std::string("bad ") + what + " " + quote_word(word) + ": a whole number from " + std::to_string(low) +
                   " to " + std::to_string(high));
  return *v;
}

double number(std::string_view word, const char* what, double low, double high) {
  const auto v = parse_number(word);
  if (!v || *v < low || *v > high) {
    std::string message = std::string("bad ") + what + " " + quote_word(word);
    // The default bounds stand for no range at all, so they must match the defaults in the header
    // exactly.
    if (low == -1e300 && high == 1e300) throw RunError(message + ": a number (decimal or 0x hexadecimal)");
    throw RunError(message + ": a number from " + bound_text(low) + " to " + bound_text(high));
  }
  return *v;
}

std::uint32_t variable_token(std::string_view word) {
  // Names are tried first; what is not in the table must be a number.
  if (const sim::VariableInfo* v = sim::variable_named(word)) return v->token;
  return static_cast<std::uint32_t>(integer(word, "variable token", 0, 4294967295LL));
}

double variable_value(std::uint32_t token, std::string_view word) {
  const sim::VariableInfo* info = sim::find_variable(token);
  // A token the table does not list takes any finite number, like one of another type.
  if (info == nullptr || info->type != sim::ValueType::kInteger) return number(word, "value");
  // Read as a number, not by integer(), so "1e3" is accepted as 1000 while 2.5 is refused.
  const auto v = parse_number(word);
  if (!v || *v != std::trunc(*v) || *v < -2147483648.0 || *v > 2147483647.0)
    throw RunError("bad value " + quote_word(word) + ": " + std::string(info->name) +
                   " is a 32-bit integer, a whole number from -2147483648 to 2147483647");
  return *v;
}

int placement_number(std::string_view word) { return static_cast<int>(integer(word, "placement", 0, 2147483647)); }

int pixel(std::string_view word) { return static_cast<int>(integer(word, "pixel", -2147483648LL, 2147483647)); }

int window_ident(std::string_view word) {
  // Names match exactly, letter case included.
  for (const auto& p : gauge::kPanelNames) {
    if (word == p.name) return p.ident;
  }
  return static_cast<int>(integer(word, "window ident", -2147483648LL, 2147483647));
}

}  // namespace bench
