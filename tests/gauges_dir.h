// The folder of the modules a module suite drives: this build's own, or
// the one GAUGE_TEST_GAUGES names (the 32-bit tests run the suites a second
// time on the Windows DLLs, the files that ship).
#pragma once

#include <cstdlib>
#include <string>

inline std::string test_gauges_dir() {
  const char* dir = std::getenv("GAUGE_TEST_GAUGES");
  return dir != nullptr && *dir != '\0' ? std::string(dir) : std::string(GAUGE_MODULE_DIR);
}
