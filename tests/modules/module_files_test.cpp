// The built modules as files and as loaded images: each exports exactly
// Linkage and ImportTable, carries its resource list in its resource
// section, and publishes its gauges in its published table's order with that
// table's widths through Linkage alone.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "framework/linkage.h"
#include "platform/elf_file.h"
#include "platform/resource_pack.h"
#include "tools/gauge_tables.h"
#include "tools/resource_check.h"
#include "tools/resource_lists.h"

namespace {

// GAUGE_MODULE_DIR has to be a string literal, because it is joined to "/" at compile time. Module
// names are given without the ".gau" ending.
std::string module_path(std::string_view module) { return std::string(GAUGE_MODULE_DIR "/") + std::string(module) + ".gau"; }

// The parameter is one row of the tables: a module's name and its published gauges. A TEST_P below
// therefore runs once per module, and a failure is reported against that module.
class ModuleFiles : public ::testing::TestWithParam<tools::ModuleTable> {};

TEST_P(ModuleFiles, ExportsExactlyLinkageAndImportTable) {
  std::string error;
  const auto elf = platform::read_elf_file(module_path(GetParam().module), &error);
  ASSERT_TRUE(elf) << error;
  EXPECT_EQ(elf->type, 3);  // ET_DYN
  // The module must have the word size of this test program, or the dlopen in a later test could
  // not load it.
  EXPECT_EQ(elf->is_64_bit, sizeof(void*) == 8);
  const auto symbols = elf->defined_dynamic_symbols();
  EXPECT_EQ(std::set<std::string>(symbols.begin(), symbols.end()), (std::set<std::string>{"Linkage", "ImportTable"}));
  // The set above hides duplicates, so the count is checked too: a name defined twice would still
  // compare equal there but give 3 here.
  EXPECT_EQ(symbols.size(), 2u);
}

TEST_P(ModuleFiles, ResourceSectionHoldsTheResourceList) {
  std::string error;
  const auto pack = platform::read_module_resources(module_path(GetParam().module), &error);
  ASSERT_TRUE(pack) << error;
  const auto list = tools::module_resources(GetParam().module);
  ASSERT_TRUE(list);
  // Equal counts, together with the lookup of each listed entry below, leave no room for a
  // resource in the module that the list does not name, as long as the list itself repeats none.
  EXPECT_EQ(pack->entries().size(), list->entries.size());
  for (const tools::ResourceEntry& e : list->entries) {
    const auto type = e.type == tools::ResourceType::kBitmap ? platform::kResourceBitmap : platform::kResourceWave;
    const auto data = pack->find(type, e.id);
    // A failed lookup shows as empty data, so this has to stop the test before check_resource is
    // given nothing to look at.
    ASSERT_FALSE(data.empty()) << "resource " << e.id << " missing";
    EXPECT_EQ(tools::check_resource(e, data), "");
  }
  const auto elf = platform::read_elf_file(module_path(GetParam().module), &error);
  ASSERT_TRUE(elf) << error;
  const auto* section = elf->find_section(".gauge_res");
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->flags & 0x2, 0u) << "the resource section must not be loaded (SHF_ALLOC)";
}

