// Scenario scripts and panel configurations: round trips through the
// queries' JSON, and clear errors naming file and line for bad input.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "bench/front/panel.h"
#include "bench/front/progress_bar.h"
#include "bench/front/queries.h"
#include "bench/front/script.h"
#include "bench/base/text.h"
#include "bench_fixture.h"

namespace bench_test {
namespace {

// Gives each scenario test a folder of its own and two ways to run a script in it. run() writes
// the text as test.scn, runs it on the inherited host and returns what it printed, line by line;
// error_of() calls run() and keeps the message of a ParseError instead. The host outlives the
// runner, so a test can still look at its placements after the script has ended. Files that a
// script names, such as panel.cfg, must be put in the folder with write() first.
class ScriptTest : public BenchTest {
 protected:
  void SetUp() override {
    BenchTest::SetUp();
    // The folder carries the test's name, so differently named tests of this fixture never see
    // each other's files.
    dir = std::filesystem::temp_directory_path() /
          ("gaugebench_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    BenchTest::TearDown();
    // This overload throws when the folder cannot be removed, so a failed clean-up shows up as a
    // test failure.
    std::filesystem::remove_all(dir);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // runner opens the file. Taking a std::string keeps NUL bytes: its whole length is written,
  // which the tests with binary input need.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  // Runs the script and returns its output lines.
  std::vector<std::string> run(const std::string& script) {
    // Each run overwrites the same test.scn, which is why expected messages can always name that
    // file.
    write("test.scn", script);
    std::ostringstream out;
    // A ParseError passes straight through here, and the output printed before it is lost with the
    // local stream. A test that needs the output of a failing script has to run the runner itself,
    // as the progress test does.
    bench::ScriptRunner(*host, out).run_file((dir / "test.scn").string());
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Only a ParseError is turned into text. Any other exception leaves the function and fails the
  // test, and a script that succeeds gives "no error", which matches none of the expected
  // messages.
  std::string error_of(const std::string& script) {
    try {
      run(script);
    } catch (const bench::ParseError& e) {
      return e.what();
    }
    return "no error";
  }
  std::filesystem::path dir;
};

TEST_F(ScriptTest, QueriesReportWhatTheLastUpdateComputed) {
  // Only the eight show lines print something, one JSON line each; the comment, place, set and
  // update lines print nothing. The numbers can be followed through: 0x1E is 30, the angle element
  // 7 reports, and two updates of 0.1 s leave the clock at 0.2.
  const auto out = run(R"(# a comment line
place Test_Gauges!Test Dial | v1
set PanelLights 1
set 100 75
set 104 0x1E
update 2 dt 0.1
show value 0 3
show value 0 7
show value 0 1
show text 0 4
show var PanelLights
show var Nav1Frequency
show cursor 0 40 50
show time
)");
  // Whole lines are compared as text, so the order of the keys and the form of the numbers (75.0
  // for a needle, 4144 for an integer variable) are part of what is tested.
  const std::vector<std::string> expected = {
      R"({"show":"value","placement":0,"element":3,"kind":"needle","value":75.0,"hidden":false,"lit":false,"draw":{"angle":225.0}})",
      R"({"show":"value","placement":0,"element":7,"kind":"sprite","x":0.0,"y":0.0,"angle":30.0,"hidden":false,"lit":false,"draw":{"dx":0.0,"dy":0.0,"angle":-30.0}})",
      R"({"show":"value","placement":0,"element":1,"kind":"icon","value":0.0,"hidden":false,"lit":true,"draw":{"picture":0}})",
      R"({"show":"text","placement":0,"element":4,"text":"075.0°","change":75.0})",
      R"({"show":"var","token":10,"value":1.0})",
      R"({"show":"var","token":24,"value":4144})",
      R"({"show":"cursor","cursor":5,"help":1001})",
      R"({"show":"time","time":0.2,"updates":2})",
  };
  EXPECT_EQ(out, expected);
}

TEST_F(ScriptTest, EventsAndWindowsAndSoundsSinceTheLastQuery) {
  // Window 50 starts hidden by visible=0, so its appearance in the first windows query is the work
  // of the click on the lamp gauge.
  write("panel.cfg", R"([Window00]
ident=MAIN_PANEL
gauge00=Test_Gauges!Test Lamp, 0, 0, 19
[Window01]
ident=RADIO_STACK_PANEL
visible=0
)");
  // Asking for the events twice in a row shows that a query empties the list: the first answer
  // holds the event with parameter 0x1850, which is 6224, and the second is empty. No line here
  // moves the clock, hence the sound's time of 0.0. Closing window 50 gives the focus back to
  // window 0.
  auto out = run(R"(panel panel.cfg
show events
click 0 5 5
event Nav1RadioSet 0x1850
show events
show events
show windows
show sounds
show var Nav1Frequency
window 50 close
show windows
)");
  const std::vector<std::string> expected = {
      R"({"show":"events","events":[]})",
      R"({"show":"events","events":[{"event":65708,"param":6224}]})",
      R"({"show":"events","events":[]})",
      R"({"show":"windows","visible":[0,50],"focus":50})",
      R"({"show":"sounds","sounds":[{"resource":500,"volume":0,"time":0.0}]})",
      R"({"show":"var","token":24,"value":6224})",
      R"({"show":"windows","visible":[0],"focus":0})",
  };
  // The windows' own list and the panel's warnings follow those two
  // fields; here only the visible windows and the focus change.
  for (std::string& line : out) {
    bench::Json j = bench::Json::parse(line);
    if (j["show"] != "windows") continue;
    // The list holds hidden windows as well, so it has two entries even after window 50 is closed
    // and the visible list is down to one.
    EXPECT_EQ(j["windows"].size(), 2u) << line;
    j.erase("windows");
    j.erase("warnings");
    // The dumped text must match show, visible, focus in that order, so this relies on Json
    // keeping the keys in the order they were read rather than sorting them.
    line = j.dump();
  }
  EXPECT_EQ(out, expected);
}

TEST_F(ScriptTest, VariablesAndKeyEventsByNumberOrByName) {
  // The numbers come from the constants themselves, so the script tests that a name and its number
  // mean the same thing without repeating either value here.
  const std::string com1 = std::to_string(simvar::kCom1Frequency);
  const std::string set_com1 = std::to_string(keyevent::kCom1RadioSet);
  // The event sets 6224 (0x1850) by number, then 6432 (0x1920) by name. The set line lays 8192
  // (0x2000) over that, and unset uncovers 6432 again, so a set value hides the simulated one
  // without destroying it. The final events query lists the two events alone: set and unset send
  // none.
  const auto out = run("event " + set_com1 + " 0x1850\n"
                       "show var Com1Frequency\n"
                       "event Com1RadioSet 0x1920\n"
                       "show var " + com1 + "\n"
                       "set " + com1 + " 0x2000\n"
                       "show var Com1Frequency\n"
                       "unset Com1Frequency\n"
                       "show var Com1Frequency\n"
                       "show events\n");
  // The prefix stops right before the value, so each expected line only adds its number and the
  // closing brace.
  const std::string var = R"({"show":"var","token":)" + com1 + R"(,"value":)";
  const std::vector<std::string> expected = {
      var + "6224}",
      var + "6432}",
      var + "8192}",
      var + "6432}",
      R"({"show":"events","events":[{"event":)" + set_com1 + R"(,"param":6224},{"event":)" + set_com1 +
          R"(,"param":6432}]})",
  };
  EXPECT_EQ(out, expected);
}

TEST_F(ScriptTest, PlaceWithoutABarGivesANullStringAndWithABarTheText) {
  run("place Test_Gauges!Test Lamp\nplace Test_Gauges!Test Lamp |\nplace Test_Gauges!Test Lamp | b111 x\n");
  // Placements are numbered in the order of the place lines. A gauge can tell no parameters (null)
  // from empty ones (a bar with nothing after it), so the two must stay distinct; the blank after
  // the bar is dropped, while the one inside "b111 x" is kept.
  EXPECT_EQ(host->placement(0).header->parameters, nullptr);
  EXPECT_STREQ(host->placement(1).header->parameters, "");
  EXPECT_STREQ(host->placement(2).header->parameters, "b111 x");
}

TEST_F(ScriptTest, BadCommandsStopWithFileLineAndMessage) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"update\nfly away\n", "test.scn:2: unknown command \"fly\""},
      {"update x\n", "test.scn:1: bad update count \"x\""},
      {"update 2 dt\n", "test.scn:1: expected: update [N] [dt SECONDS]"},
      {"update 1 dt -1\n", "test.scn:1: the time step must be positive"},
      {"set PanelLights\n", "test.scn:1: \"set\" takes 2 arguments"},
      {"set PanelLights abc\n", "test.scn:1: bad value \"abc\""},
      {"set -4 1\n", "test.scn:1: bad variable token \"-4\""},
      {"click 0 1 2\n", "test.scn:1: no placement 0"},
      {"place Nope!Gauge\n", "test.scn:1: "},
      {"place Test_Gauges!Test Dial\nshow value 0 99\n", "test.scn:2: placement 0 has no element 99"},
      {"place Test_Gauges!Test Dial\nshow text 0 3\n", "test.scn:2: element 3 is not a string"},
      {"show nothing\n", "test.scn:1: unknown query \"nothing\""},
      {"hold 0 1 1 0\n", "test.scn:1: bad update count"},
      {"panel missing.cfg\n", "test.scn:1: cannot open"},
      {"audio loud\n", "test.scn:1: expected present, absent, failing, fail-load N or fail-play"},
      {"audio fail-load\n", "test.scn:1: expected present, absent, failing, fail-load N or fail-play"},
      {"audio present 2\n", "test.scn:1: expected present, absent, failing, fail-load N or fail-play"},
      {"audio fail-load 0\n", "test.scn:1: bad buffer count \"0\": buffers are counted from 1"},
      {"audio fail-load x\n", "test.scn:1: bad buffer count \"x\""},
      {"remove 0\n", "test.scn:1: no placement 0"},
  };
  for (const auto& c : cases) {
    // The old host must be gone before the new one is built; assigning alone would construct the
    // second while the first still lived. A fresh host also keeps placements from one case out of
    // the next, which "no placement 0" depends on.
    host.reset();
    host = std::make_unique<bench::Host>(test_gauges_dir());
    const std::string error = error_of(c.script);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.script << " gave: " << error;
    EXPECT_NE(error.find("test.scn:"), std::string::npos) << error;
  }
}

// A run's progress: the bench seconds its lines add up to, told after
// every update and line with the part of the script it is in, and the same
// answers whether anyone watches or not.
TEST_F(ScriptTest, ARunTellsItsProgressThroughTheScriptsParts) {
  const std::string script = R"(# Placing the dial.
# (a second comment line of the same block)
place Test_Gauges!Test Dial | v1
update 18

# Half a minute of updates, half a second each.
update 60 dt 0.5
show value 0 3
   # An indented heading: the clock alone.
advance 10.5
hold 0 1 1 9
update nonsense
)";
  // Eighteen updates without dt count as 1 s, so the default step is 1/18 s. The sum is 1 for the
  // first update line, 60 * 0.5 = 30 for the second, 10.5 for the advance and 9/18 = 0.5 for the
  // hold, 42 in all. The unreadable last line adds nothing and does not throw.
  EXPECT_DOUBLE_EQ(bench::ScriptRunner::planned_seconds(script), 1 + 30 + 10.5 + 0.5);
  write("test.scn", script);
  std::ostringstream unwatched;
  // The runner is used directly rather than through run(), because the output written before the
  // bad line must survive the exception to be compared below.
  EXPECT_THROW(bench::ScriptRunner(*host, unwatched).run_file((dir / "test.scn").string()), bench::ParseError);
  host.reset();  // one bench at a time
  host = std::make_unique<bench::Host>(test_gauges_dir());

