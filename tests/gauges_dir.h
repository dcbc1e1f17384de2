// The folder of the modules a module suite drives: this build's own, or
// the one GAUGE_TEST_GAUGES names (the 32-bit tests run the suites a second
// time on the Windows DLLs, the files that ship).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string test_gauges_dir() {
  const char* dir = std::getenv("GAUGE_TEST_GAUGES");
  return dir != nullptr && *dir != '\0' ? std::string(dir) : std::string(GAUGE_MODULE_DIR);
}

// This build's three modules copied into `folder` as a designer's gauges
// folder may hold them: one under another case (q918_instr.GAU), one in a
// subfolder (Sub/Inner/Wendal_Switches.gau).
inline void copy_modules_as_a_designer_keeps_them(const std::filesystem::path& folder) {
  const std::filesystem::path from = test_gauges_dir();
  std::filesystem::create_directories(folder / "Sub" / "Inner");
  std::filesystem::copy_file(from / "TARVEK_Avionics.gau", folder / "TARVEK_Avionics.gau");
  std::filesystem::copy_file(from / "Q918_Instr.gau", folder / "q918_instr.GAU");
  std::filesystem::copy_file(from / "Wendal_Switches.gau", folder / "Sub" / "Inner" / "Wendal_Switches.gau");
}
