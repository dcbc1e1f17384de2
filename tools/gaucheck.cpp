// gaucheck: checks the Windows builds of the gauge modules without running
// them.  For each module in DIR it reads the PE file and checks that
//   - it is a 32-bit x86 DLL importing only the system functions on the
//     allowed list (tools/allowed_imports.txt, or the file given with
//     --allowed-imports);
//   - it exports exactly Linkage and ImportTable, both as data;
//   - ImportTable and Linkage hold what the host expects, the gauge headers
//     follow the published table in order with their default widths, all
//     share one set of glue routines, and every element tree and mouse
//     rectangle list is well formed;
//   - every bitmap an element draws is among the module's resources, and
//     the resource directory holds exactly the module's resource list with
//     the declared ids, sizes, depths, sound formats and lengths, the sounds
//     under their language.
//
// Each module's line reports its code size beside its resources, and a
// second line each sound's id and size.
//
// usage: gaucheck [--allowed-imports FILE] DIR [MODULE...]   (default: every module)
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/record_check.h"
#include "tools/gauge_tables.h"
#include "platform/allowed_imports.h"
#include "platform/pe_file.h"
#include "tools/resource_check.h"
#include "tools/resource_lists.h"

namespace {

// Gathers one module's failures. The checks take it by reference and carry on after most failures,
// so one run can list several faults; the count becomes check_module's result.
struct Report {
  std::string module;
  int failures = 0;
  // Prints at once, so a module's FAIL lines come out before its summary line. Returning void lets
  // a void check stop with `return r.fail(...)`.
  void fail(const std::string& message) {
    std::printf("  FAIL %s: %s\n", module.c_str(), message.c_str());
    ++failures;
  }
};

void check_imports(Report& r, const platform::PeFile& pe, const platform::AllowedImports& allowed) {
  for (const platform::PeFile::Import& import : pe.imports()) {
    if (!allowed.allows_dll(import.dll)) {
      r.fail("imports from " + import.dll + ", which is not on the allowed list");
      continue;
    }
    for (const std::string& function : import.functions) {
      if (!allowed.allows(import.dll, function))
        r.fail("imports " + import.dll + "!" + function + ", which is not on the allowed list");
    }
  }
}

// The resource of the entry's type and id, checked against its row.
void check_listed_resource(Report& r, const platform::PeFile& pe, const tools::ResourceEntry& e) {
  const char* type = e.type == tools::ResourceType::kBitmap ? "2" : "WAVE";
  const auto found = pe.find_resource(type, e.id);
  if (!found) return r.fail(std::string(type == std::string("2") ? "bitmap " : "WAVE ") + std::to_string(e.id) + " missing");
  const std::string problem = tools::check_resource(e, pe.resource_bytes(*found));
  if (!problem.empty()) r.fail(problem);
  if (e.type == tools::ResourceType::kWave && found->language != tools::kWaveLanguage)
    r.fail("WAVE " + std::to_string(e.id) + " has language " + std::to_string(found->language) + ", not " +
           std::to_string(tools::kWaveLanguage));
}

// The module image's records at their virtual addresses, in the 32-bit
// layout, for the shared record checks.
struct ImageMemory {
  const platform::PeFile& pe;
  const gauge::RecordOffsets& offsets() const { return gauge::kHostOffsets; }
  // The shared checks use 64-bit addresses. Without the range test the cast would wrap, and
  // 0x100001000 would read the word at 0x1000.
  std::optional<std::uint32_t> word(std::uint64_t va) const {
    if (va > UINT32_MAX) return std::nullopt;
    return pe.word_at_va(static_cast<std::uint32_t>(va));
  }
  // A pointer in the image is a single 32-bit word, widened here to the address type the shared
  // checks take.
  std::optional<std::uint64_t> pointer(std::uint64_t va) const { return word(va); }
};

std::string hex(std::uint64_t value) {
  // The longest result is "0x", 16 digits and the terminator, 19 characters in all.
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(value));
  return buf;
}

// The element tree, and beyond its shape: every element points back at its
// gauge header and draws only bitmaps the module holds.
void check_elements(Report& r, const ImageMemory& memory, const std::string& gauge_name, std::uint32_t header,
                    std::uint32_t root) {
  // Faults in the tree's shape come back as the returned text; the callback reports faults of
  // single elements itself, under the element's address.
  const std::string problem = gauge::check_element_tree(memory, root, [&](std::uint64_t element, std::uint32_t kind) {
    const std::string where = gauge_name + ": element at " + hex(element);
    // An unreadable word is an empty optional, which never equals header, so it fails here as
    // well.
    if (memory.pointer(element + gauge::kHostOffsets.element_gauge) != header)
      r.fail(where + " does not point back at its gauge header");
    for (std::int64_t id : gauge::drawn_bitmaps(memory, element, kind)) {
      // The sign is tested before the cast, which would otherwise turn -1 into the id 4294967295.
      if (id < 0 || !memory.pe.find_resource("2", static_cast<std::uint32_t>(id)))
        r.fail(where + " draws bitmap " + std::to_string(id) + ", which the module does not hold");
    }
  });
  if (!problem.empty()) r.fail(gauge_name + ": " + problem);
}