  std::vector<std::pair<double, std::string>> told;
  std::ostringstream watched;
  bench::ScriptRunner runner(*host, watched);
  runner.set_progress([&](const bench::ScriptRunner::Progress& p) {
    EXPECT_DOUBLE_EQ(p.planned, 42.0);
    // The phase is copied into a string of its own, as the collected entries are read after the
    // run is over.
    told.emplace_back(p.time, std::string(p.phase));
  });
  EXPECT_THROW(runner.run_file((dir / "test.scn").string()), bench::ParseError);
  // 18 + 60 + 9 updates and 6 lines before the bad one.
  ASSERT_EQ(told.size(), 18u + 60u + 9u + 6u);
  // Equal times are allowed: the report at the end of an update line, or for a show line, repeats
  // the time of the one before it.
  for (std::size_t i = 1; i < told.size(); ++i) EXPECT_GE(told[i].first, told[i - 1].first);
  EXPECT_EQ(told.front().second, "Placing the dial.");
  // Entry 0 is the place line, entries 1 to 18 are the first updates and entry 19 is the end of
  // their line, so entry 20 is the first update under the second heading. A phase is the first
  // line of its comment block, which is why the block's second line never appears.
  EXPECT_EQ(told[18 + 2].second, "Half a minute of updates, half a second each.");
  EXPECT_EQ(told.back().second, "An indented heading: the clock alone.");
  // The time is a sum of many steps, some of them 1/18 s, so it is compared with a tolerance
  // instead of exactly.
  EXPECT_NEAR(told.back().first, 42.0, 1e-9);

