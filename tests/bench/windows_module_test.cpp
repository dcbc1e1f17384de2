// Windows modules on the bench: how a call crosses into Windows code and
// back, and the loader refusing damaged DLLs.  The damaged files are the
// real switch module (the win32 build's, built before these tests) with one
// field changed; each refusal names the file and what is wrong with it,
// and reads nothing outside it (these tests run under the sanitizers in the
// 64-bit build, which lays the image out but runs no Windows code).
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/base/run_error.h"
#include "bench/host/dll_imports.h"
#include "bench/host/module.h"
#include "bench/host/module_code.h"
#include "platform/pe_file.h"

namespace {

using bench::RunError;

// --- Crossing into Windows code and back

std::uint16_t control_inside = 0, control_in_host = 0;
// Cleared before the host call and set after it, so it ends up false only when the failure skipped
// the rest of windows_routine.
bool ran_past_the_host_call = false;

void host_routine(bool fail) {
  bench::serve_module([&] {
    // Recorded before the throw, so the host's control word is known for a failing call too.
    control_in_host = bench::fpu_control();
    if (fail) throw RunError("the host refused");
  });
}

// Stands in for a routine of a Windows module.
int windows_routine(bool fail) {
  control_inside = bench::fpu_control();
  // An earlier successful call leaves this true; without the reset a failing call would seem to
  // have run on.
  ran_past_the_host_call = false;
  host_routine(fail);
  ran_past_the_host_call = true;
  return 7;
}

int nested_windows_routine(bool fail) {
  int inner = 0;
  bench::serve_module([&] {
    // The try sits inside the outer serve_module, so the inner call's RunError is caught before it
    // can leave this host routine, and the outer call returns -1 like any other result.
    try {
      inner = bench::detail::call_windows<int>(&windows_routine, fail);
    } catch (const RunError&) {
      inner = -1;  // the inner call's failure stops at the inner call
    }
  });
  return inner;
}

TEST(WindowsCalls, RunAtWindowsPrecisionAndHostRoutinesAtTheHosts) {
  // Read before the first call, so the checks compare with whatever this thread was using and
  // assume no fixed value.
  const std::uint16_t host = bench::fpu_control();
  EXPECT_EQ(bench::detail::call_windows<int>(&windows_routine, false), 7);
  EXPECT_EQ(control_inside, bench::kWindowsFpuControl);
  EXPECT_EQ(control_in_host, host);
  EXPECT_TRUE(ran_past_the_host_call);
  EXPECT_EQ(bench::fpu_control(), host);
}

TEST(WindowsCalls, AHostFailureComesBackToTheCallWithoutRunningTheRestOfTheModule) {
  const std::uint16_t host = bench::fpu_control();
  try {
    bench::detail::call_windows<int>(&windows_routine, true);
    // Reached only if the call returned normally.
    ADD_FAILURE() << "the host's failure did not come back";
  } catch (const RunError& e) {
    EXPECT_STREQ(e.what(), "the host refused");
  }
  EXPECT_FALSE(ran_past_the_host_call);
  EXPECT_EQ(bench::fpu_control(), host);
  EXPECT_EQ(bench::detail::innermost_call, nullptr);
  // A call made from a host routine gets its own failures back; the outer
  // call goes on.
  EXPECT_EQ(bench::detail::call_windows<int>(&nested_windows_routine, true), -1);
  EXPECT_EQ(bench::fpu_control(), host);
}

TEST(WindowsCalls, AHostRoutineUnderALinuxModuleThrowsAsAnyFunction) {
  // The unary plus turns the captureless lambda into a plain function pointer. This goes through
  // call_module, not call_windows, and the exception is expected to arrive at the caller
  // unchanged.
  const auto linux_routine = +[] { host_routine(true); };
  EXPECT_THROW(bench::call_module(linux_routine), RunError);
  EXPECT_EQ(bench::detail::innermost_call, nullptr);
}

// --- The DLLs the bench provides are the allowed list

TEST(BenchDlls, ProvideExactlyTheAllowedImports) {
  const auto& allowed = bench::allowed_imports().by_dll();
  EXPECT_EQ(allowed.size(), 4u);
#if defined(__i386__)
  // The check goes both ways: the first loop shows that what is provided is allowed, the second
  // that what is allowed resolves. Equal counts then also rule out a function provided twice.
  std::size_t provided = 0;
  for (const bench::BenchDll& dll : bench::bench_dlls()) {
    for (const bench::DllFunction& f : dll.functions) {
      EXPECT_TRUE(bench::allowed_imports().allows(dll.name, f.name)) << dll.name << "!" << f.name;
      EXPECT_NE(f.address, nullptr) << f.name;
      ++provided;
    }
  }
  std::size_t listed = 0;
  for (const auto& [dll, functions] : allowed) {
    for (const std::string& f : functions) {
      std::string why;
      EXPECT_TRUE(bench::resolve_import(dll, f, &why)) << dll << "!" << f << ": " << why;
      ++listed;
    }
  }
  EXPECT_EQ(provided, listed);
#else
  EXPECT_TRUE(bench::bench_dlls().empty()) << "this build runs no Windows code";
#endif
  std::string why;
  EXPECT_FALSE(bench::resolve_import("KERNEL32.dll", "GetTickCount", &why));
  EXPECT_EQ(why, "which is not on the allowed list");
}

// --- Damaged DLLs

std::string dll_dir() { return GAUGE_WIN32_GAUGES_DIR; }

// Each test damages its own copy in bytes. pe is parsed once from the intact file and is not
// refreshed by put or rename, so section_index and offset_of go by the original layout even after
// a header has changed.
class DamagedDll : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string source = dll_dir() + "/Wendal_Switches.gau";
    if (!std::filesystem::exists(source)) {
      // Under CI a missing module fails the test; elsewhere it only skips. Both leave SetUp before
      // dir is set.
      if (std::getenv("CI")) FAIL() << source << " missing: the test command builds the win32 preset first";
      GTEST_SKIP() << source << " missing: build the win32 preset first (scripts/test.sh does)";
    }
    std::ifstream in(source, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::string error;
    auto parsed = platform::PeFile::parse(bytes, &error);
    ASSERT_TRUE(parsed) << error;
    pe.emplace(std::move(*parsed));
    // The process id keeps test processes running at the same time out of each other's files.
    dir = std::filesystem::temp_directory_path() / ("gaugebench_damaged_dll_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    // TearDown runs after a skipped or failed SetUp as well, when dir may still be empty.
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }

  // Copied with memcpy because header offsets need not be aligned. There is no bounds check: the
  // caller keeps at + 4 within bytes.
  std::uint32_t get(std::size_t at) const {
    std::uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  }
  void put(std::size_t at, std::uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); }
  // The DOS header holds the position of the PE signature at 0x3C, and the COFF header follows its
  // 4 bytes. With 0x80 stored there, coff() is 0x84 and optional_header() 0x98.
  std::size_t coff() const { return get(0x3C) + 4; }
  std::size_t optional_header() const { return coff() + 20; }
  // The section table follows the optional header, whose size is the 16-bit field at COFF + 16.
  // With the optional header at 0x98 and 0xE0 long, section 2 is at 0x98 + 0xE0 + 80 = 0x1C8.
  std::size_t section_header(std::size_t i) const {
    std::uint16_t optional_size;
    std::memcpy(&optional_size, bytes.data() + coff() + 16, 2);
    return optional_header() + optional_size + 40 * i;
  }
  std::size_t section_index(const std::string& name) const {
    for (std::size_t i = 0; i < pe->sections().size(); ++i)
      if (pe->sections()[i].name == name) return i;
    ADD_FAILURE() << "no section " << name;
    return 0;
  }
  // In a 32-bit image the directories start 96 bytes into the optional header, 8 bytes each: the
  // rva, then the size at + 4. The tests use 0 for exports, 1 for imports and 5 for base
  // relocations.
  std::size_t directory(int index) const { return optional_header() + 96 + 8 * index; }
  // The file offset of an rva.
  std::size_t offset_of(std::uint32_t rva) const {
    // For a section at rva 0x3000 with raw offset 0x1800 and raw size 0x200, rva 0x3010 gives
    // 0x1810, while 0x3200 is past its file data and does not match.
    for (const auto& s : pe->sections())
      if (rva >= s.virtual_address && rva < s.virtual_address + s.raw_size) return s.raw_offset + (rva - s.virtual_address);
    ADD_FAILURE() << "rva " << rva << " is in no section's file data";
    return 0;
  }
  // Replaces the first occurrence of a NUL-ended name in a section's data.
  void rename(const std::string& section, const std::string& from, const std::string& to) {
    // A name of another length would overwrite its neighbours or leave part of the old name
    // behind.
    ASSERT_EQ(from.size(), to.size());
    // With the NUL included, "Sleep" cannot match the start of a longer name such as "SleepEx".
    const std::string needle = from + '\0';
    const auto start = bytes.begin() + pe->sections()[section_index(section)].raw_offset;
    const auto at = std::search(start, bytes.end(), needle.begin(), needle.end());
    ASSERT_NE(at, bytes.end()) << from;
    std::copy(to.begin(), to.end(), at);
  }

