/*
 * Turns single words into checked values, throwing on a bad one; the readers of tokens,
 * placements, pixels and windows all fall back on integer, and names are tried before numbers.
 */
#include "bench/front/arguments.h"

#include <cmath>
#include <string>

#include "bench/base/run_error.h"
#include "bench/base/text.h"
#include "framework/panel_names.h"
#include "framework/sim_names.h"

namespace bench {

long long integer(std::string_view word, const char* what) {
  const auto v = parse_number(word);
  // The range spans both signed and unsigned 32-bit values, and the test comes before the cast,
  // which would be undefined for a double too large for the result.
  if (!v || *v != std::trunc(*v) || *v < -2147483648.0 || *v > 4294967295.0)
    throw RunError(std::string("bad ") + what + " " + quote_word(word));
  return static_cast<long long>(*v);
}

double number(std::string_view word, const char* what, double low, double high) {
  const auto v = parse_number(word);
  if (!v || *v < low || *v > high) throw RunError(std::string("bad ") + what + " " + quote_word(word));
  return *v;
}

std::uint32_t variable_token(std::string_view word) {
  if (const sim::VariableInfo* v = sim::variable_named(word)) return v->token;
  const auto t = integer(word, "variable token");
  // A negative number would wrap in the cast: -1 would become 4294967295.
  if (t < 0) throw RunError("bad variable token " + quote_word(word));
  return static_cast<std::uint32_t>(t);
}

int placement_number(std::string_view word) { return static_cast<int>(integer(word, "placement")); }

int pixel(std::string_view word) { return static_cast<int>(integer(word, "pixel")); }

int window_ident(std::string_view word) {
  for (const auto& p : gauge::kPanelNames) {
    if (word == p.name) return p.ident;
  }
  return static_cast<int>(integer(word, "window ident"));
}

}  // namespace bench
