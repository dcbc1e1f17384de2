// The words of a script command or a query, read as what they name: whole
// numbers (decimal or 0x hexadecimal: BCD frequencies read best in hex),
// numbers in a range, variables by token or name, placements, pixels and
// panel windows.  Each throws RunError "bad WHAT "word"" when the word is
// not one.
#pragma once

#include <cstdint>
#include <string_view>

namespace bench {

long long integer(std::string_view word, const char* what);
double number(std::string_view word, const char* what, double low = -1e300, double high = 1e300);
// A variable by token or by its name in the names table ("PanelLights").
std::uint32_t variable_token(std::string_view word);
int placement_number(std::string_view word);
int pixel(std::string_view word);
// A panel window ident: a number, or a standard window's name (MAIN_PANEL).
int window_ident(std::string_view word);

}  // namespace bench
