// A reader for 32-bit PE files (the Windows .gau modules): headers,
// sections, exports, imports, the resource directory, and reads of the
// image's initialised data at virtual addresses, as the loader would place
// it at the preferred base.  Every offset is checked against the file.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tools {

class PeFile {
 public:
  static std::optional<PeFile> read(const std::string& path, std::string* error);
  static std::optional<PeFile> parse(std::vector<std::uint8_t> bytes, std::string* error);

  std::uint16_t machine() const { return machine_; }
  bool is_dll() const { return (characteristics_ & 0x2000) != 0; }
  bool is_pe32() const { return magic_ == 0x10b; }
  std::uint32_t image_base() const { return image_base_; }

  struct Export {
    std::string name;
    std::uint32_t rva;
  };
  const std::vector<Export>& exports() const { return exports_; }
  // Imports by DLL, each function by name or, imported by ordinal, as "#N".
  struct Import {
    std::string dll;
    std::vector<std::string> functions;
  };
  const std::vector<Import>& imports() const { return imports_; }

  // Resources by type: numeric types as their number, named ones ("WAVE") by
  // name; each maps resource id to its data and the language it is listed
  // under (the first, where a resource is held in several).
  struct Resource {
    std::uint32_t rva;
    std::uint32_t size;
    std::uint32_t language;
  };
  const std::map<std::string, std::map<std::uint32_t, Resource>>& resources() const { return resources_; }
  std::span<const std::uint8_t> resource_bytes(const Resource& r) const;
  std::optional<Resource> find_resource(const std::string& type, std::uint32_t id) const;
  std::size_t resource_count(const std::string& type) const;

  bool is_executable(std::uint32_t rva) const;
  std::uint64_t code_size() const;  // bytes of the executable sections, as loaded
  bool is_data(std::uint32_t rva) const;  // in an initialised, non-executable section

  // Reads from the image at a virtual address (image base + rva).
  std::optional<std::uint32_t> word_at_va(std::uint32_t va) const;
  std::optional<std::string> string_at_va(std::uint32_t va, std::size_t max = 256) const;

 private:
  struct Section {
    std::string name;
    std::uint32_t virtual_address, virtual_size, raw_offset, raw_size, characteristics;
  };
  const Section* section_of(std::uint32_t rva) const;
  std::optional<std::uint64_t> offset_of(std::uint32_t rva, std::uint32_t length) const;
  bool read_exports(std::uint32_t rva, std::string* error);
  bool read_imports(std::uint32_t rva, std::string* error);
  bool read_import_names(std::uint32_t thunks, Import* import, std::size_t* functions, std::string* error);
  bool read_resources(std::uint32_t rva, std::string* error);

  std::vector<std::uint8_t> bytes_;
  std::uint16_t machine_ = 0, characteristics_ = 0, magic_ = 0;
  std::uint32_t image_base_ = 0;
  std::vector<Section> sections_;
  std::vector<Export> exports_;
  std::vector<Import> imports_;
  std::map<std::string, std::map<std::uint32_t, Resource>> resources_;
};

}  // namespace tools