  // Loads the changed file; the message the loader refused it with.
  std::string refusal() {
    const std::filesystem::path path = dir / "Wendal_Switches.gau";
    // The temporary stream closes at the end of this statement, so the whole file is written
    // before the load. A second refusal() in the same test overwrites it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    gauge::ServiceTable table{};
    std::string error;
    auto m = bench::LoadedModule::load(path.string(), &table, &error);
    EXPECT_EQ(m, nullptr) << "the damaged file loaded";
    EXPECT_TRUE(error.starts_with(path.string() + ": ")) << error;
    // Cuts off the path and ": ". The min keeps substr from throwing when the error is shorter
    // than that, as it is when the file loaded.
    return error.substr(std::min(error.size(), path.string().size() + 2));
  }

  std::vector<std::uint8_t> bytes;
  std::optional<platform::PeFile> pe;
  std::filesystem::path dir;
};

TEST_F(DamagedDll, SectionsPastTheFileOrOverlappingAreRefused) {
  const std::size_t text = section_header(section_index(".text"));
  // In a section header the rva is at + 12 and the raw size at + 16. Each field is put back after
  // its check, so the next refusal has a single cause.
  const std::uint32_t raw_size = get(text + 16);
  put(text + 16, static_cast<std::uint32_t>(bytes.size()));
  EXPECT_EQ(refusal(), "not a gauge module (section .text runs past the end of the file)");
  put(text + 16, raw_size);

  const std::size_t data = section_header(section_index(".data"));
  const std::uint32_t data_address = get(data + 12);
  put(data + 12, get(text + 12) + 0x1000);
  EXPECT_EQ(refusal(), "not a gauge module (sections .text and .data overlap)");
  put(data + 12, data_address);

  put(optional_header() + 56, data_address);  // the image ending where .data starts
  EXPECT_EQ(refusal(), "not a gauge module (section .data runs past the end of the image)");
}

