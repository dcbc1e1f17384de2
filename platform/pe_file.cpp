/*
 * Decodes a 32-bit PE image from its raw file bytes, without laying it out in memory. Parsing
 * reads the headers and section table, checks that the sections fit and do not overlap, and then
 * walks the export, import, resource, relocation and TLS directories that are present; a failure
 * in one rejects the whole image. Addresses relative to the image base (rva) become file offsets
 * through offset_of, which needs the section table loaded first. Later queries use the collected
 * lists and the same kept bytes.
 */
#include "platform/pe_file.h"

#include "platform/file_bytes.h"
#include "platform/little_endian.h"

#include <algorithm>

namespace platform {

namespace {

// Neither reader checks bounds: callers first get the offset from offset_of or compare it with the
// file size.
std::uint16_t get16(const std::vector<std::uint8_t>& b, std::uint64_t at) { return read_le16(b, at); }
std::uint32_t get32(const std::vector<std::uint8_t>& b, std::uint64_t at) { return read_le32(b, at); }

constexpr std::uint32_t kScnExecute = PeFile::kExecute;
constexpr std::uint32_t kScnCode = PeFile::kCode;
constexpr std::uint32_t kScnInitialisedData = 0x00000040;

}  // namespace

const PeFile::Section* PeFile::section_of(std::uint32_t rva) const {
  for (const Section& s : sections_) {
    // The larger size is used because either may exceed the other: zero-filled data has more
    // virtual than raw bytes, file padding the reverse. An rva found here may therefore have no
    // byte in the file.
    const std::uint32_t extent = std::max(s.virtual_size, s.raw_size);
    if (rva >= s.virtual_address && rva - s.virtual_address < extent) return &s;
  }
  return nullptr;
}

// File offset of a range that must lie wholly in the raw bytes of one section. With a section at
// rva 0x1000, raw offset 0x400 and raw size 0x200, rva 0x1010 gives 0x410, while four bytes at
// 0x11FE end at 0x202 within the section and give nothing. An rva in the headers, outside all
// sections, gives nothing too.
std::optional<std::uint64_t> PeFile::offset_of(std::uint32_t rva, std::uint32_t length) const {
  const Section* s = section_of(rva);
  if (s == nullptr) return std::nullopt;
  // Kept in 64 bits so that adding a length or a raw offset cannot wrap past the checks below.
  const std::uint64_t within = rva - s->virtual_address;
  if (within + length > s->raw_size) return std::nullopt;
  const std::uint64_t offset = s->raw_offset + within;
  if (offset + length > bytes_.size()) return std::nullopt;
  return offset;
}

// Unlike offset_of, this measures against the section's extent() and does not ask whether the
// bytes are present in the file.
const PeFile::Section* PeFile::section_holding(std::uint32_t rva, std::uint32_t length) const {
  for (const Section& s : sections_) {
    if (rva >= s.virtual_address && std::uint64_t{rva} - s.virtual_address + length <= s.extent()) return &s;
  }
  return nullptr;
}

// Every section inside the file and inside the image, none over the
// headers or over another.
bool PeFile::check_sections(std::string* error) const {
  const auto fail = [&](const std::string& message) { return (*error = message, false); };
  if (size_of_image_ == 0 || size_of_image_ > kLargestImage)
    return fail("image of " + std::to_string(size_of_image_) + " bytes");
  if (size_of_headers_ > bytes_.size() || size_of_headers_ > size_of_image_)
    return fail("headers past the end of the file");
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    const Section& s = sections_[i];
    if (s.raw_size != 0 && std::uint64_t{s.raw_offset} + s.raw_size > bytes_.size())
      return fail("section " + s.name + " runs past the end of the file");
    if (std::uint64_t{s.virtual_address} + s.extent() > size_of_image_)
      return fail("section " + s.name + " runs past the end of the image");
    if (s.extent() != 0 && s.virtual_address < size_of_headers_)
      return fail("section " + s.name + " overlaps the headers");
    for (std::size_t j = 0; j < i; ++j) {
      const Section& t = sections_[j];
      // Two half-open ranges overlap when each starts before the other ends, so sections that
      // merely touch pass. Empty ones are left out, as they cover nothing.
      if (s.extent() != 0 && t.extent() != 0 && s.virtual_address < std::uint64_t{t.virtual_address} + t.extent() &&
          t.virtual_address < std::uint64_t{s.virtual_address} + s.extent())
        return fail("sections " + t.name + " and " + s.name + " overlap");
    }
  }
  return true;
}

bool PeFile::is_executable(std::uint32_t rva) const {
  const Section* s = section_of(rva);
  return s && (s->characteristics & (kScnExecute | kScnCode)) != 0;
}

