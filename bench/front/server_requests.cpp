/*
 * Reads request parameters as checked values and formats the JSON and quoted text of replies. The
 * readers build on param, and a bad value leaves through refuse, which throws a Refusal, so a
 * caller gets either a usable value or no return at all.
 */
#include "bench/front/server_requests.h"

#include <sstream>

#include "bench/base/text.h"

namespace bench {

[[noreturn]] void refuse(int status, std::string message) { throw Refusal{status, std::move(message)}; }

std::string json_text(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string error_text(const std::string& message) { return json_text(Json{{"error", message}}); }

std::string escaped(std::string_view s) {
  constexpr std::size_t kLongest = 80;
  if (s.size() <= kLongest) return "\"" + escaped_text(s) + "\"";
  // The limit counts bytes, so it can fall inside a UTF-8 character: with a two-byte one at bytes
  // 79 and 80, the cut steps back to 79 and drops it whole.
  std::size_t cut = kLongest;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // where a character starts
  return "\"" + escaped_text(s.substr(0, cut)) + "...\"";
}

// ---------------------------------------------------------------------------
// Parameters, each checked whole.

std::string param(const httplib::Request& req, const char* name) {
  // Needed because get_param_value gives an empty string for an absent parameter too.
  if (!req.has_param(name)) refuse(400, std::string("missing parameter \"") + name + "\"");
  return req.get_param_value(name);
}

long long integer_param(const httplib::Request& req, const char* name, long long low, long long high) {
  const std::string text = param(req, name);
  const auto v = parse_whole_number(text);
  if (!v || *v < low || *v > high)
    refuse(400, std::string("bad ") + name + " " + quote_word(text) + ": a whole number from " + std::to_string(low) +
                    " to " + std::to_string(high));
  return *v;
}

double number_param(const httplib::Request& req, const char* name, double low, double high) {
  const std::string text = param(req, name);
  const auto v = parse_number(text);
  // Written as a negated range test so that a NaN, which fails every comparison, is refused too.
  if (!v || !(*v >= low && *v <= high)) {
    std::ostringstream range;
    range << low << " to " << high;
    refuse(400, std::string("bad ") + name + " " + quote_word(text) + ": a number from " + range.str());
  }
  return *v;
}


std::optional<long long> optional_integer_param(const httplib::Request& req, const char* name, long long low,
                                                long long high) {
  // Only absent or empty counts as left out; other text must pass integer_param.
  if (!req.has_param(name) || req.get_param_value(name).empty()) return std::nullopt;
  return integer_param(req, name, low, high);
}

}  // namespace bench