  // Watched or not, the answers are the same.
  EXPECT_EQ(watched.str(), unwatched.str());
  // Two empty outputs would be equal too, so this makes sure the comparison above had something to
  // compare.
  EXPECT_FALSE(watched.str().empty());
}

TEST(ProgressBar, ALineShowsTheShareTheSecondsAndThePartCutToTheWidth) {
  // 640 / 1323 is 48.4 %, and of 20 cells that is 9.7; only full cells are drawn, so nine are
  // filled.
  const std::string line = bench::ProgressBar::line(640, 1323, "Nav Comm 2 in test position while held", 200);
  EXPECT_EQ(line, "[#########-----------]  48%    640 / 1323 s  Nav Comm 2 in test position while held");
  const std::string cut = bench::ProgressBar::line(640, 1323, "Nav Comm 2 in test position while held", 60);
  EXPECT_EQ(cut, "[#########-----------]  48%    640 / 1323 s  Nav Comm 2 ...");
  // A line takes at most one column less than the width. At 60 columns the 45 characters before
  // the part leave room for 14: eleven of the text and the three dots.
  EXPECT_EQ(cut.size(), 59u);
  // Characters, not bytes, fill the width.
  const std::string accented = bench::ProgressBar::line(0, 10, "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", 51);
  // This line has 49 characters but 55 bytes, as each é takes two in UTF-8. The limit for width 51
  // is 50, so counting bytes would have cut it.
  EXPECT_EQ(accented, "[--------------------]   0%      0 / 10 s  \u00e9\u00e9\u00e9\u00e9\u00e9\u00e9");
  // Past the planned time the bar and the percentage stop at full, while the seconds go on showing
  // the real 20.
  EXPECT_EQ(bench::ProgressBar::line(20, 10, "", 80), "[####################] 100%     20 / 10 s  ");
  // A planned time of zero must give an empty bar and 0 %, not a division by zero.
  EXPECT_EQ(bench::ProgressBar::line(5, 0, "", 80), "[--------------------]   0%      5 / 0 s  ");
}

TEST_F(ScriptTest, PanelErrorsNameThePanelFileAndLine) {
  write("panel.cfg", "[Window00]\nident=MAIN_PANEL\ngauge00=Test_Gauges!Test Dial, 0, 0, 10\n");
  write("text.cfg", std::string("[Window00]\n\0\n", 13));
  const std::string error = error_of("panel panel.cfg\npanel text.cfg\n");
  EXPECT_NE(error.find("text.cfg:2: a NUL byte: this is not a text panel file"), std::string::npos) << error;
  // The script's own position comes first and the panel file's after it. If the script's position
  // were absent, find would return npos, the largest value, and the comparison would fail as well.
  EXPECT_LT(error.find("test.scn:2: "), error.find("text.cfg:2:")) << error;
}

// ---------------------------------------------------------------------------

TEST(PanelParser, ReadsWindowsAndGaugeLines) {
  // The gauge lines cover the forms the tail after x and y can take: width alone, width and
  // height, width then text, text containing commas, and a trailing comma with nothing after it.
  const auto config = bench::parse_panel(R"(// comment
[Window Titles]
Window00=Main Panel
Window01=Engines

[VIEWS]
VIEW_FORWARD_WINDOWS=MAIN_PANEL

[Window00]
ident=MAIN_PANEL
size_mm=640,480
visible=1
gauge00=TARVEK_Avionics!Nav Comm 1, 10, 20, 250
gauge01=Q918_Instr!Tachometer, 300, 20, 100, 100, 2
gauge02=Q918_Instr!Registration, 0, 0, 150, 25, tN123AB r255 g0 b0 fTimes, New Roman
gauge03=Q918_Instr!Registration, 0, 0, 150, tHB-ABC
gauge04=Wendal_Switches!Button12, 5, 5, 19, 19,
; another comment
[Window01]
ident=12345
visible=0
)",
                                         "p.cfg");
  ASSERT_EQ(config.windows.size(), 2u);
  const auto& main = config.windows[0];
  EXPECT_EQ(main.ident, 0);
  // The title stands in another section and is matched to the window by its key, Window00, not by
  // its ident.
  EXPECT_EQ(main.title, "Main Panel");
  EXPECT_TRUE(main.visible);
  EXPECT_EQ(main.width_mm, 640);
  ASSERT_EQ(main.gauges.size(), 5u);
  EXPECT_EQ(main.gauges[0].module_and_gauge, "TARVEK_Avionics!Nav Comm 1");
  EXPECT_EQ(main.gauges[0].x, 10);
  EXPECT_EQ(main.gauges[0].width, 250);
  EXPECT_FALSE(main.gauges[0].height);
  EXPECT_FALSE(main.gauges[0].parameters);
  EXPECT_EQ(main.gauges[1].height, 100);
  // Only the field after the width can be a height. Once that is read, the rest is parameter text
  // even when it looks like a number, and its commas are kept, as "fTimes, New Roman" shows.
  EXPECT_EQ(main.gauges[1].parameters, "2");
  EXPECT_EQ(main.gauges[2].parameters, "tN123AB r255 g0 b0 fTimes, New Roman");
  // A fourth field that is no number starts the parameters, and the height stays unset.
  EXPECT_FALSE(main.gauges[3].height);
  EXPECT_EQ(main.gauges[3].parameters, "tHB-ABC");
  EXPECT_FALSE(main.gauges[4].parameters) << "an empty parameters string is none";
  // Lines are counted from 1 with comments and blank lines included, so that warnings point at the
  // real place in the file.
  EXPECT_EQ(main.gauges[4].line, 17);
  EXPECT_EQ(config.windows[1].ident, 12345);
  EXPECT_FALSE(config.windows[1].visible);
  EXPECT_EQ(config.windows[1].title, "Engines");
}