// Sums virtual sizes, so padding in the file is not counted. Either flag, executable or code,
// qualifies a section, as in is_executable.
std::uint64_t PeFile::code_size() const {
  std::uint64_t size = 0;
  for (const Section& s : sections_) {
    if ((s.characteristics & (kScnExecute | kScnCode)) != 0) size += s.virtual_size;
  }
  return size;
}

bool PeFile::is_data(std::uint32_t rva) const {
  const Section* s = section_of(rva);
  return s && (s->characteristics & (kScnExecute | kScnCode)) == 0 &&
         (s->characteristics & kScnInitialisedData) != 0;
}

std::optional<std::uint32_t> PeFile::word_at_va(std::uint32_t va) const {
  // An address below the image base would wrap in the subtraction and could land on an unrelated
  // rva.
  if (va < image_base_) return std::nullopt;
  const auto offset = offset_of(va - image_base_, 4);
  if (!offset) return std::nullopt;
  return get32(bytes_, *offset);
}

// Reads up to max bytes looking for the terminator. Each byte is located anew, so the string
// cannot run out of its section's file bytes; without a terminator in reach the result is nothing,
// not a shortened string.
std::optional<std::string> PeFile::string_at_va(std::uint32_t va, std::size_t max) const {
  std::string text;
  for (std::size_t i = 0; i < max; ++i) {
    if (va + i < image_base_) return std::nullopt;
    const auto offset = offset_of(static_cast<std::uint32_t>(va + i - image_base_), 1);
    if (!offset) return std::nullopt;
    if (bytes_[*offset] == 0) return text;
    text.push_back(static_cast<char>(bytes_[*offset]));
  }
  return std::nullopt;
}

// The span points into this object's bytes and is valid only while they are. It is empty when the
// range is not held in the file, and also for a resource of size zero.
std::span<const std::uint8_t> PeFile::resource_bytes(const Resource& r) const {
  const auto offset = offset_of(r.rva, r.size);
  if (!offset) return {};
  return {bytes_.data() + *offset, r.size};
}

// The type key is the text read_resources made: a numeric type 10 is looked up as "10", a named
// type by its name.
std::optional<PeFile::Resource> PeFile::find_resource(const std::string& type, std::uint32_t id) const {
  const auto of_type = resources_.find(type);
  if (of_type == resources_.end()) return std::nullopt;
  const auto found = of_type->second.find(id);
  if (found == of_type->second.end()) return std::nullopt;
  return found->second;
}

std::size_t PeFile::resource_count(const std::string& type) const {
  const auto of_type = resources_.find(type);
  return of_type == resources_.end() ? 0 : of_type->second.size();
}

// Walks the name table; functions exported by ordinal alone are not recorded. The entry of the
// ordinal table at the same position is an index into the address table: if it holds 5, the
// function's rva is read at functions_rva + 20.
bool PeFile::read_exports(std::uint32_t rva, std::uint32_t size, std::string* error) {
  const auto dir = offset_of(rva, 40);
  if (!dir) return (*error = "export directory outside the image", false);
  const std::uint32_t names = get32(bytes_, *dir + 24);
  const std::uint32_t functions_rva = get32(bytes_, *dir + 28);
  const std::uint32_t names_rva = get32(bytes_, *dir + 32);
  const std::uint32_t ordinals_rva = get32(bytes_, *dir + 36);
  constexpr std::uint32_t kMostExports = 65536;
  // Bounds the loop and keeps 4 * i and 2 * i far from overflowing.
  if (names > kMostExports) return (*error = "export directory lists " + std::to_string(names) + " names", false);
  for (std::uint32_t i = 0; i < names; ++i) {
    const auto name_ptr = offset_of(names_rva + 4 * i, 4);
    const auto ordinal = offset_of(ordinals_rva + 2 * i, 2);
    if (!name_ptr || !ordinal) return (*error = "export name table outside the image", false);
    const auto function = offset_of(functions_rva + 4 * get16(bytes_, *ordinal), 4);
    if (!function) return (*error = "export address table outside the image", false);
    const auto name = string_at_va(image_base_ + get32(bytes_, *name_ptr));
    if (!name) return (*error = "export name outside the image", false);
    // An address inside the export directory is the name of another DLL's
    // function, not code or data of this image.
    const std::uint32_t address = get32(bytes_, *function);
    exports_.push_back({*name, address, address >= rva && address - rva < size});
  }
  return true;
}

