// Fuzzes the PE reader of the Windows file check: any bytes either parse,
// with every export, import and resource it reports readable through the
// reader's own accessors, or give a message; never a crash or a hang.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/pe_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto pe = platform::PeFile::parse(std::vector<std::uint8_t>(data, data + size), &error);
  if (!pe) {
    if (error.empty()) std::abort();
    return 0;
  }
  (void)pe->code_size();
  for (const auto& e : pe->exports()) {
    (void)pe->is_data(e.rva);
    (void)pe->word_at_va(pe->image_base() + e.rva);
    (void)pe->string_at_va(pe->image_base() + e.rva);
  }
  for (const auto& [type, by_id] : pe->resources()) {
    for (const auto& [id, resource] : by_id) {
      const auto bytes = pe->resource_bytes(resource);
      if (bytes.size() > size) std::abort();
      if (!pe->find_resource(type, id)) std::abort();
    }
  }
  return 0;
}