// The mouse rectangle list, and beyond its balance: it opens with a
// whole-gauge parent, and every child either sends a key event or calls a
// routine of the module.
void check_mouse_rects(Report& r, const ImageMemory& memory, const std::string& gauge_name, std::uint32_t list) {
  const gauge::RecordOffsets& o = gauge::kHostOffsets;
  const platform::PeFile& pe = memory.pe;
  const std::string problem =
      gauge::check_mouse_list(memory, list, [&](std::size_t i, std::uint64_t rect, std::uint32_t kind) {
        const std::uint32_t w = memory.word(rect + o.mouse_width).value_or(0);
        const std::uint32_t h = memory.word(rect + o.mouse_height).value_or(0);
        if (i == 0 && (kind != gauge::kMouseParent || w != 0 || h != 0))
          r.fail(gauge_name + ": mouse list does not start with a whole-gauge parent");
        if (kind != gauge::kMouseChild) return;
        const std::uint32_t event = memory.word(rect + o.mouse_key_event).value_or(0);
        const std::uint32_t routine = memory.word(rect + o.mouse_routine).value_or(0);
        if ((event != 0) == (routine != 0))
          r.fail(gauge_name + ": mouse child " + std::to_string(i) + " needs exactly one of key event and routine");
        if (routine != 0 && (routine < pe.image_base() || !pe.is_executable(routine - pe.image_base())))
          r.fail(gauge_name + ": mouse routine outside the code");
      });
  if (!problem.empty()) r.fail(gauge_name + ": " + problem);
}

void check_linkage(Report& r, const platform::PeFile& pe, std::uint32_t linkage, std::uint32_t import_table,
                   const tools::ModuleTable& table) {
  const std::uint32_t base = pe.image_base();
  if (pe.word_at_va(import_table) != 0x0Fu || pe.word_at_va(import_table + 4) != 0u ||
      pe.word_at_va(import_table + 8) != 0u || pe.word_at_va(import_table + 12) != 0u)
    r.fail("ImportTable is not {0x0F, null, 0, null}");
  if (pe.word_at_va(linkage) != 0x13u) r.fail("Linkage does not start with module id 0x13");
  for (std::uint32_t word : {4u, 8u}) {
    const auto routine = pe.word_at_va(linkage + word);
    if (!routine || *routine < base || !pe.is_executable(*routine - base))
      r.fail("Linkage word " + std::to_string(word / 4) + " is not a routine of the module");
  }
  for (std::uint32_t word : {12u, 16u, 20u}) {
    if (pe.word_at_va(linkage + word) != 0u) r.fail("Linkage word " + std::to_string(word / 4) + " is not 0");
  }

  const ImageMemory memory{pe};
  const gauge::RecordOffsets& o = gauge::kHostOffsets;
  const auto field = [&](std::uint32_t header, std::size_t offset) { return memory.word(header + offset); };
  std::size_t expected = 0;
  std::optional<std::vector<std::uint32_t>> glue;
  for (std::uint32_t i = 0;; ++i) {
    const auto header = pe.word_at_va(linkage + 24 + 4 * i);
    if (!header) return r.fail("Linkage gauge list runs outside the image");
    if (*header == 0) break;
    const auto name_ptr = field(*header, o.header_name);
    const auto name = name_ptr ? pe.string_at_va(*name_ptr) : std::nullopt;
    if (!name) return r.fail("gauge header " + std::to_string(i) + " has no readable name");
    while (expected < table.gauges.size() && table.gauges[expected].name != *name) ++expected;
    if (expected == table.gauges.size()) return r.fail("gauge \"" + *name + "\" is unknown or out of table order");
    const gauge::PublishedGauge& want = table.gauges[expected++];

    if (field(*header, o.header_version) != gauge::kGaugeVersion) r.fail(*name + ": version is not 700");
    if (field(*header, o.header_width) != want.width_mm) r.fail(*name + ": default width differs from the table");
    std::vector<std::uint32_t> routines;
    for (std::size_t slot = 0; slot < 7; ++slot)
      routines.push_back(field(*header, o.header_glue + slot * o.pointer_size).value_or(0));
    for (std::uint32_t v : routines) {
      if (v < base || !pe.is_executable(v - base)) r.fail(*name + ": glue routine slot outside the code");
    }
    if (!glue) glue = routines;
    if (routines != *glue) r.fail(*name + ": glue routines differ from the module's first gauge");
    for (std::size_t word = o.header_host_a; word < o.header_mouse_rects; word += 4) {
      if (field(*header, word) != 0u) r.fail(*name + ": host working field not zero");
    }
    if (field(*header, o.header_reserved) != 0u || field(*header, o.header_user_data) != 0u)
      r.fail(*name + ": reserved or user data word not zero");
    const auto root = field(*header, o.header_root);
    const auto background = root ? memory.pointer(*root) : std::nullopt;
    if (background && *background != 0 && field(static_cast<std::uint32_t>(*background), o.element_kind) != gauge::kStaticImage)
      r.fail(*name + ": root element is not a static image");
    check_elements(r, memory, *name, *header, static_cast<std::uint32_t>(background.value_or(0)));
    const auto mouse = field(*header, o.header_mouse_rects);
    if (!mouse || *mouse == 0) {
      r.fail(*name + ": no mouse rectangle list");
    } else {
      check_mouse_rects(r, memory, *name, *mouse);
    }
  }
}