bool PeFile::read_imports(std::uint32_t rva, std::string* error) {
  constexpr std::size_t kMostDlls = 4096;
  std::size_t functions = 0;
  // One 20-byte descriptor for each DLL, the list ending at the first whose name rva is zero. The
  // limit above stops a table that has no such end.
  for (std::uint32_t at = rva;; at += 20) {
    if (imports_.size() == kMostDlls) return (*error = "import directory without an end", false);
    const auto d = offset_of(at, 20);
    if (!d) return (*error = "import directory runs past its section", false);
    const std::uint32_t name_rva = get32(bytes_, *d + 12);
    if (name_rva == 0) return true;
    const auto name = string_at_va(image_base_ + name_rva);
    if (!name) return (*error = "import name outside the image", false);
    Import import{*name, {}, get32(bytes_, *d + 16)};
    // The lookup table, or the address table where the linker left none.
    const std::uint32_t lookup = get32(bytes_, *d);
    if (!read_import_names(lookup ? lookup : import.address_table, &import, &functions, error)) return false;
    // The address table takes one word a function, and its end, inside
    // one section.
    const std::uint64_t table_bytes = 4 * (std::uint64_t{import.functions.size()} + 1);
    if (!offset_of(import.address_table, static_cast<std::uint32_t>(table_bytes)) ||
        !section_holding(import.address_table, static_cast<std::uint32_t>(table_bytes)))
      return (*error = "import address table of " + import.dll + " runs past its section", false);
    imports_.push_back(std::move(import));
  }
}

// Collects the functions of one DLL up to the zero word. The counter belongs to the caller and
// runs on across DLLs, so many descriptors sharing one long table still hit the limit; end words
// count towards it as well.
bool PeFile::read_import_names(std::uint32_t thunks, Import* import, std::size_t* functions, std::string* error) {
  constexpr std::size_t kMostFunctions = 65536;  // in all, over every DLL
  for (std::uint32_t at = thunks; (*functions)++ < kMostFunctions; at += 4) {
    const auto t = offset_of(at, 4);
    if (!t) return (*error = "import table of " + import->dll + " runs past its section", false);
    const std::uint32_t entry = get32(bytes_, *t);
    if (entry == 0) return true;
    // The high bit marks an import by ordinal, kept in the low 16 bits: 0x80000011 becomes "#17".
    if (entry & 0x80000000u) {
      import->functions.push_back("#" + std::to_string(entry & 0xFFFFu));
      continue;
    }
    const auto name = string_at_va(image_base_ + entry + 2);  // after the hint
    if (!name) return (*error = "import name of " + import->dll + " outside the image", false);
    import->functions.push_back(*name);
  }
  return (*error = "import table of " + import->dll + " does not end", false);
}

// Flattens the blocks into a list of rvas of 32-bit words to adjust. Each block has an 8-byte
// header, page and block size, followed by 2-byte entries with the type in the top four bits and
// the offset within the page in the rest: on page 0x1000, entry 0x3010 gives rva 0x1010.
bool PeFile::read_relocations(std::uint32_t rva, std::uint32_t size, std::string* error) {
  const auto table = offset_of(rva, size);
  if (!table) return (*error = "base relocations outside the image", false);
  constexpr std::uint16_t kAbsolute = 0, kHighLow = 3;  // padding, a 32-bit word
  for (std::uint32_t at = 0; at + 8 <= size;) {
    const std::uint32_t page = get32(bytes_, *table + at);
    const std::uint32_t block = get32(bytes_, *table + at + 4);
    // A block below 8 bytes might not advance the outer loop, and an odd one would make the last
    // entry straddle its end. Comparing with size - at avoids an overflowing sum.
    if (block < 8 || block > size - at || block % 2 != 0)
      return (*error = "base relocation block of " + std::to_string(block) + " bytes", false);
    for (std::uint32_t e = 8; e < block; e += 2) {
      const std::uint16_t entry = get16(bytes_, *table + at + e);
      const std::uint16_t type = entry >> 12;
      if (type == kAbsolute) continue;
      if (type != kHighLow)
        return (*error = "base relocation of type " + std::to_string(type) + ", which a 32-bit image does not use", false);
      // Added in 64 bits, so a page near the top of the address range cannot wrap to a small
      // target.
      const std::uint64_t target = std::uint64_t{page} + (entry & 0x0FFFu);
      if (target + 4 > size_of_image_)
        return (*error = "base relocation at rva " + std::to_string(target) + ", outside the image", false);
      relocations_.push_back(static_cast<std::uint32_t>(target));
    }
    at += block;
  }
  return true;
}

