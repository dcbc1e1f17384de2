// Bad input the bench must answer with a clear error or a sound result,
// never undefined behaviour or a run that does not end: extreme pixels,
// time steps and clock values, files that are not files, removed
// placements, overlong words, line endings of other editors.
#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include <unistd.h>

#include "bench/base/log.h"
#include "bench/front/panel.h"
#include "bench/front/script.h"
#include "bench/host/module.h"
#include "bench_fixture.h"
#include "platform/resource_pack.h"

namespace bench_test {
namespace {

// Runs the script under the name bad.scn, which is why the expected messages start with it and a
// line number. Only a ParseError becomes the returned text; an exception of another type escapes
// and fails the calling test, so callers check the type along with the wording.
std::string error_of(bench::Host& host, const std::string& script) {
  std::ostringstream out;
  try {
    bench::ScriptRunner(host, out).run(script, "bad.scn", ".");
  } catch (const bench::ParseError& e) {
    return e.what();
  }
  // Reached when the script ran to its end. The text contains none of the messages the tests look
  // for, so a missing error shows up as a failed comparison.
  return "no error";
}

TEST_F(BenchTest, DragsToExtremePixelsReachTheRoutineClamped) {
  const int p = host->place("Test_Gauges!Test Dial", std::nullopt);
  host->drag(p, 5, 5, INT_MIN, 5, 1);
  host->drag(p, 5, 5, INT_MAX, INT_MIN, 2);
  const auto e = events();
  // The two drags give five events: a press and one move, then a press and two moves. The fourth
  // from the end is therefore the move to INT_MIN.
  ASSERT_GE(e.size(), 5u);
  // The press at 5,5, then the moves, clamped to 32 bits.
  EXPECT_EQ(e[e.size() - 4], (Event{kDragEvent + 1, static_cast<std::uint32_t>(INT_MIN) * 1000u + 5u}));
  // The routine reports x * 1000 + y, and the unsigned 32-bit sum wraps instead of overflowing.
  // INT_MIN * 1000 wraps to 0, so the first move gives 5; INT_MAX * 1000 + INT_MIN gives
  // 2147482648.
  EXPECT_EQ(e.back(), (Event{kDragEvent + 1, static_cast<std::uint32_t>(INT_MAX) * 1000u +
                                                 static_cast<std::uint32_t>(INT_MIN)}));
  EXPECT_EQ(host->pointer_at(p, INT_MAX, INT_MIN).cursor, gauge::kCursorNone);
}

TEST_F(BenchTest, ParametersBeyondTheRangeOfTheirFieldAreIgnored) {
  // 1e11 as a bitmap id: no conversion out of range (the sanitizer in this
  // build reports one), the background stays as declared.
  const int p = host->place("Test_Gauges!Test Lamp", std::string("b99999999999"));
  host->update();
  // 99999999999 does not even fit an unsigned 32-bit number (at most 4294967295), so a narrowed
  // value would show here as some id other than 110.
  EXPECT_EQ(host->placement(p).header->root[0]->bitmap, 110);
}

TEST_F(BenchTest, TimeStepsAreBounded) {
  // The timer is what makes a long step costly: 10 s already means 100 ticks, and 1e299 s would
  // ask for 1e300 of them.
  host->place("Test_Gauges!Test Lamp", std::nullopt);  // a 100 ms timer
  EXPECT_THROW(host->update(1, 1e299), bench::RunError);
  EXPECT_THROW(host->update(1, 10.5), bench::RunError);
  // The bound is inclusive: 10 passes where 10.5 was refused. The refused calls must leave the
  // update count alone, so it stands at 1 after three calls.
  host->update(1, 10.0);
  EXPECT_EQ(host->update_count(), 1u);
  EXPECT_EQ(error_of(*host, "update 1 dt 1e299\n"), "bad.scn:1: the time step must be positive and at most 10 s");
}

// The timer routine is a plain function that can capture nothing, so its count lives at namespace
// scope and has to be set to zero before a run that is to be counted.
int ticks = 0;
void GAUGE_CALL count_tick(platform::Handle, std::uint32_t, std::uintptr_t, std::uint32_t) { ++ticks; }

TEST(Clock, TimersEndWhateverTheClocksMagnitude) {
  // At 1e17 s a 100 ms period is below the clock's resolution: the timer
  // must still move on, so the run ends.
  bench::Clock clock;
  // Limits far beyond the times used here, so that it is the timer's own progress that ends the
  // run and not a limit.
  clock.set_limits(UINT64_MAX, 1e300);
  const auto nothing = [](double) {};
  // The clock gets to 1e17 before the timer exists; set earlier, a 100 ms timer would have about
  // 1e18 ticks to make on the way.
  clock.run_to(1e17, nothing);
  clock.set_timer(1, 7, 100, count_tick);
  ticks = 0;
  // Doubles near 1e17 lie 16 apart, so adding 0.1 gives the same number back. The 100 s up to the
  // target hold about 6 representable instants but 1000 periods, which is why fewer than 100 ticks
  // tells the two apart.
  clock.run_to(1e17 + 100, nothing);
  EXPECT_GT(ticks, 0);
  EXPECT_LT(ticks, 100) << "one tick per representable instant, not one per period";
}

TEST_F(BenchTest, OnlyRegularFilesOfSensibleSizeAreRead) {
  // The path is taken relative to the script's folder ".", hence "./." in the message; the
  // absolute /dev/zero below stays as written.
  EXPECT_EQ(error_of(*host, "panel .\n"), "bad.scn:1: ./. is a folder, not a file");
  // Opening this device would succeed and reading it would not come to an end, so the kind of file
  // has to be checked before its content is read.
  EXPECT_EQ(error_of(*host, "world /dev/zero\n"), "bad.scn:1: cannot open /dev/zero (no such regular file)");
}

TEST_F(BenchTest, QueriesOnRemovedPlacementsAreErrors) {
  host->place("Test_Gauges!Test Dial", std::nullopt);
  host->update();
  host->remove(0);
  for (const char* query : {"show value 0 3", "show text 0 4", "show cursor 0 40 50"})
    EXPECT_EQ(error_of(*host, std::string(query) + "\n"), "bad.scn:1: placement 0 was removed") << query;
}

TEST_F(BenchTest, OverlongWordsAreCutInMessages) {
  const std::string name(5000, 'x');
  const std::string message = error_of(*host, "frobnicate" + name + "\n");
  EXPECT_LT(message.size(), 160u) << message;
  // The message gives the full length of the word, 10 letters of "frobnicate" plus 5000, although
  // it shows only a part of it.
  EXPECT_NE(message.find("(5010 characters)"), std::string::npos) << message;
}

TEST(Log, StaysBoundedHoweverLongTheRun) {
  bench::Log<int> log;
  // Ten records more than can wait to be taken: 0 to 9 are pushed out, so the first one left is 10
  // and the last is n - 1.
  const int n = static_cast<int>(bench::Log<int>::kPending) + 10;
  for (int i = 0; i < n; ++i) log.add(i);
  EXPECT_EQ(log.total(), static_cast<std::uint64_t>(n));
  EXPECT_EQ(log.dropped(), 10u) << "the oldest records not shown go";
  const std::vector<int> fresh = log.take();
  ASSERT_EQ(fresh.size(), bench::Log<int>::kPending);
  EXPECT_EQ(fresh.front(), 10);
  EXPECT_EQ(fresh.back(), n - 1);
  EXPECT_EQ(log.all().size(), bench::Log<int>::kHistory) << "of what was shown, a short history stays";
  // Taking the records emptied the waiting part, so the next take() returns the new record alone,
  // while all() has it at the end of the history.
  log.add(-1);
  EXPECT_EQ(log.take(), std::vector<int>{-1});
  EXPECT_EQ(log.all().back(), -1);
}

TEST(PanelFile, UnknownAndRepeatedKeysAreReported) {
  const std::string text =
      "[Window00]\n"                                       // 1
      "ident=MAIN_PANEL\n"                                 // 2
      "ident=50\n"                                         // 3: repeated, the first counts
      "position=7\n"                                       // 4: known, of no use to the bench
      "gauge00=Test_Gauges!Test Lamp, 0, 0, 19\n"          // 5
      "gauge00=Test_Gauges!Test Dial, 0, 0, 19\n"          // 6: repeated
      "gauge10000=Test_Gauges!Test Dial, 0, 0, 19\n"       // 7: five digits
      "guage01=Test_Gauges!Test Dial, 0, 0, 19\n"          // 8
      "gauge 02=Test_Gauges!Test Dial, 0, 0, 19\n";        // 9
  const bench::PanelConfig c = bench::parse_panel(text, "p.cfg");
  ASSERT_EQ(c.windows.size(), 1u);
  EXPECT_EQ(c.windows[0].ident, 0) << "the first ident counts";
  // One gauge from five gauge-like lines: the repeated key and the three misspelt ones add
  // nothing, and the first gauge00 is not overwritten.
  ASSERT_EQ(c.windows[0].gauges.size(), 1u);
  EXPECT_EQ(c.windows[0].gauges[0].module_and_gauge, "Test_Gauges!Test Lamp");
  const std::vector<std::string> expected = {
      "p.cfg:3: key \"ident\" repeated; the first one counts",
      "p.cfg:6: key \"gauge00\" repeated; the first one counts",
      "p.cfg:7: unknown key \"gauge10000\": passed over",
      "p.cfg:8: unknown key \"guage01\": passed over",
      "p.cfg:9: unknown key \"gauge 02\": passed over",
  };
  EXPECT_EQ(c.warnings, expected);
}

TEST(PanelFile, HeightsAndWhatFollowsThem) {
  struct Case {
    const char* line;
    const char* warning;  // "" for none
    std::optional<int> height;
    const char* parameters;
  };
  // The field after the third number is a height if it is a number, otherwise the start of the
  // parameters. An empty field means no height, and later commas belong to the parameters ("v2,
  // w3"). A negative or overflowing number is dropped with a warning and does not turn into a
  // parameter.
  const Case cases[] = {
      {"gauge00=M!G, 1, 2, 3, 40", "", 40, nullptr},
      {"gauge00=M!G, 1, 2, 3, 40, v2", "", 40, "v2"},
      {"gauge00=M!G, 1, 2, 3, v2", "", std::nullopt, "v2"},
      {"gauge00=M!G, 1, 2, 3, , v2, w3", "", std::nullopt, "v2, w3"},
      {"gauge00=M!G, 1, 2, 3, -5", "p.cfg:2: bad height \"-5\": passed over", std::nullopt, nullptr},
      {"gauge00=M!G, 1, 2, 3, 99999999999999999999", "p.cfg:2: bad height \"99999999999999999999\": passed over",
       std::nullopt, nullptr},
  };
  for (const Case& k : cases) {
    const std::string text = std::string("[Window00]\n") + k.line + "\n";
    const bench::PanelConfig c = bench::parse_panel(text, "p.cfg");
    ASSERT_EQ(c.windows.at(0).gauges.size(), 1u) << k.line;
    EXPECT_EQ(c.windows[0].gauges[0].height, k.height) << k.line;
    EXPECT_EQ(c.windows[0].gauges[0].parameters.has_value(), k.parameters != nullptr) << k.line;
    if (k.parameters) {
      EXPECT_EQ(*c.windows[0].gauges[0].parameters, k.parameters) << k.line;
    }
    EXPECT_EQ(c.warnings.empty() ? std::string() : c.warnings.front(), k.warning) << k.line;
  }
}

TEST(PanelFile, OldMacLineEndingsAndAByteOrderMark) {
  // With the byte order mark left in place the first line would not start with "[", and without
  // splitting at a lone carriage return the text would be a single line.
  const std::string text = "\xEF\xBB\xBF[Window00]\rident=MAIN_PANEL\rgauge00=Test_Gauges!Test Lamp, 0, 0, 19\r";
  const bench::PanelConfig c = bench::parse_panel(text, "mac.cfg");
  ASSERT_EQ(c.windows.size(), 1u);
  EXPECT_EQ(c.windows[0].ident, 0);
  ASSERT_EQ(c.windows[0].gauges.size(), 1u);
  EXPECT_EQ(c.windows[0].gauges[0].module_and_gauge, "Test_Gauges!Test Lamp");
  EXPECT_EQ(c.windows[0].gauges[0].line, 3);
}

TEST_F(BenchTest, ScriptsWithOtherLineEndings) {
  std::ostringstream out;
  // One script mixes CR, CRLF and LF. A hex escape takes in all hex digits that follow it: "\xBF"
  // ends here because "s" is none, but a script starting with a letter from a to f would need the
  // literal split.
  bench::ScriptRunner(*host, out).run("\xEF\xBB\xBFset 100 5\rshow var 100\r\nshow time\n", "mac.scn", ".");
  EXPECT_EQ(out.str(), "{\"show\":\"var\",\"token\":100,\"value\":5.0}\n{\"show\":\"time\",\"time\":0.0,\"updates\":0}\n");
}

}  // namespace
}  // namespace bench_test

