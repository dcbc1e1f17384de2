#include "bench/front/server_requests.h"

#include <cstdio>
#include <sstream>

#include "bench/base/text.h"

namespace bench {

[[noreturn]] void refuse(int status, std::string message) { throw Refusal{status, std::move(message)}; }

std::string json_text(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string error_text(const std::string& message) { return json_text(Json{{"error", message}}); }

std::string escaped(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size() && out.size() < 80;) {
    const std::size_t n = utf8_sequence(s.substr(i));
    if (n == 0) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(s[i]));
      out += hex;
      ++i;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
  }
  return "\"" + out + (out.size() >= 80 ? "...\"" : "\"");
}

// ---------------------------------------------------------------------------
// Parameters, each checked whole.

std::string param(const httplib::Request& req, const char* name) {
  if (!req.has_param(name)) refuse(400, std::string("missing parameter \"") + name + "\"");
  return req.get_param_value(name);
}

long long integer_param(const httplib::Request& req, const char* name, long long low, long long high) {
  const std::string text = param(req, name);
  const auto v = parse_integer(text);
  if (!v || *v < low || *v > high)
    refuse(400, std::string("bad ") + name + " " + quote_word(text) + ": a whole number from " + std::to_string(low) +
                    " to " + std::to_string(high));
  return *v;
}

double number_param(const httplib::Request& req, const char* name, double low, double high) {
  const std::string text = param(req, name);
  const auto v = parse_number(text);
  if (!v || !(*v >= low && *v <= high)) {
    std::ostringstream range;
    range << low << " to " << high;
    refuse(400, std::string("bad ") + name + " " + quote_word(text) + ": a number from " + range.str());
  }
  return *v;
}


std::optional<long long> optional_integer_param(const httplib::Request& req, const char* name, long long low,
                                                long long high) {
  if (!req.has_param(name) || req.get_param_value(name).empty()) return std::nullopt;
  return integer_param(req, name, low, high);
}

}  // namespace bench