TEST_P(ModuleFiles, LinkagePublishesTheGaugeTableInOrder) {
  // RTLD_NOW resolves the module's symbols at load, so a missing one fails here and not in the
  // middle of a call. RTLD_LOCAL keeps this module's Linkage and ImportTable out of the global
  // scope, where other modules define the same names.
  void* handle = dlopen(module_path(GetParam().module).c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  const auto* import_table = static_cast<const gauge::ImportTableRecord*>(dlsym(handle, "ImportTable"));
  const auto* linkage = static_cast<const gauge::ModuleLinkage<0>*>(dlsym(handle, "Linkage"));
  ASSERT_NE(import_table, nullptr);
  ASSERT_NE(linkage, nullptr);
  // Loading did nothing: no table yet, the records as declared.
  EXPECT_EQ(import_table->entries[0].id, 0x0Fu);
  EXPECT_EQ(import_table->entries[0].table, nullptr);
  EXPECT_EQ(import_table->entries[1].id, 0u);
  EXPECT_EQ(linkage->module_id, 0x13u);
  EXPECT_NE(linkage->init, nullptr);
  EXPECT_NE(linkage->deinit, nullptr);

  const auto& table = GetParam().gauges;
  // A cursor into the published table that only moves forward, which is what checks the order.
  // With rows A, B, C, a module holding A and C passes, B being skipped; one holding C then A
  // fails, since C leaves the cursor at 3 and A is never reached.
  std::size_t expected = 0;
  // The first gauge is the reference for the shared routines. It is null when the module has no
  // gauges, but then the loop body does not run and it is not dereferenced.
  const gauge::GaugeHeader* first = linkage->gauges[0];
  // The gauge list has no count here; a null header ends it.
  for (std::size_t i = 0; linkage->gauges[i] != nullptr; ++i) {
    const gauge::GaugeHeader* g = linkage->gauges[i];
    const std::string name = g->name;
    while (expected < table.size() && table[expected].name != name) ++expected;
    ASSERT_LT(expected, table.size()) << name << " is not in the table or out of order";
    EXPECT_EQ(g->default_width_mm, table[expected].width_mm) << name;
    EXPECT_EQ(g->version, 700u) << name;
    EXPECT_EQ(g->install, first->install) << name << " must share the module's glue routines";
    EXPECT_EQ(g->draw, first->draw) << name;
    // The root is a pointer to a pointer, so the outer one is checked before the next line reads
    // through it.
    ASSERT_NE(g->root, nullptr) << name;
    EXPECT_EQ((*g->root)->kind, gauge::kStaticImage) << name;
    // Step past the matched row, so that a gauge listed twice in a row finds no second match and
    // fails the range check above.
    ++expected;
  }
  // The linkage and the headers live in the loaded image, so closing comes after the last read of
  // them.
  dlclose(handle);
}

TEST_P(ModuleFiles, ThePublishedTableNamesEachGaugeOnce) {
  std::set<std::string> names;
  for (const gauge::PublishedGauge& g : GetParam().gauges) {
    // Names must be unique because the order check above finds a gauge's row by name alone.
    EXPECT_TRUE(names.insert(g.name).second) << g.name << " is published twice";
    EXPECT_GT(g.width_mm, 0u) << g.name;
  }
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them distinct,
// so the module names must keep to that.
std::string module_name(const ::testing::TestParamInfo<tools::ModuleTable>& info) {
  return std::string(info.param.module);
}

INSTANTIATE_TEST_SUITE_P(AllModules, ModuleFiles, ::testing::ValuesIn(tools::kModuleTables), module_name);

TEST(ResourcePack, DamagedPacksAreRefused) {
  std::string error;
  EXPECT_FALSE(platform::ResourcePack::parse({}, &error));
  // The header is 12 bytes and ends in the entry count. A count of 0xFFFFFFFF with no entries
  // behind it must be refused without reading on.
  EXPECT_FALSE(platform::ResourcePack::parse({'G', 'R', 'E', 'S', 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, &error));
  EXPECT_EQ(error, "resource directory runs past the pack");
  auto pack = platform::build_pack({{platform::kResourceBitmap, 7, 0, 0}}, {{1, 2, 3}});
  // The first 12 skips the header, the second skips the entry's type, id and offset to reach the
  // low byte of its size. The data is only 3 bytes long, so 200 runs past the end.
  pack[12 + 12] = 200;  // entry size beyond the data
  EXPECT_FALSE(platform::ResourcePack::parse(pack, &error));
  EXPECT_EQ(error, "resource data runs past the pack");
}

TEST(ResourcePack, BuildThenParseFindsEveryEntry) {
  std::string error;
  // Both resources have id 7, so the lookups below succeed only if type and id are matched
  // together. The zero offsets and sizes are placeholders that build_pack works out from the data.
  const auto pack = platform::ResourcePack::parse(
      platform::build_pack({{platform::kResourceBitmap, 7, 0, 0}, {platform::kResourceWave, 7, 0, 0}}, {{1, 2, 3}, {9}}),
      &error);
  ASSERT_TRUE(pack) << error;
  const auto bitmap = pack->find(platform::kResourceBitmap, 7);
  ASSERT_EQ(bitmap.size(), 3u);
  EXPECT_EQ(bitmap[2], 3);
  ASSERT_EQ(pack->find(platform::kResourceWave, 7).size(), 1u);
  EXPECT_TRUE(pack->find(platform::kResourceWave, 8).empty());
}

// A small sound and bitmap as a module holds them, and packs built from
// them with one thing broken.
std::vector<std::uint8_t> le(std::initializer_list<std::uint32_t> words, int width = 4) {
  // Writes the low byte first whatever the host's order. A width of 2 keeps only the low 16 bits
  // of a word.
  std::vector<std::uint8_t> out;
  for (std::uint32_t w : words)
    for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
  return out;
}

// A 3 x 2 bitmap at `bits` a pixel: info header, palette, rows.
std::vector<std::uint8_t> dib(std::int32_t width = 3, std::int32_t height = 2, std::uint16_t bits = 24,
                              std::uint32_t compression = 0, std::uint32_t colours = 0, std::uint16_t planes = 1) {
  // A negative height goes in as its two's complement bits. The header comes to 40 bytes: 12 here,
  // 4 for planes and bits, 24 for the rest.
  std::vector<std::uint8_t> d = le({40, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)});
  const auto half = le({planes, bits}, 2);
  d.insert(d.end(), half.begin(), half.end());
  const auto rest = le({compression, 0, 2835, 2835, colours, 0});
  d.insert(d.end(), rest.begin(), rest.end());
  // Palette entries take 4 bytes, and a colour count of 0 means the full 2^bits: 1024 bytes at 8
  // bits. Above 8 bits there is no palette.
  const std::size_t palette = bits <= 8 ? 4u * (colours ? colours : 1u << bits) : 0;
  // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
  // words, 12 bytes.
  const std::size_t row = ((std::size_t(width < 0 ? 0 : width) * bits + 31) / 32) * 4;
  // A negative height means rows stored top down, so its size counts. It is widened before the
  // sign is turned because -2^31 has no positive 32-bit counterpart.
  d.resize(d.size() + palette + row * std::size_t(height < 0 ? -std::int64_t{height} : height));
  return d;
}

std::vector<std::uint8_t> wave(bool with_format = true, bool with_data = true) {
  std::vector<std::uint8_t> body = {'W', 'A', 'V', 'E'};
  // Adds no pad byte after a chunk, so bodies passed in must have an even length, as the 16 and 2
  // bytes below do.
  const auto add = [&](const char* id, std::vector<std::uint8_t> chunk) {
    body.insert(body.end(), id, id + 4);
    const auto size = le({static_cast<std::uint32_t>(chunk.size())});
    body.insert(body.end(), size.begin(), size.end());
    body.insert(body.end(), chunk.begin(), chunk.end());
  };
  // Two words each hold a pair of 16-bit fields, low half first: 0x00010001 is format 1 with 1
  // channel, 0x00080001 is block size 1 with 8 bits.
  if (with_format) add("fmt ", le({0x00010001, 11025, 11025, 0x00080001}));
  if (with_data) add("data", {0x80, 0x80});
  std::vector<std::uint8_t> file = {'R', 'I', 'F', 'F'};
  // The RIFF size counts from "WAVE" on, without the 8 bytes before it: 4 + 24 + 10 = 38 for the
  // full file.
  const auto size = le({static_cast<std::uint32_t>(body.size())});
  file.insert(file.end(), size.begin(), size.end());
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

TEST(ResourcePack, ContentsAreCheckedBeyondTheDirectory) {
  using platform::kResourceBitmap;
  using platform::kResourceWave;
  struct Case {
    const char* what;
    std::vector<platform::PackEntry> entries;
    std::vector<std::vector<std::uint8_t>> data;
    std::string expected;  // "" when sound
  };
  // Sizes of built bitmaps follow from their headers, so a case breaks one thing at a time. The 12
  // bytes added to the 32-bit bitmap hold the three colour masks of compression 3, and the height
  // case overwrites header bytes 8 to 11.
  const std::vector<Case> cases = {
      {"sound pack", {{kResourceBitmap, 1}, {kResourceBitmap, 2}, {kResourceWave, 1}},
       {dib(), dib(5, -4, 8, 0, 16), wave()}, ""},
      {"1- and 4-bit bitmaps and bit fields", {{kResourceBitmap, 1}, {kResourceBitmap, 2}, {kResourceBitmap, 3}},
       {dib(9, 9, 1), dib(9, 9, 4), [] { auto d = dib(2, 2, 32, 3); d.resize(d.size() + 12); return d; }()}, ""},
      {"an id twice", {{kResourceBitmap, 1}, {kResourceBitmap, 1}}, {dib(), dib()}, "bitmap 1 is held twice"},
      {"an unknown type", {{7, 1}}, {dib()}, "resource 1 has unknown type 7"},
      {"no info header", {{kResourceBitmap, 4}}, {{1, 2, 3}}, "bitmap 4 has no info header"},
      {"zero width", {{kResourceBitmap, 4}}, {dib(0, 2)}, "bitmap 4 is 0 by 2 pixels"},
      {"a side too long", {{kResourceBitmap, 4}}, {dib(16385, 1)}, "bitmap 4 is 16385 by 1 pixels"},
      {"height -2^31", {{kResourceBitmap, 4}},
       {[] { auto d = dib(); d[8] = d[9] = d[10] = 0, d[11] = 0x80; return d; }()},
       "bitmap 4 is 3 by -2147483648 pixels"},
      {"two planes", {{kResourceBitmap, 4}}, {dib(3, 2, 24, 0, 0, 2)}, "bitmap 4 has 2 planes"},
      {"7 bits a pixel", {{kResourceBitmap, 4}}, {dib(3, 2, 7)}, "bitmap 4 has 7 bits a pixel"},
      {"run-length compressed", {{kResourceBitmap, 4}}, {dib(3, 2, 8, 1)}, "bitmap 4 is compressed (1)"},
      {"a palette larger than its bits allow", {{kResourceBitmap, 4}}, {dib(3, 2, 4, 0, 17)},
       "bitmap 4 has 17 palette entries"},
      {"pixels cut short", {{kResourceBitmap, 4}}, {[] { auto d = dib(); d.pop_back(); return d; }()},
       "bitmap 4 is shorter than its pixels"},
      {"a sound that is not RIFF", {{kResourceWave, 2}}, {dib()}, "sound 2 is not a RIFF WAVE file"},
      {"a sound without format", {{kResourceWave, 2}}, {wave(false)}, "sound 2 has no format chunk"},
      {"a sound without samples", {{kResourceWave, 2}}, {wave(true, false)}, "sound 2 has no data chunk"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto pack = platform::ResourcePack::parse(platform::build_pack(c.entries, c.data), &error);
    // Parsing must accept all of these: it looks at the directory's ranges, and faults in the
    // contents are left to check_pack.
    ASSERT_TRUE(pack) << c.what << ": " << error;
    EXPECT_EQ(platform::check_pack(*pack), c.expected) << c.what;
  }

  // Data ranges are the directory's to give: one pointing into the
  // directory, and two sharing bytes, are refused.
  auto bytes = platform::build_pack({{kResourceBitmap, 1}, {kResourceBitmap, 2}}, {dib(), dib()});
  // Past the 12-byte header and the first 16-byte entry, 8 more bytes lead to the second entry's
  // offset field.
  auto second_offset = bytes.begin() + 12 + 16 + 8;
  std::copy_n(bytes.begin() + 12 + 8, 4, second_offset);  // bitmap 2 at bitmap 1's bytes
  std::string error;
  auto pack = platform::ResourcePack::parse(bytes, &error);
  ASSERT_TRUE(pack) << error;
  // 44 is where the data starts: 12 bytes of header and two entries of 16.
  EXPECT_EQ(platform::check_pack(*pack), "two resources share bytes at 44");
  // The offset was 44, so clearing its low byte makes it 0. The 64 bytes of bitmap 1 now also run
  // into bitmap 2 at 44, yet the overlap with the directory is what gets reported.
  bytes[12 + 8] = 0;  // bitmap 1 at the pack's start
  pack = platform::ResourcePack::parse(bytes, &error);
  ASSERT_TRUE(pack) << error;
  EXPECT_EQ(platform::check_pack(*pack), "bitmap 1 overlaps the resource directory");
}

TEST(ElfFile, NonElfFilesAreRefused) {
  std::string error;
  EXPECT_FALSE(platform::read_elf_file("/nonexistent/x.gau", &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
  // A text file that exists, so that opening succeeds and the refusal comes from the contents. It
  // is found only while the module directory sits directly inside the build directory.
  EXPECT_FALSE(platform::read_elf_file(std::string(GAUGE_MODULE_DIR "/../CMakeCache.txt"), &error));
  EXPECT_NE(error.find("not an ELF file"), std::string::npos);
}

}  // namespace
