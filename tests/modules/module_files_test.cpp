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

std::string module_path(std::string_view module) { return std::string(GAUGE_MODULE_DIR "/") + std::string(module) + ".gau"; }

class ModuleFiles : public ::testing::TestWithParam<tools::ModuleTable> {};

TEST_P(ModuleFiles, ExportsExactlyLinkageAndImportTable) {
  std::string error;
  const auto elf = platform::read_elf_file(module_path(GetParam().module), &error);
  ASSERT_TRUE(elf) << error;
  EXPECT_EQ(elf->type, 3);  // ET_DYN
  EXPECT_EQ(elf->is_64_bit, sizeof(void*) == 8);
  const auto symbols = elf->defined_dynamic_symbols();
  EXPECT_EQ(std::set<std::string>(symbols.begin(), symbols.end()), (std::set<std::string>{"Linkage", "ImportTable"}));
  EXPECT_EQ(symbols.size(), 2u);
}

TEST_P(ModuleFiles, ResourceSectionHoldsTheResourceList) {
  std::string error;
  const auto pack = platform::read_module_resources(module_path(GetParam().module), &error);
  ASSERT_TRUE(pack) << error;
  const auto list = tools::module_resources(GetParam().module);
  ASSERT_TRUE(list);
  EXPECT_EQ(pack->entries().size(), list->entries.size());
  for (const gauge::ResourceEntry& e : list->entries) {
    const auto type = e.type == gauge::ResourceType::kBitmap ? platform::kResourceBitmap : platform::kResourceWave;
    const auto data = pack->find(type, e.id);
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
  std::size_t expected = 0;
  const gauge::GaugeHeader* first = linkage->gauges[0];
  for (std::size_t i = 0; linkage->gauges[i] != nullptr; ++i) {
    const gauge::GaugeHeader* g = linkage->gauges[i];
    const std::string name = g->name;
    while (expected < table.size() && table[expected].name != name) ++expected;
    ASSERT_LT(expected, table.size()) << name << " is not in the table or out of order";
    EXPECT_EQ(g->default_width_mm, table[expected].width_mm) << name;
    EXPECT_EQ(g->version, 700u) << name;
    EXPECT_EQ(g->install, first->install) << name << " must share the module's glue routines";
    EXPECT_EQ(g->draw, first->draw) << name;
    ASSERT_NE(g->root, nullptr) << name;
    EXPECT_EQ((*g->root)->kind, gauge::kStaticImage) << name;
    ++expected;
  }
  dlclose(handle);
}

TEST_P(ModuleFiles, ThePublishedTableNamesEachGaugeOnce) {
  std::set<std::string> names;
  for (const gauge::PublishedGauge& g : GetParam().gauges) {
    EXPECT_TRUE(names.insert(g.name).second) << g.name << " is published twice";
    EXPECT_GT(g.width_mm, 0u) << g.name;
  }
}

std::string module_name(const ::testing::TestParamInfo<tools::ModuleTable>& info) {
  return std::string(info.param.module);
}

INSTANTIATE_TEST_SUITE_P(AllModules, ModuleFiles, ::testing::ValuesIn(tools::kModuleTables), module_name);

TEST(ResourcePack, DamagedPacksAreRefused) {
  std::string error;
  EXPECT_FALSE(platform::ResourcePack::parse({}, &error));
  EXPECT_FALSE(platform::ResourcePack::parse({'G', 'R', 'E', 'S', 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, &error));
  EXPECT_EQ(error, "resource directory runs past the pack");
  auto pack = platform::build_pack({{platform::kResourceBitmap, 7, 0, 0}}, {{1, 2, 3}});
  pack[12 + 12] = 200;  // entry size beyond the data
  EXPECT_FALSE(platform::ResourcePack::parse(pack, &error));
  EXPECT_EQ(error, "resource data runs past the pack");
}

TEST(ResourcePack, BuildThenParseFindsEveryEntry) {
  std::string error;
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

TEST(ElfFile, NonElfFilesAreRefused) {
  std::string error;
  EXPECT_FALSE(platform::read_elf_file("/nonexistent/x.gau", &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
  EXPECT_FALSE(platform::read_elf_file(std::string(GAUGE_MODULE_DIR "/../CMakeCache.txt"), &error));
  EXPECT_NE(error.find("not an ELF file"), std::string::npos);
}

}  // namespace
