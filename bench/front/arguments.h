// The words of a script command or a query, read as what they name: whole
// numbers (decimal or 0x hexadecimal: BCD frequencies read best in hex),
// numbers in a range, variables by token or name and the values they may
// hold, placements, pixels and panel windows.  Each throws RunError
// "bad WHAT "word": what it must be" when the word is not one.  Numbers are
// read whole (parse_whole_number, parse_number), as the live server reads
// its parameters: a count, a pixel or a placement is no "1e3" or "5.0".
#pragma once

#include <cstdint>
#include <string_view>

namespace bench {

// A whole number from `low` to `high` (by default what a 32-bit word
// holds, signed or not).
long long integer(std::string_view word, const char* what, long long low = -2147483648LL, long long high = 4294967295LL);
double number(std::string_view word, const char* what, double low = -1e300, double high = 1e300);
// A variable by token or by its name in the names table ("PanelLights").
std::uint32_t variable_token(std::string_view word);
// What `token` may be pinned to: any number, but for a variable the names
// table types as an integer a whole number that its 32 bits hold as the
// gauges read them, -2147483648 to 2147483647 (nothing is stored wrapped).
double variable_value(std::uint32_t token, std::string_view word);
int placement_number(std::string_view word);
int pixel(std::string_view word);
// A panel window ident: a number, or a standard window's name (MAIN_PANEL).
int window_ident(std::string_view word);

}  // namespace bench