namespace bench_test {
namespace {

// A copy of a module file with one bitmap's height in its resources
// replaced.
std::filesystem::path module_with_bitmap_height(const std::string& module, std::uint32_t bitmap, std::uint32_t height) {
  // The process id in the name keeps test programs running at the same time out of each other's
  // folder. The caller removes the folder.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("gaugebench_bad_module_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string source = std::string(GAUGE_MODULE_DIR) + "/" + module + ".gau";
  std::ifstream in(source, std::ios::binary);
  const std::vector<char> text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  std::string error;
  const auto pack = platform::read_module_resources(source, &error);
  EXPECT_TRUE(pack.has_value()) << error;
  const auto dib = pack->find(platform::kResourceBitmap, bitmap);
  // The bitmap is located by its own bytes, so no offsets of the module format are needed here;
  // the first match is the one patched.
  const auto at = std::search(bytes.begin(), bytes.end(), dib.begin(), dib.end());
  EXPECT_NE(at, bytes.end());
  // A bitmap resource starts with its info header: 4 bytes of size, 4 of width, then the height at
  // offset 8.
  std::memcpy(&*at + 8, &height, 4);
  // The stream is a temporary, closed at the end of this statement, so the file is complete on
  // disk before the path is returned.
  std::ofstream(dir / (module + ".gau"), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return dir;
}

TEST(ModuleFiles, ABitmapOfAbsurdSizeIsRefusedAtLoad) {
  // Read as signed, 0x80000000 is -2147483648. A negative height is legal in a bitmap and means
  // rows from the top down, but this one has no positive counterpart in 32 bits.
  const auto dir = module_with_bitmap_height("Wendal_Switches", 10, 0x80000000u);
  bench::Host host(dir.string());
  try {
    host.place("Wendal_Switches!Button01", std::string("o50"));
    ADD_FAILURE() << "a bitmap of height -2^31 was taken";
  } catch (const bench::RunError& e) {
    EXPECT_EQ(std::string(e.what()),
              (dir / "Wendal_Switches.gau").string() + ": damaged resources: bitmap 10 is 19 by -2147483648 pixels");
  }
  std::filesystem::remove_all(dir);
}

// What is given as a module and is none is named for what it is, with its
// path: a folder, a device, a file of neither format the bench loads (the
// 32-bit bench takes PE DLLs besides ELF modules), a name with no file.
TEST(ModuleFiles, WhatIsNoModuleFileIsNamedForWhatItIs) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("gaugebench_no_module_" + std::to_string(::getpid()));
  // Creates the parent folder too, which the files below need.
  std::filesystem::create_directories(dir / "Folder.gau");
  std::ofstream(dir / "Text.gau") << "neither an ELF file nor a DLL\n";
  // The link is judged by what it points to, while the message names the link's own path.
  std::filesystem::create_symlink("/dev/zero", dir / "Zero.gau");
  const struct {
    const char* name;  // in the gauges folder
    std::string path;  // given as a file
    const char* loaded;
    const char* placed;
  } cases[] = {
      {"Folder", (dir / "Folder.gau").string(), ": a folder, not a module file", "is a folder, not a module file"},
      {"Zero", (dir / "Zero.gau").string(), ": not a regular file (a device, a pipe or a socket), so no module file",
       "is not a regular file"},
      {"Text", (dir / "Text.gau").string(), ": not a gauge module: neither an ELF nor a PE file",
       ": not a gauge module: neither an ELF nor a PE file"},
      {"Missing", (dir / "Missing.gau").string(), ": no such module file", "no such module file \"Missing.gau\""},
  };
  gauge::ServiceTable table{};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(bench::LoadedModule::load(c.path, &table, &error), nullptr);
    // Loading by path must give exactly this text, while the host's message below is only searched
    // for its telling part and the name.
    EXPECT_EQ(error, c.path + c.loaded);
    bench::Host host(dir.string());
    try {
      host.module(c.name);
      ADD_FAILURE() << "loaded";
    } catch (const bench::RunError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.placed), std::string::npos) << what;
      EXPECT_NE(what.find(c.name), std::string::npos) << what;
    }
  }
  // The error pointer is optional: a refusal with nowhere to put its message must still return
  // null.
  EXPECT_EQ(bench::LoadedModule::load("/dev/zero", &table, nullptr), nullptr);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace bench_test