// Lines the simulator passes over are warnings naming the file and line;
// the rest of the file is read.
TEST(PanelParser, MalformedLinesAreWarningsAndTheRestIsRead) {
  const struct {
    const char* text;
    const char* warning;
  } cases[] = {
      {"[Window00\ngauge00=M!G, 1, 2\n", "p.cfg:1: section header without a closing ]"},
      {"[Window00]\nident=NOT_A_PANEL\n", "p.cfg:2: unknown window ident \"NOT_A_PANEL\": the window keeps ident 10000"},
      {"[Window00]\nvisible=yes\n", "p.cfg:2: bad visible flag \"yes\""},
      {"[Window00]\ngauge00=Test_Gauges!Test Dial, 1\n", "p.cfg:2: gauge line needs Module!Gauge name, x, y"},
      {"[Window00]\ngauge00=Test Dial, 1, 2, 3\n", "p.cfg:2: expected Module!Gauge name"},
      {"[Window00]\ngauge00=M!G, 1, two, 3\n", "p.cfg:2: bad y \"two\""},
      {"[Window00]\ngauge00=M!G, 1, 2, 99999999999999999999\n", "p.cfg:2: bad width"},
      {"gauge00=M!G, 1, 2, 3\n[Window00]\n", "p.cfg:1: gauge line outside a [WindowNN] section"},
      {"[Window00]\njunk\n", "p.cfg:2: expected key=value"},
      {"[Window00]\n[Window00]\n", "p.cfg:2: [Window00] is defined a second time"},
      {"[Window00]\nsize_mm=1,2,3\n", "p.cfg:2: bad size_mm \"1,2,3\""},
      {"[Window00]\nBackground_color=1,2\n", "p.cfg:2: bad background colour \"1,2\""},
  };
  for (const auto& c : cases) {
    const bench::PanelConfig config = bench::parse_panel(c.text, "p.cfg");
    // Every case still yields exactly one window: a header without its closing bracket opens one,
    // a second [Window00] adds none, and a gauge line ahead of the header does not stop the header
    // from being read.
    EXPECT_EQ(config.windows.size(), 1u) << c.text;
    // The assertion has to come before front(), which is undefined on an empty vector.
    ASSERT_FALSE(config.warnings.empty()) << c.text;
    EXPECT_NE(config.warnings.front().find(c.warning), std::string::npos) << c.text << " gave: " << config.warnings.front();
  }
}

