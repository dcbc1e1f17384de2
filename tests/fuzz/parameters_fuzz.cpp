// Fuzzes the parameters-string helpers: keyword search, numbers after
// keywords and the style parameters, with arbitrary strings and keywords.
// The input is "keyword NUL parameters"; both may hold any byte.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/parameters.h"

using namespace gauge;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string keyword = split == std::string::npos ? "s" : input.substr(0, split);
  const std::string parameters = split == std::string::npos ? input : input.substr(split + 1);

  GaugeHeader gauge{};
  std::string text = parameters.c_str();  // as the host hands it over: up to the first NUL
  gauge.parameters = text.data();

  const char* at = find_parameter(text.c_str(), keyword.c_str());
  if (at != nullptr && (at < text.c_str() || at > text.c_str() + text.size())) std::abort();
  if (has_parameter(&gauge, keyword.c_str()) != (at != nullptr && !text.empty() ? 1 : 0)) std::abort();

  double value = 42.0;
  parameter_value(&gauge, keyword.c_str(), &value);
  if (at == nullptr && value != 42.0) std::abort();

  GaugeString string{};
  string.font_weight = 400;
  std::memcpy(string.font_face, "Quartz", 7);
  string.text_colour = 0x2DA3FE;
  apply_style(read_style_parameters(text.c_str()), &string);
  if (std::memchr(string.font_face, '\0', sizeof(string.font_face)) == nullptr) std::abort();
  if (string.font_weight != 400 || string.text_colour > 0xFFFFFF) std::abort();
  if (text != parameters.c_str()) std::abort();  // the string is only read
  return 0;
}
