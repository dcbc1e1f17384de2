// Fuzzes the scenario script reader with a bench host that finds the test
// module and the real ones: any text runs, or stops with "file:line:
// message"; never a crash.  Placing, clicking, holding, dragging, hit tests,
// queries and the modules' resources are all reached.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "bench/host/host.h"
#include "bench/front/script.h"
#include "bench/base/text.h"

// Each input loads modules afresh, freeing a few megabytes; the address
// sanitizer's default quarantine of freed memory then grows the process
// past the fuzzer's memory limit.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

// The message of a script's fault after its "fuzz.scn:N: " (messages quote
// the script's words, so only their form tells what they are); aborts on
// a fault of another form.
static std::string message_of(const bench::ParseError& e) {
  const std::string what = e.what();
  if (what.rfind("fuzz.scn:", 0) != 0) std::abort();
  const std::size_t colon = what.find(": ");
  return colon == std::string::npos ? std::string() : what.substr(colon + 2);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The check a live session makes before it gives its bench up: it may
  // refuse, never fail otherwise, never reaches for a bench (each line's
  // routine returns before it acts), and what it lets through has only
  // known commands with their numbers of arguments.
  bool checked = true;
  try {
    bench::ScriptRunner::check(text, "fuzz.scn", "/nonexistent", 2000, 600.0);
  } catch (const bench::ParseError& e) {
    if (message_of(e) == "a check runs nothing on a bench") std::abort();
    checked = false;
  }
  bench::Host host(GAUGE_FUZZ_MODULE_DIR);
  host.set_limits(2000, 600.0);
  std::ostringstream out;
  try {
    bench::ScriptRunner runner(host, out);
    runner.set_picture_dir(std::nullopt);  // pictures are drawn, never written
    runner.run(text, "fuzz.scn", "/nonexistent");
  } catch (const bench::ParseError& e) {
    const std::string message = message_of(e);
    const bool unknown = message.rfind("unknown command \"", 0) == 0;
    const bool arity = message.rfind('"', 0) == 0 && message.ends_with(" arguments (see gaugebench --help)");
    if (checked && (unknown || arity)) std::abort();
  }
  return 0;
}