// What a number is, read whole as the README gives it: whole numbers
// (counts, placements, pixels, events) in decimal or 0x hexadecimal with
// an optional sign, other numbers with a fraction or an exponent too;
// never blanks around them.  One reader for scripts and the server.
TEST(Text, NumbersAreReadWhole) {
  // Where the two readers differ is the point of the table. 9223372036854775808 is one too large
  // for a long long but fine as a double, while the same value in hexadecimal is refused by both,
  // as is 1e400, which overflows a double. In 0x1e3 the e is a digit, giving 483, not an exponent,
  // and 007 is decimal 7. The smallest long long is written as a subtraction because its magnitude
  // alone does not fit the type.
  const struct {
    const char* text;
    std::optional<long long> whole;
    std::optional<double> number;
  } cases[] = {
      {"5", 5, 5.0},
      {"-5", -5, -5.0},
      {"+5", 5, 5.0},
      {"007", 7, 7.0},
      {"0x1850", 0x1850, 0x1850},
      {"0X1f", 0x1F, 0x1F},
      {"-0x10", -16, -16.0},
      {"9223372036854775807", 9223372036854775807LL, 9223372036854775807.0},
      {"-9223372036854775808", -9223372036854775807LL - 1, -9223372036854775808.0},
      {"9223372036854775808", std::nullopt, 9223372036854775808.0},
      {"0x8000000000000000", std::nullopt, std::nullopt},
      {"1e3", std::nullopt, 1000.0},
      {"1.5", std::nullopt, 1.5},
      {"5.0", std::nullopt, 5.0},
      {".5", std::nullopt, 0.5},
      {"2e-3", std::nullopt, 0.002},
      {"1e400", std::nullopt, std::nullopt},
      {"nan", std::nullopt, std::nullopt},
      {"inf", std::nullopt, std::nullopt},
      {"-inf", std::nullopt, std::nullopt},
      {" 5", std::nullopt, std::nullopt},
      {"5 ", std::nullopt, std::nullopt},
      {"5\t", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt},
      {"--5", std::nullopt, std::nullopt},
      {"+-5", std::nullopt, std::nullopt},
      {"0x", std::nullopt, std::nullopt},
      {"0x-5", std::nullopt, std::nullopt},
      {"0x1.8", std::nullopt, std::nullopt},
      {"0x1e3", 0x1E3, 0x1E3},
      {"12abc", std::nullopt, std::nullopt},
      {"1_000", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    // The quotes make leading and trailing blanks, and the empty string, visible in a failure.
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(bench::parse_whole_number(c.text), c.whole);
    EXPECT_EQ(bench::parse_number(c.text), c.number);
  }
  // Panel files keep their blanks after commas.
  EXPECT_EQ(bench::parse_integer(" 12 "), 12);
}

// Whole-number arguments take no fraction or exponent, and messages give
// the value and its range; every byte a message quotes is shown, NUL and
// binary bytes escaped, so no message is cut short or carries raw bytes.
TEST_F(ScriptTest, ArgumentsAreReadWholeAndMessagesShowWhatTheyQuote) {
  // Both fields are std::string because one script contains a NUL byte; its length of 10 is given
  // explicitly for that reason. In the last case the é would be bytes 40 and 41, so the quote ends
  // after 39, and its literal is split from "abc" because those letters would otherwise be read as
  // part of the hex escape.
  const struct {
    std::string script;
    std::string message;
  } cases[] = {
      {"update 1e3\n", "test.scn:1: bad update count \"1e3\": a whole number from 0 to 10000000"},
      {"update 5.0\n", "test.scn:1: bad update count \"5.0\": a whole number from 0 to 10000000"},
      {"update 20000000\n", "test.scn:1: bad update count \"20000000\": a whole number from 0 to 10000000"},
      {"update -1\n", "test.scn:1: bad update count \"-1\": a whole number from 0 to 10000000"},
      {"place Test_Gauges!Test Dial\nclick 0 1e1 0x5\n", "test.scn:2: bad pixel \"1e1\": a whole number from -2147483648 to 2147483647"},
      {"hold 0 1 1 0\n", "test.scn:1: bad update count \"0\": a whole number from 1 to 1000000"},
      {"drag 0 1 1 2 2 1.5\n", "test.scn:1: bad step count \"1.5\": a whole number from 1 to 100000"},
      {"remove -1\n", "test.scn:1: bad placement \"-1\": a whole number from 0 to 2147483647"},
      {"event 1e5\n", "test.scn:1: bad key event \"1e5\""},
      {"advance 2e7\n", "test.scn:1: bad time \"2e7\": a number from 0 to 10000000"},
      {"set Com1Frequency 4294967296\n",
       "test.scn:1: bad value \"4294967296\": Com1Frequency is a 32-bit integer, a whole number from -2147483648 to 2147483647"},
      {"set Com1Frequency 0x1850.5\n", "test.scn:1: bad value \"0x1850.5\": Com1Frequency is a 32-bit integer"},
      {std::string("upd\0ate 5\n", 10), "test.scn:1: unknown command \"upd\\x00ate\" (see gaugebench --help)"},
      {"\x01\x02\xFF\xFE 3\n", "test.scn:1: unknown command \"\\x01\\x02\\xFF\\xFE\" (see gaugebench --help)"},
      {"set PanelLights \x1B[31m\n", "test.scn:1: bad value \"\\x1B[31m\""},
      {"time 1\xC3\xA9:00\n", "test.scn:1: bad time \"1\xC3\xA9:00\": expected HH:MM or HH:MM:SS"},
      // Cut after 40 bytes where a character starts, not inside "\xC3\xA9".
      {"fly" + std::string(36, 'x') + "\xC3\xA9" "abc\n", "test.scn:1: unknown command \"fly" + std::string(36, 'x') + "...\" (44 characters)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(bench::escaped_text(c.script));
    host.reset();
    host = std::make_unique<bench::Host>(test_gauges_dir());
    const std::string error = error_of(c.script);
    // Joining the message to the folder as if it were a file name simply puts the folder and a
    // slash in front, which is how a running script is named in its errors.
    const std::string expected = (dir / c.message).string();  // the script's path first
    EXPECT_EQ(error.substr(0, expected.size()), expected);
    // This covers the entire message, including whatever follows the prefix compared above.
    EXPECT_TRUE(bench::valid_utf8(error) && error.find('\0') == std::string::npos) << bench::escaped_text(error);
  }
  // Hexadecimal whole numbers are numbers as the README has them.
  const auto shown = run("place Test_Gauges!Test Dial\nupdate 0x3\nclick 0 0x5 +5\nshow time\n");
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find(R"("updates":3})"), std::string::npos) << shown.back();
}

// The check before a live load runs each line's own routine as far as it
// reads its words: whatever a line can never do is refused there with the
// message the run would give it, and the lines that move the clock are
// counted against the load's limits, updates and bench seconds alike.
TEST_F(ScriptTest, TheCheckReadsEveryLineAsTheRunDoes) {
  // The content is made recognisable on purpose: refusing this file as a world must name its path
  // and line but not repeat its text, which the searches for "root:" further down confirm.
  write("passwd", "root:x:0:0:root:/root:/bin/bash\nother: line\n");
  write("good.world", "vor ABC 113.10 47.10 8.05\n");
  std::filesystem::create_directories(dir / "folder.world");
  const std::string world = (dir / "good.world").string();
  const struct {
    std::string script;
    std::string message;  // the start of both the check's and the run's message
  } same[] = {
      {"time 25:00\n", "test.scn:1: bad time \"25:00\": expected HH:MM or HH:MM:SS"},
      {"aircraft nan nan nan nan nan\n", "test.scn:1: bad latitude \"nan\": a number from -90 to 90"},
      {"aircraft 47 8 3000 0 110\nattitude 2 95\n", "test.scn:2: bad bank \"95\": a number from -90 to 90"},
      {"update 10 dt -5\n", "test.scn:1: the time step must be positive and at most 10 s"},
      {"update 10 dt 11\n", "test.scn:1: the time step must be positive and at most 10 s"},
      {"window 50 shut\n", "test.scn:1: expected open, close or toggle"},
      {"model glider\n", "test.scn:1: expected flight or kinematics"},
      {"audio loud\n", "test.scn:1: expected present, absent, failing, fail-load N or fail-play"},
      {"audio fail-load 0\n", "test.scn:1: bad buffer count \"0\": buffers are counted from 1"},
      {"set Com1Frequency 1e20\n", "test.scn:1: bad value \"1e20\": Com1Frequency is a 32-bit integer"},
      {"set 1.5 1\n", "test.scn:1: bad variable token \"1.5\""},
      {"picture a.png window 1e1\n", "test.scn:1: bad window ident \"1e1\""},
      {"route ABC\n", "test.scn:1: waypoint \"ABC\" is neither a station of the world nor LAT,LON"},
      {"route 47,8 91,8\n", "test.scn:1: bad latitude \"91\""},
      {"place NoBang\n", "test.scn:1: expected Module!Gauge name, got \"NoBang\""},
      {"world /dev/zero\n", "test.scn:1: cannot open /dev/zero (no such regular file)"},
      {"world folder.world\n", "test.scn:1: " + (dir / "folder.world").string() + " is a folder, not a file"},
      {"world passwd\n", "test.scn:1: " + (dir / "passwd").string() + ":1: no world entry: a line starts with"},
      {"world good.world\nroute ABC XYZ\n", "test.scn:2: waypoint \"XYZ\" is neither"},
  };
  for (const auto& c : same) {
    SCOPED_TRACE(c.script);
    // The same words error_of() returns for a script that succeeds, so both results read alike in
    // a failure.
    std::string checked = "no error";
    try {
      // The check takes the script's text, the name to use in messages, the folder relative files
      // are looked up in, and then the limits on updates and bench seconds. It needs no host. It
      // does open world files, since the stations a route may name come from them.
      bench::ScriptRunner::check(c.script, "test.scn", dir.string(), 100000, 200000);
    } catch (const bench::ParseError& e) {
      checked = e.what();
    }
    host.reset();
    host = std::make_unique<bench::Host>(test_gauges_dir());
    const std::string ran = error_of(c.script);
    EXPECT_EQ(checked.substr(0, c.message.size()), c.message);
    // The check was given the bare name test.scn, the run a full path, so the same expected text
    // needs the folder in front for the run.
    const std::string run_message = (dir / c.message).string();  // the run names the script by its path
    EXPECT_EQ(ran.substr(0, run_message.size()), run_message);
    EXPECT_EQ(ran.find("root:"), std::string::npos) << "a refused file's content quoted: " << ran;
    EXPECT_EQ(checked.find("root:"), std::string::npos) << "a refused file's content quoted: " << checked;
  }
  // What only the sum of the lines passes: the load's limits.
  const struct {
    std::string script;
    std::string message;
  } limits[] = {
      {"hold 0 1 1 1000000\n", "test.scn:1: the scenario would pass its limit of 100000 panel updates"},
      {[] {
         std::string ten;
         for (int i = 0; i < 10; ++i) ten += "hold 0 1 1 99999\n";
         return ten;
       }(),
       "test.scn:2: the scenario would pass its limit of 100000 panel updates"},
      {"update 50000\nhold 0 1 1 50001\n", "test.scn:2: the scenario would pass its limit of 100000 panel updates"},
      {"advance 150000\nadvance 60000\n", "test.scn:2: the scenario would pass its limit of 200000 bench seconds"},
      {"update 20001 dt 10\n", "test.scn:1: the scenario would pass its limit of 200000 bench seconds"},
      {"advance 199990\nupdate 18 dt 1\n", "test.scn:2: the scenario would pass its limit of 200000 bench seconds"},
  };
  // These scripts are only checked, never run. Each line is valid by itself, and it is the running
  // total that fails: 50000 + 50001 is one update too many, 20001 updates of 10 s make 200010 s,
  // and 199990 s plus 18 updates of 1 s make 200008.
  for (const auto& c : limits) {
    SCOPED_TRACE(c.script.substr(0, 40));
    try {
      bench::ScriptRunner::check(c.script, "test.scn", dir.string(), 100000, 200000);
      // Without this, a script that passed the check would leave the loop body with nothing
      // tested.
      ADD_FAILURE() << "passed the check";
    } catch (const bench::ParseError& e) {
      // Here the full message is compared, not just its beginning.
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // Within them, a good script passes.
  EXPECT_NO_THROW(bench::ScriptRunner::check("world " + world + "\nroute ABC 47,8\nadvance 100000\nupdate 99999\n"
                                             "hold 0 1 1 1\ntime 23:59:59\nset Com1Frequency 0x1850\n",
                                             "test.scn", dir.string(), 100000, 200000));
}

TEST(Text, WindowsLatin1BecomesUtf8) {
  // Byte B0 has the same number in Unicode, but the bytes from 80 to 9F follow the Windows code
  // page: 80 is the euro sign and 99 the trade mark sign. Byte 81 has no character there and
  // becomes the replacement character, so the result is valid UTF-8 all the same.
  EXPECT_EQ(bench::windows_latin1_to_utf8("12\xB0"), "12\u00B0");
  EXPECT_EQ(bench::windows_latin1_to_utf8("\x80 \x99"), "\u20AC \u2122");
  EXPECT_EQ(bench::windows_latin1_to_utf8("\x81"), "\uFFFD");
  EXPECT_EQ(bench::windows_latin1_to_utf8("plain"), "plain");
}

}  // namespace
}  // namespace bench_test
