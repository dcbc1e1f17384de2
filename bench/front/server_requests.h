// What the live server's routes share: refusals with their status, JSON as
// sent, and request parameters read and checked whole.
#pragma once

#include <httplib.h>

#include <optional>
#include <string>
#include <string_view>

#include "bench/front/queries.h"

namespace bench {

// A request the server does not honour: its status and what was wrong.
struct Refusal {
  int status;
  std::string message;
};
[[noreturn]] void refuse(int status, std::string message);

// JSON as sent: whatever a message quotes, the text is UTF-8 (a byte that
// is not becomes U+FFFD), so writing it never fails.
std::string json_text(const Json& j);
std::string error_text(const std::string& message);

// Text as an error message quotes it: a control character or a byte that
// is not UTF-8 as \xHH (escaped_text), cut after 80 characters.
std::string escaped(std::string_view s);

// Parameters: 400 for one missing or malformed.  Numbers are read whole,
// as scripts read them (parse_whole_number, parse_number): no blanks
// around them, and a whole number has no fraction or exponent.
std::string param(const httplib::Request& req, const char* name);
long long integer_param(const httplib::Request& req, const char* name, long long low, long long high);
double number_param(const httplib::Request& req, const char* name, double low, double high);
// A whole number that may be left out or left empty (nullopt).
std::optional<long long> optional_integer_param(const httplib::Request& req, const char* name, long long low,
                                                long long high);

}  // namespace bench