TEST_F(DamagedDll, RelocationsOutsideTheImageAreRefused) {
  const std::uint32_t relocations = get(directory(5));
  ASSERT_NE(relocations, 0u);
  // 0x7FFF0000 is 2147418112, and an offset within the page adds at most 4095, so the reported rva
  // begins with 21474 whichever entry is met first.
  put(offset_of(relocations), 0x7FFF0000u);  // the first block's page
  EXPECT_TRUE(refusal().starts_with("not a gauge module (base relocation at rva 21474")) << refusal();
  put(offset_of(relocations), 0);
  put(offset_of(relocations) + 4, 0x7FFFFFF0u);  // a block longer than the table
  EXPECT_TRUE(refusal().starts_with("not a gauge module (base relocation block of")) << refusal();
}

TEST_F(DamagedDll, AnImportTableRunningPastItsSectionIsRefused) {
  const std::size_t idata = section_index(".idata");
  const auto& s = pe->sections()[idata];
  put(directory(1), s.virtual_address + s.raw_size - 8);  // a descriptor of 20 bytes in the last 8
  EXPECT_EQ(refusal(), "not a gauge module (import directory runs past its section)");
}

TEST_F(DamagedDll, ImportsOffTheListOrByOrdinalAreRefusedByName) {
  rename(".idata", "Sleep", "Sleeq");
  EXPECT_EQ(refusal(), "imports KERNEL32.dll!Sleeq, which is not on the allowed list");
  rename(".idata", "Sleeq", "Sleep");

  // KERNEL32's first function by ordinal 5 instead of by name.
  const auto& kernel32 = pe->imports().front();
  ASSERT_EQ(kernel32.dll, "KERNEL32.dll");
  const std::uint32_t descriptors = get(directory(1));
  // A descriptor's first field is the rva of its lookup table. It may be 0, and then the address
  // table holds the entries in the file.
  const std::uint32_t lookup = get(offset_of(descriptors));
  // The top bit marks an import by ordinal and the low 16 bits give its number, here 5.
  put(offset_of(lookup ? lookup : kernel32.address_table), 0x80000005u);
  EXPECT_EQ(refusal(), "imports KERNEL32.dll function #5 by ordinal, which the bench does not bind");
}