int check_module(const std::string& dir, const tools::ModuleTable& table, const platform::AllowedImports& allowed) {
  Report r{std::string(table.module)};
  const std::string path = dir + "/" + r.module + ".gau";
  std::string error;
  const auto pe = platform::PeFile::read(path, &error);
  if (!pe) {
    r.fail(error);
    return r.failures;
  }
  if (pe->machine() != 0x14c) r.fail("not an x86 image");
  if (!pe->is_dll()) r.fail("not a DLL");
  check_imports(r, *pe, allowed);

  std::set<std::string> names;
  std::uint32_t linkage = 0, import_table = 0;
  for (const auto& e : pe->exports()) {
    names.insert(e.name);
    if (!pe->is_data(e.rva)) r.fail("export " + e.name + " is not data");
    if (e.name == "Linkage") linkage = pe->image_base() + e.rva;
    if (e.name == "ImportTable") import_table = pe->image_base() + e.rva;
  }
  if (names != std::set<std::string>{"Linkage", "ImportTable"} || pe->exports().size() != 2) {
    std::string list;
    for (const auto& e : pe->exports()) list += " " + e.name;
    r.fail("exports" + list + " instead of exactly Linkage and ImportTable");
  }

  const auto resources = tools::module_resources(table.module);
  std::size_t bitmaps = 0, waves = 0;
  std::uint64_t resource_bytes = 0;
  std::string sounds;  // "id size B" of each sound the module holds
  for (const tools::ResourceEntry& e : resources->entries) {
    check_listed_resource(r, *pe, e);
    ++(e.type == tools::ResourceType::kBitmap ? bitmaps : waves);
    if (e.type != tools::ResourceType::kWave) continue;
    if (const auto found = pe->find_resource("WAVE", e.id))
      sounds += (sounds.empty() ? "" : ", ") + std::to_string(e.id) + " " + std::to_string(found->size) + " B";
  }
  for (const auto& [type, by_id] : pe->resources()) {
    for (const auto& [id, resource] : by_id) resource_bytes += resource.size;
  }
  const auto count = [&](const char* type) { return pe->resource_count(type); };
  if (count("2") != bitmaps) r.fail("holds " + std::to_string(count("2")) + " bitmaps, lists " + std::to_string(bitmaps));
  if (count("WAVE") != waves) r.fail("holds " + std::to_string(count("WAVE")) + " sounds, lists " + std::to_string(waves));

  if (linkage && import_table) check_linkage(r, *pe, linkage, import_table, table);
  std::size_t functions = 0;
  for (const auto& import : pe->imports()) functions += import.functions.size();
  std::printf("%s %s: code %.1f KB; %zu bitmaps and %zu sounds, %.1f KB; %zu imports from", r.failures ? "FAIL" : "ok  ",
              path.c_str(), pe->code_size() / 1024.0, bitmaps, waves, resource_bytes / 1024.0, functions);
  for (const auto& import : pe->imports()) std::printf(" %s", import.dll.c_str());
  std::printf("\n");
  if (!sounds.empty()) std::printf("     sounds: %s\n", sounds.c_str());
  return r.failures;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string allowed_path = GAUCHECK_ALLOWED_IMPORTS;
  if (args.size() >= 2 && args[0] == "--allowed-imports") {
    allowed_path = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty() || args[0].starts_with("-")) {
    std::fprintf(stderr, "usage: gaucheck [--allowed-imports FILE] DIR [MODULE...]\n");
    return 2;
  }
  std::string error;
  const auto allowed = platform::AllowedImports::read(allowed_path, &error);
  if (!allowed) {
    std::fprintf(stderr, "gaucheck: %s\n", error.c_str());
    return 2;
  }
  const std::string dir = args[0];
  const std::vector<std::string> named(args.begin() + 1, args.end());
  int passed = 0, failed = 0;
  std::vector<tools::ModuleTable> tables(std::begin(tools::kModuleTables), std::end(tools::kModuleTables));
  if (!named.empty()) tables.push_back(tools::kBrokenTestModule);  // only when named
  for (const tools::ModuleTable& table : tables) {
    bool wanted = named.empty();
    for (const std::string& name : named) wanted = wanted || table.module == name;
    if (!wanted) continue;
    if (check_module(dir, table, *allowed) == 0) {
      ++passed;
    } else {
      ++failed;
    }
  }
  std::printf("gaucheck: %d passed, %d failed\n", passed, failed);
  return failed == 0 && passed > 0 ? 0 : 1;
}