// The directory holds virtual addresses, not rvas, so the checks subtract the image base. They
// test against the image size only: a range may pass without having bytes in the file. tls_ is set
// once all checks have passed.
bool PeFile::read_tls(std::uint32_t rva, std::string* error) {
  const auto d = offset_of(rva, 24);
  if (!d) return (*error = "TLS directory outside the image", false);
  Tls t{rva, get32(bytes_, *d), get32(bytes_, *d + 4), get32(bytes_, *d + 8), get32(bytes_, *d + 12), get32(bytes_, *d + 16)};
  const auto inside = [&](std::uint32_t va, std::uint64_t length) {
    return va >= image_base_ && std::uint64_t{va} - image_base_ + length <= size_of_image_;
  };
  constexpr std::uint32_t kLargestTls = 1u << 20;
  // The order of start and end is tested first, since the unsigned difference used afterwards
  // would wrap.
  if (t.end < t.start || !inside(t.start, t.end - t.start) || t.zero_fill > kLargestTls ||
      t.end - t.start > kLargestTls)
    return (*error = "TLS template outside the image", false);
  if (!inside(t.index, 4)) return (*error = "TLS index outside the image", false);
  if (t.callbacks != 0 && !inside(t.callbacks, 4)) return (*error = "TLS callbacks outside the image", false);
  tls_ = t;
  return true;
}

// Follows the three levels of the resource tree and files each data entry under its type text and
// numeric id. Failure can leave earlier entries in resources_, which is harmless to callers of
// parse because it discards the object.
bool PeFile::read_resources(std::uint32_t root_rva, std::string* error) {
  // type -> name -> language -> data entry; offsets are from the root.
  const auto entries_of = [&](std::uint32_t dir_offset) -> std::optional<std::vector<std::pair<std::uint32_t, std::uint32_t>>> {
    const auto d = offset_of(root_rva + dir_offset, 16);
    if (!d) return std::nullopt;
    // Named and numbered entries are counted separately but stored in one run, 8 bytes each, right
    // after the 16-byte header.
    const std::uint32_t count = get16(bytes_, *d + 12) + get16(bytes_, *d + 14);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> list;
    for (std::uint32_t i = 0; i < count; ++i) {
      const auto e = offset_of(root_rva + dir_offset + 16 + 8 * i, 8);
      if (!e) return std::nullopt;
      list.emplace_back(get32(bytes_, *e), get32(bytes_, *e + 4));
    }
    return list;
  };
  // With the high bit clear the value is a number, returned as decimal text. Otherwise it is the
  // offset of a 16-bit length followed by that many 16-bit characters, each cut to its low byte.
  const auto name_of = [&](std::uint32_t name) -> std::optional<std::string> {
    if ((name & 0x80000000u) == 0) return std::to_string(name);
    const auto s = offset_of(root_rva + (name & 0x7FFFFFFFu), 2);
    if (!s) return std::nullopt;
    const std::uint16_t length = get16(bytes_, *s);
    const auto chars = offset_of(root_rva + (name & 0x7FFFFFFFu) + 2, 2u * length);
    if (!chars) return std::nullopt;
    std::string text;
    for (std::uint16_t i = 0; i < length; ++i) text.push_back(static_cast<char>(get16(bytes_, *chars + 2 * i)));
    return text;
  };
  // A module holds a few hundred resources; a directory that lists more
  // (or lists itself over and over) is damaged.
  constexpr std::size_t kMostResources = 65536;
  std::size_t listed = 0;
  const auto types = entries_of(0);
  if (!types) return (*error = "resource directory outside the image", false);
  for (const auto& [type_name, type_dir] : *types) {
    const auto type = name_of(type_name);
    // In the second word of an entry the high bit means a further directory; at this level
    // anything else is damage.
    const auto names = (type_dir & 0x80000000u) ? entries_of(type_dir & 0x7FFFFFFFu) : std::nullopt;
    if (!type || !names) return (*error = "damaged resource type directory", false);
    for (const auto& [id, id_dir] : *names) {
      if (++listed > kMostResources) return (*error = "resource directory lists too many resources", false);
      const auto languages = (id_dir & 0x80000000u) ? entries_of(id_dir & 0x7FFFFFFFu) : std::nullopt;
      // Types may have names, but resources must have numeric ids, because resources_ is keyed by
      // number at the second level.
      if (!languages || languages->empty() || (id & 0x80000000u))
        return (*error = "damaged resource name directory in type " + *type, false);
      // The first listed language is taken and the others are ignored.
      const auto [language, data_entry] = languages->front();
      const auto entry = offset_of(root_rva + data_entry, 16);
      if (!entry || (data_entry & 0x80000000u)) return (*error = "damaged resource data entry", false);
      // The first two words are the data's rva and size. They are not checked here; resource_bytes
      // does so on use. An id repeated within a type replaces the earlier entry.
      resources_[*type][id] = {get32(bytes_, *entry), get32(bytes_, *entry + 4), language};
    }
  }
  return true;
}

