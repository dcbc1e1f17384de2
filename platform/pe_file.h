// A reader for 32-bit PE files (the Windows .gau modules): headers,
// sections, exports, imports, base relocations, the TLS directory, the
// resource directory, and reads of the image's initialised data at virtual
// addresses, as the loader would place it at the preferred base.  Every
// offset is checked against the file, and a file whose sections lie past
// its end, overlap or leave the image it declares is refused: what the file
// check reports and what the bench's loader maps come from one reader.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

class PeFile {
 public:
  static std::optional<PeFile> read(const std::string& path, std::string* error);
  static std::optional<PeFile> parse(std::vector<std::uint8_t> bytes, std::string* error);

  // Images larger than this are not taken: a module is a few megabytes.
  static constexpr std::uint32_t kLargestImage = 256u << 20;

  std::uint16_t machine() const { return machine_; }
  bool is_dll() const { return (characteristics_ & 0x2000) != 0; }
  bool is_pe32() const { return magic_ == 0x10b; }
  std::uint32_t image_base() const { return image_base_; }
  std::uint32_t size_of_image() const { return size_of_image_; }
  std::uint32_t size_of_headers() const { return size_of_headers_; }
  std::uint32_t section_alignment() const { return section_alignment_; }
  std::uint32_t entry_point() const { return entry_point_; }  // rva; 0: none
  std::span<const std::uint8_t> bytes() const { return bytes_; }

  struct Section {
    std::string name;
    std::uint32_t virtual_address, virtual_size, raw_offset, raw_size, characteristics;
    // Bytes the section takes in the image: its virtual size, or its raw
    // size where the linker left the virtual size 0.
    std::uint32_t extent() const { return virtual_size ? virtual_size : raw_size; }
  };
  const std::vector<Section>& sections() const { return sections_; }
  static constexpr std::uint32_t kExecute = 0x20000000;
  static constexpr std::uint32_t kCode = 0x00000020;
  static constexpr std::uint32_t kRead = 0x40000000;
  static constexpr std::uint32_t kWrite = 0x80000000;

  struct Export {
    std::string name;
    std::uint32_t rva;
    bool forwarded;  // the rva names another DLL's function ("DLL.Function"), not this image
  };
  const std::vector<Export>& exports() const { return exports_; }
  // Imports by DLL, each function by name or, imported by ordinal, as "#N";
  // function i's address goes into the address table at
  // address_table + 4 * i.
  struct Import {
    std::string dll;
    std::vector<std::string> functions;
    std::uint32_t address_table = 0;  // rva
  };
  const std::vector<Import>& imports() const { return imports_; }

  // The image's 32-bit absolute fixups (rvas of the words to move with the
  // base), each inside the image.
  const std::vector<std::uint32_t>& relocations() const { return relocations_; }

  // The thread-local storage directory, where the image has one: virtual
  // addresses at the preferred base.
  struct Tls {
    std::uint32_t directory_rva;
    std::uint32_t start, end, index, callbacks, zero_fill;
  };
  const std::optional<Tls>& tls() const { return tls_; }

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
  // The section holding [rva, rva + length), or null.
  const Section* section_holding(std::uint32_t rva, std::uint32_t length) const;

  // Reads from the image at a virtual address (image base + rva).
  std::optional<std::uint32_t> word_at_va(std::uint32_t va) const;
  std::optional<std::string> string_at_va(std::uint32_t va, std::size_t max = 256) const;

 private:
  const Section* section_of(std::uint32_t rva) const;
  std::optional<std::uint64_t> offset_of(std::uint32_t rva, std::uint32_t length) const;
  bool check_sections(std::string* error) const;
  bool read_exports(std::uint32_t rva, std::uint32_t size, std::string* error);
  bool read_imports(std::uint32_t rva, std::string* error);
  bool read_import_names(std::uint32_t thunks, Import* import, std::size_t* functions, std::string* error);
  bool read_relocations(std::uint32_t rva, std::uint32_t size, std::string* error);
  bool read_tls(std::uint32_t rva, std::string* error);
  bool read_resources(std::uint32_t rva, std::string* error);

  std::vector<std::uint8_t> bytes_;
  std::uint16_t machine_ = 0, characteristics_ = 0, magic_ = 0;
  std::uint32_t image_base_ = 0, size_of_image_ = 0, size_of_headers_ = 0, section_alignment_ = 0,
                entry_point_ = 0;
  std::vector<Section> sections_;
  std::vector<Export> exports_;
  std::vector<Import> imports_;
  std::vector<std::uint32_t> relocations_;
  std::optional<Tls> tls_;
  std::map<std::string, std::map<std::uint32_t, Resource>> resources_;
};

}  // namespace platform