TEST_F(DamagedDll, AMissingOrForwardedExportIsRefused) {
  const std::uint32_t exports = get(directory(0));
  const std::uint32_t export_size = get(directory(0) + 4);
  const std::vector<std::uint8_t> original = bytes;
  rename(".edata", "Linkage", "Linkagf");
  EXPECT_EQ(refusal(), "not a gauge module (it does not export Linkage and ImportTable)");
  bytes = original;

  // Linkage's address pointed inside the export directory: a forwarder.
  const std::uint32_t functions = get(offset_of(exports) + 28);
  // Both entries are changed, so the test need not know which one is Linkage's. An export address
  // inside the export directory's own range is what marks a forwarder.
  for (int i = 0; i < 2; ++i) put(offset_of(functions) + 4 * i, exports + export_size - 4);
  EXPECT_TRUE(refusal().ends_with("is forwarded to another DLL")) << refusal();
}

TEST_F(DamagedDll, AnEntryPointOutsideTheCodeIsRefused) {
  const auto& data = pe->sections()[section_index(".data")];
  // .data lies inside the image, so the refusal must come from the check for code, not from one on
  // the image's bounds.
  put(optional_header() + 16, data.virtual_address);
  EXPECT_EQ(refusal(), "entry point at rva " + std::to_string(data.virtual_address) + ", outside the code");
}

TEST_F(DamagedDll, NotAPeImageIsRefused) {
  // The signature is now looked for in the file's last 8 bytes, which are present but hold none.
  // This goes first, because after the cut to 40 bytes the field at 0x3C no longer exists.
  put(0x3C, static_cast<std::uint32_t>(bytes.size() - 8));
  EXPECT_EQ(refusal(), "not a gauge module (no PE signature)");
  bytes.resize(40);
  EXPECT_EQ(refusal(), "not a gauge module (no DOS header)");
}

#if defined(__i386__)
TEST_F(DamagedDll, AnEntryPointAnsweringFalseRefusesTheModule) {
  // xor eax, eax; ret 12: DllMain returning FALSE.
  const std::uint8_t refuse[] = {0x31, 0xC0, 0xC2, 0x0C, 0x00};
  // ret 12 also pops DllMain's three 4-byte arguments, as its stdcall convention requires; a plain
  // ret would leave the caller's stack off by 12.
  std::memcpy(bytes.data() + offset_of(pe->entry_point()), refuse, sizeof refuse);
  EXPECT_EQ(refusal(), "its entry point refused to attach (DllMain returned FALSE)");
}
#else
TEST_F(DamagedDll, ThisBuildLaysTheModuleOutAndThenSaysItRunsNoWindowsCode) {
  // Nothing is damaged here, so the build itself is the only reason left to refuse the module.
  EXPECT_TRUE(refusal().starts_with("this build runs no Windows module")) << refusal();
}
#endif

}  // namespace