std::optional<PeFile> PeFile::read(const std::string& path, std::string* error) {
  std::optional<std::vector<std::uint8_t>> bytes = read_file_bytes(path);
  if (!bytes) {
    *error = path + ": cannot open";
    return std::nullopt;
  }
  auto pe = parse(std::move(*bytes), error);
  // Parsing does not know the path, so it is put in front of the message here.
  if (!pe) *error = path + ": " + *error;
  return pe;
}

std::optional<PeFile> PeFile::parse(std::vector<std::uint8_t> bytes, std::string* error) {
  PeFile pe;
  pe.bytes_ = std::move(bytes);
  // A reference to the member, not to the moved-from parameter, so the bytes must have been moved
  // in before it is used.
  const auto& b = pe.bytes_;
  const auto bad = [&](const std::string& message) -> std::optional<PeFile> {
    *error = message;
    return std::nullopt;
  };
  // The 64 bytes cover the word at 0x3C, which gives the offset of the PE signature.
  if (b.size() < 64 || b[0] != 'M' || b[1] != 'Z') return bad("no DOS header");
  const std::uint32_t pe_offset = get32(b, 0x3C);
  // 24 bytes are the 4-byte signature and the 20-byte COFF header, all of which is read below.
  if (std::uint64_t{pe_offset} + 24 > b.size() || get32(b, pe_offset) != 0x00004550) return bad("no PE signature");
  const std::uint64_t coff = pe_offset + 4;
  pe.machine_ = get16(b, coff);
  const std::uint16_t section_count = get16(b, coff + 2);
  const std::uint16_t optional_size = get16(b, coff + 16);
  pe.characteristics_ = get16(b, coff + 18);
  const std::uint64_t opt = coff + 20;
  // 96 bytes are the fixed part of the PE32 optional header, up to the first directory entry, so
  // the fixed reads below stay within it.
  if (opt + optional_size > b.size() || optional_size < 96) return bad("truncated optional header");
  pe.magic_ = get16(b, opt);
  if (!pe.is_pe32()) return bad("not a PE32 image");
  pe.entry_point_ = get32(b, opt + 16);
  pe.image_base_ = get32(b, opt + 28);
  pe.section_alignment_ = get32(b, opt + 32);
  pe.size_of_image_ = get32(b, opt + 56);
  pe.size_of_headers_ = get32(b, opt + 60);
  const std::uint32_t directory_count = get32(b, opt + 92);
  const auto directory_entry = [&](std::uint32_t index, std::uint32_t word) -> std::uint32_t {
    // A directory beyond the stated count or the header's size reads as zero, which means absent.
    // Index 5 takes bytes 136 to 143, so it needs an optional header of at least 144 bytes.
    if (index >= directory_count || 96 + 8 * (index + 1) > optional_size) return 0;
    return get32(b, opt + 96 + 8 * index + 4 * word);
  };
  const auto directory = [&](std::uint32_t index) { return directory_entry(index, 0); };
  const auto directory_size = [&](std::uint32_t index) { return directory_entry(index, 1); };
  const std::uint64_t sections = opt + optional_size;
  if (sections + 40ull * section_count > b.size()) return bad("truncated section table");
  for (std::uint16_t i = 0; i < section_count; ++i) {
    const std::uint64_t s = sections + 40ull * i;
    std::string name(reinterpret_cast<const char*>(&b[s]), 8);
    // A name of eight characters has no terminator; a shorter one is padded with zeros and cut at
    // the first, leaving ".text" at five.
    name.resize(name.find('\0') == std::string::npos ? 8 : name.find('\0'));
    pe.sections_.push_back({name, get32(b, s + 12), get32(b, s + 8), get32(b, s + 20), get32(b, s + 16),
                            get32(b, s + 36)});
  }
  std::string message;
  // Comes before the directories because their lookups rely on the section ranges, and the
  // relocation and TLS checks on the image size.
  if (!pe.check_sections(&message)) return bad(message);
  if (directory(0) && !pe.read_exports(directory(0), directory_size(0), &message)) return bad(message);
  if (directory(1) && !pe.read_imports(directory(1), &message)) return bad(message);
  if (directory(2) && !pe.read_resources(directory(2), &message)) return bad(message);
  if (directory(5) && !pe.read_relocations(directory(5), directory_size(5), &message)) return bad(message);
  if (directory(9) && !pe.read_tls(directory(9), &message)) return bad(message);
  return pe;
}

}  // namespace platform
