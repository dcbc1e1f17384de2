// Panel files as designers bring them from their aircraft: the format's
// constructs read as the simulator reads them, gauges of modules the bench
// has and has not (placeholders), modules in subfolders of the gauges
// folder, background bitmaps, virtual-cockpit panels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/base/bitmap_file.h"
#include "bench/base/file_names.h"
#include "bench/front/panel.h"
#include "bench/front/panel_check.h"
#include "bench/front/panel_load.h"
#include "bench/front/queries.h"
#include "bench/front/script.h"
#include "bench_fixture.h"

namespace bench_test {
namespace {

namespace fs = std::filesystem;

// A sample panel with its bitmaps. Tests that want a damaged or renamed bitmap work on a copy of
// the bytes and leave this folder as it is.
const fs::path kOwnPanel = fs::path(GAUGE_TEST_PANELS_DIR) / "own_panel";

// ---------------------------------------------------------------------------
// Reading.

TEST(PanelConstructs, GaugeLinesAsTheFormatWritesThem) {
  // For width and height, nullopt means the line gives no size, while 0 is a size that was given.
  // Parameters make the same distinction, with nullptr for a line that has none.
  struct Case {
    const char* what;
    const char* line;
    std::optional<int> width, height;
    const char* parameters;  // nullptr: none
    const char* warning;     // "" for none
  };
  const Case cases[] = {
      {"x, y alone: the default size", "M!G, 10, 20", std::nullopt, std::nullopt, nullptr, ""},
      {"empty width and height", "M!G, 10, 20,,,", std::nullopt, std::nullopt, nullptr, ""},
      {"a trailing comma", "M!G, 10, 20,", std::nullopt, std::nullopt, nullptr, ""},
      {"a comment after the height", "M!G, 10, 20, 30, 40 // engine 1", 30, 40, nullptr, ""},
      {"a ';' comment", "M!G, 10, 20, 30 ; left", 30, std::nullopt, nullptr, ""},
      {"parameters after an empty height", "M!G, 10, 20, 30,,PARAMS", 30, std::nullopt, "PARAMS", ""},
      {"parameters then a comment", "M!G, 10, 20, 30, 40, 2 // engine 2", 30, 40, "2", ""},
      {"width 0: placed, not drawn", "M!G, 0, 0, 0, 0", 0, 0, nullptr, ""},
      {"blanks everywhere", "  M!G  ,  10 ,20 , 30 , 40 ,  a b  ", 30, 40, "a b", ""},
      {"a negative width", "M!G, 10, 20, -30", std::nullopt, std::nullopt, nullptr, "bad width \"-30\""},
  };
  for (const Case& c : cases) {
    const bench::PanelConfig config = bench::parse_panel(std::string("[Window00]\ngauge00=") + c.line + "\n", "p.cfg");
    // ASSERT ends the test here, because the next line takes the first gauge by index.
    ASSERT_EQ(config.windows.at(0).gauges.size(), 1u) << c.what;
    const bench::PanelGaugeLine& g = config.windows[0].gauges[0];
    EXPECT_EQ(g.module_and_gauge, "M!G") << c.what;
    // The lines that give width 0 stand at x 0 and the others at x 10. An empty width differs from
    // 0, so "M!G, 10, 20" expects 10 * 1 = 10, and "M!G, 0, 0, 0, 0" expects 10 * 0 = 0.
    EXPECT_EQ(g.x, 10 * (g.width != 0)) << c.what;
    EXPECT_EQ(g.width, c.width) << c.what;
    EXPECT_EQ(g.height, c.height) << c.what;
    EXPECT_EQ(g.parameters.has_value(), c.parameters != nullptr) << c.what;
    // Parameters that are missing were already reported by the check above; the guard keeps the
    // comparison from reading an empty optional.
    if (c.parameters && g.parameters) {
      EXPECT_EQ(*g.parameters, c.parameters) << c.what;
    }
    const std::string warning = config.warnings.empty() ? "" : config.warnings.front();
    // Needed beside the search below: finding "" in a text succeeds at position 0, so for a line
    // that expects no warning the search would accept whatever came.
    EXPECT_EQ(warning.empty(), std::string(c.warning).empty()) << c.what << ": " << warning;
    EXPECT_NE(warning.find(c.warning), std::string::npos) << c.what << ": " << warning;
  }
}

TEST(PanelConstructs, WindowIdentsAndTheirComments) {
  // A name is matched in any case and a comment after the value is dropped. A value that gives no
  // ident leaves [Window00] with 10000 and a warning, so the window can still be addressed.
  const struct {
    const char* value;
    int ident;
    bool warned;
  } cases[] = {
      {"10090   //(DO NOT CHANGE IDENT)", 10090, false},
      {"MINIPANEL", 100, false},
      {"main_panel", 0, false},
      {"RADIO_STACK_PANEL ; the stack", 50, false},
      {"NO_SUCH_PANEL", 10000, true},
      {"-4", 10000, true},
  };
  for (const auto& c : cases) {
    const bench::PanelConfig config = bench::parse_panel(std::string("[Window00]\nident=") + c.value + "\n", "p.cfg");
    EXPECT_EQ(config.windows.at(0).ident, c.ident) << c.value;
    EXPECT_EQ(!config.warnings.empty(), c.warned) << c.value;
  }
}

TEST(PanelConstructs, TheTitlesListMakesTheWindowsUpToItsFirstGap) {
  // The numbers at the right are the file lines that the warnings cite. The gap is judged by
  // window number, not by the order of the lines: 03 is listed before 02, yet 00 to 03 are
  // complete, so Window03 is kept.
  const bench::PanelConfig config = bench::parse_panel(
      "[Window Titles]\n"
      "Window00=Main\n"          // 2
      "Window01=Radios\n"        // 3
      "Window03=After a gap\n"   // 4
      "Window02=Listed late\n"   // 5
      "[Window03]\n"             // 6
      "[Window01]\n"             // 7
      "ident=MAIN_PANEL\n"       // 8
      "[Window00]\n"             // 9
      "ident=MAIN_PANEL\n"       // 10
      "[Window07]\n",            // 11
      "p.cfg");
  // Window00 to Window03 are titled without a gap; Window02 has no section.
  ASSERT_EQ(config.windows.size(), 3u);
  EXPECT_EQ(config.windows[0].title, "Main") << "in the list's order, not the file's";
  EXPECT_EQ(config.windows[1].title, "Radios");
  EXPECT_EQ(config.windows[2].title, "After a gap");
  EXPECT_EQ(config.windows[0].ident, 0) << "the first window keeps the ident";
  // [Window01] comes first in the file, but [Window00] comes first in the list and so keeps ident
  // 0. The later one gets 10000 plus its window number, here 10001, as [Window03] of the sample
  // panel gets 10003.
  EXPECT_EQ(config.windows[1].ident, 10001);
  std::vector<std::string> expected = {
      "p.cfg:5: Window02 has no [Window02] section: no window is made for it",
      "p.cfg:7: window ident 0 of [Window01] is also [Window00]'s: [Window00] answers to it, [Window01] is given ident "
      "10001",
      "p.cfg:11: [Window07] is left out: the list of window titles does not name it",
  };
  std::vector<std::string> warnings = config.warnings;
  // Both lists are sorted, so the test fixes which warnings are given, not the order they come in.
  std::sort(warnings.begin(), warnings.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(warnings, expected);

  // A gap: the windows after it are left out, and said to be.
  const bench::PanelConfig gap = bench::parse_panel(
      "[Window Titles]\nWindow00=Main\nWindow02=Lost\n[Window00]\n[Window02]\n", "p.cfg");
  ASSERT_EQ(gap.windows.size(), 1u);
  ASSERT_EQ(gap.warnings.size(), 1u);
  EXPECT_EQ(gap.warnings[0], "p.cfg:3: Window02 is left out: the list of window titles stops before Window01, which it does "
                             "not name");
  // No list at all: every window section is a window.
  EXPECT_EQ(bench::parse_panel("[Window05]\n[Window02]\n", "p.cfg").windows.size(), 2u);
}

TEST(PanelConstructs, CrlfAndLatin1TitlesBackgroundsAndVirtualCockpits) {
  // A lone E9 byte is no valid UTF-8 and is taken as Latin-1, while the pair C3 A9 is valid and is
  // kept. "[Window 01]", with a blank, counts as Window01. When changing these titles, mind that a
  // \x escape swallows each hex digit after it: a letter from a to f right behind \xE9 would need
  // the literal split there.
  const bench::PanelConfig config = bench::parse_panel(
      "[Window Titles]\r\nWindow00=Tableau \xE9quip\xE9\r\nWindow01=D\xC3\xA9j\xC3\xA0 UTF-8\r\n"
      "[Window00]\r\nfile=Back.bmp\r\nfile_1024=Back_1024.bmp\r\nsize_mm=1600\r\nBackground_color=1,2,3\r\n"
      "[Window 01]\r\n"
      "[VCockpit01]\r\nsize_mm=512,512\r\npixel_size=256,256\r\ntexture=$VC01\r\ngauge00=M!G, 0, 0, 512\r\n",
      "p.cfg");
  ASSERT_EQ(config.windows.size(), 2u);
  EXPECT_EQ(config.windows[0].title, "Tableau \u00E9quip\u00E9");
  EXPECT_EQ(config.windows[1].title, "D\u00E9j\u00E0 UTF-8") << "UTF-8 stays UTF-8";
  EXPECT_EQ(config.windows[0].width_mm, 1600);
  // A size_mm of one number gives the width alone; height 0 means it was not given, and loading
  // works it out from the bitmap.
  EXPECT_EQ(config.windows[0].height_mm, 0);
  // The first number goes to the highest of the three bytes: 1,2,3 becomes 0x010203.
  EXPECT_EQ(config.windows[0].background_color, 0x010203u);
  ASSERT_EQ(config.windows[0].files.size(), 2u);
  // The resolution comes from the key, file_1024. The plain file= entry comes before it, in the
  // order of the file.
  EXPECT_EQ(config.windows[0].files[1].resolution, 1024);
  EXPECT_EQ(config.windows[0].files[1].name, "Back_1024.bmp");
  ASSERT_EQ(config.vcockpits.size(), 1u);
  EXPECT_EQ(config.vcockpits[0].section, "VCockpit01");
  EXPECT_EQ(config.vcockpits[0].texture, "$VC01");
  EXPECT_EQ(config.vcockpits[0].pixel_width, 256);
  EXPECT_EQ(config.vcockpits[0].gauges.size(), 1u);
  // The warning after << is evaluated only if the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(config.warnings.empty()) << config.warnings.front();
}

TEST(PanelConstructs, FilesThatAreNoPanelFilesAreErrors) {
  // The first text needs its length spelled out. Built from the literal alone, the string would
  // end at the NUL, after 22 characters, and the reader would never meet it. The length has to
  // reach past that place.
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {std::string("[Window00]\ngauge00=M!G\0, 1, 2\n", 28), "p.cfg:2: a NUL byte: this is not a text panel file"},
      {"[Window Titles]\nWindow00=Main\n[Views]\n", "p.cfg: no [WindowNN] or [VCockpitNN] section"},
      {"", "p.cfg: no [WindowNN] or [VCockpitNN] section"},
      {"[fltsim]\nalias=c172\\panel\n", "p.cfg: the panel is an alias of \"c172\\panel\""},
  };
  for (const auto& c : cases) {
    try {
      bench::parse_panel(c.text, "p.cfg");
      ADD_FAILURE() << c.text << " was read";
    } catch (const bench::ParseError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

// ---------------------------------------------------------------------------
// Bitmaps.

TEST(BitmapFile, EightBitPaletteAndTwentyFourBitBitmaps) {
  // Pixels are stored row by row from the top, so x,y is at y * width + x: 100,100 in the 480 wide
  // image is 100 * 480 + 100 = 48100. The top byte is the opacity, 0xFF for a drawn pixel, and the
  // whole value is 0 for a see-through one.
  bench::PixelImage main, radio;
  std::string error;
  ASSERT_TRUE(bench::read_bitmap_file((kOwnPanel / "Panel_Back.BMP").string(), main, error)) << error;
  EXPECT_EQ(main.width, 480);
  EXPECT_EQ(main.height, 300);
  EXPECT_EQ(main.pixels[0], 0u) << "pure black is see-through";
  EXPECT_EQ(main.pixels[100 * 480 + 100], 0xFF3A3C40u) << "palette entry 1 at 100,100";
  EXPECT_EQ(main.pixels[67 * 480 + 10], 0xFF96783Cu) << "the amber line, rows counted from the top";
  ASSERT_TRUE(bench::read_bitmap_file((kOwnPanel / "radio_back.bmp").string(), radio, error)) << error;
  EXPECT_EQ(radio.width, 320);
  EXPECT_EQ(radio.pixels[0], 0xFF78787Cu);
  EXPECT_EQ(radio.pixels[40 * 320 + 10], 0xFF50483Cu);
}

TEST(BitmapFile, DamagedAndHugeBitmapsAreRefusedWithTheReason) {
  std::ifstream in(kOwnPanel / "radio_back.bmp", std::ios::binary);
  // The extra parentheses around the first iterator are needed: without them the line would
  // declare a function instead of a vector.
  const std::vector<std::uint8_t> good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that was not found leaves the vector empty, and the writes to bytes 18 to 20 and 28
  // below would then fall outside it.
  ASSERT_GT(good.size(), 1000u);
  std::vector<std::uint8_t> huge = good;
  // A BMP keeps its width in bytes 18 to 21, lowest first. Byte 21 is already 0 for a width of
  // 320, so 00 00 01 00 reads as 0x10000.
  huge[18] = 0x00, huge[19] = 0x00, huge[20] = 0x01;  // 65536 pixels wide
  std::vector<std::uint8_t> narrow = good;
  narrow[28] = 7;  // 7 bits a pixel
  // The whole file is 54 header bytes plus 320 * 120 pixels of 3 bytes, 115254 in all. The first
  // 40 bytes still hold width, height and bit depth, so the reader can say how much is lacking;
  // the first 20 end in the middle of the width.
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"not a bitmap", {'G', 'I', 'F', '8'}, "not a BMP file"},
      {"cut after its header", std::vector<std::uint8_t>(good.begin(), good.begin() + 40), "cut short: 40 of 115254 bytes"},
      {"its header cut", std::vector<std::uint8_t>(good.begin(), good.begin() + 20), "not a BMP the bench reads"},
      {"huge", huge, "larger than a background may be"},
      {"a bit depth the format has not", narrow, "BMP"},
      {"empty", {}, "not a BMP file"},
  };
  for (const auto& c : cases) {
    // Image and error are new for each case, so a reason left by the case before cannot satisfy
    // the search.
    bench::PixelImage image;
    std::string error;
    EXPECT_FALSE(bench::read_bitmap(c.bytes, image, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

// ---------------------------------------------------------------------------
// Loading: the designer's panel with this build's modules in a gauges
// folder of the designer's own: one under another case, one in a
// subfolder, and modules that are not there at all.

class OwnPanelTest : public BenchTest {
 protected:
  // Does not call BenchTest::SetUp: the host is made here, on this test's own gauges folder.
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folder. Ids
    // are used again, hence the removal of what an earlier run may have left.
    gauges = fs::temp_directory_path() / ("gaugebench_own_gauges_" + std::to_string(::getpid()));
    fs::remove_all(gauges);
    copy_modules_as_a_designer_keeps_them(gauges);
    host = std::make_unique<bench::Host>(gauges.string());
  }
  // The folder goes last, because the host was made on it and loads its modules from there.
  void TearDown() override {
    BenchTest::TearDown();
    fs::remove_all(gauges);
  }
  fs::path gauges;
};

TEST_F(OwnPanelTest, CheckKnowsOurGaugesUnderTheModuleFileNamesCase) {
  // The panel is written into the gauges folder, so TearDown removes it with the rest.
  const fs::path panel = gauges / "check.cfg";
  std::ofstream(panel) << "[Window00]\nsize_mm=300,300\n"
                          "gauge00=Q918_INSTR!airspeed, 0, 0, 100, 100, hello\n"
                          "gauge01=sub\\inner\\wendal_switches!button01, 150, 0, 40, 40, on\n";
  host.reset();  // check runs a bench of its own
  const std::vector<std::string> findings = bench::check_panel(gauges.string(), panel.string());
  ASSERT_EQ(findings.size(), 1u) << "the button takes parameters: " << ::testing::PrintToString(findings);
  EXPECT_NE(findings[0].find(":3: \"Q918_INSTR!airspeed\" takes no parameters"), std::string::npos) << findings[0];
}

TEST_F(OwnPanelTest, ADesignersPanelLoadsWithPlaceholdersAndWarnings) {
  const std::string path = (kOwnPanel / "panel.cfg").string();
  const bench::LoadedPanel loaded = bench::load_panel(*host, path);

  // The windows of the titles list up to its gap, then the virtual cockpit.
  const auto& windows = host->windows();
  ASSERT_EQ(windows.size(), 5u);
  EXPECT_EQ(windows[0].ident, 0);
  EXPECT_EQ(windows[0].title, "Tableau de bord \u00E9quip\u00E9");
  EXPECT_EQ(windows[0].width, 640) << "size_mm=640";
  // 640 * 300 / 480 = 400.
  EXPECT_EQ(windows[0].height, 400) << "the height in the bitmap's proportions (480 x 300)";
  EXPECT_EQ(windows[1].ident, 10090) << "the ident's comment is left out";
  EXPECT_EQ(windows[1].width, 320) << "no size_mm: the bitmap's size";
  EXPECT_EQ(windows[1].height, 120);
  EXPECT_EQ(windows[2].ident, 100) << "MINIPANEL";
  EXPECT_EQ(windows[2].background_color, 0x1E2832u);
  EXPECT_EQ(windows[3].ident, 10003) << "the repeated ident is [Window01]'s";
  EXPECT_EQ(windows[4].vcockpit, "Vcockpit01");
  EXPECT_EQ(windows[4].width, 256) << "on its texture";

  // One row for each placement, in the order the host numbers them. The window is an ident, not an
  // index into windows(), and drawn is false for the gauge of width 0, which is placed all the
  // same.
  struct Placed {
    const char* module;
    const char* gauge;
    int window, x, width;
    const char* parameters;
    bool drawn;
  };
  const Placed placed[] = {
      {"q918_instr", "Airspeed", 0, 20, 100, nullptr, true},  // the default width, found in any case
      {"TARVEK_Avionics", "DME", 0, 200, 160, "SenseGps", true},
      {"Sub/Inner/Wendal_Switches", "Button01", 0, 20, 40, nullptr, true},
      {"Sub/Inner/Wendal_Switches", "Button02", 0, 70, 40, nullptr, true},
      {"q918_instr", "Clock", 0, 200, 110, nullptr, true},
      {"q918_instr", "Radio_Alt_Octogon", 0, 0, 0, "s1", false},
      {"TARVEK_Avionics", "Nav Comm 1", 10090, 10, 150, nullptr, true},
      {"TARVEK_Avionics", "DME", windows[4].ident, 0, 256, nullptr, true},
  };
  // The count has to match before the loop asks the host for placements by index.
  ASSERT_EQ(host->placement_count(), std::size(placed));
  for (std::size_t i = 0; i < std::size(placed); ++i) {
    const bench::Placement& p = host->placement(static_cast<int>(i));
    EXPECT_EQ(p.module_name, placed[i].module) << i;
    EXPECT_EQ(p.gauge_name, placed[i].gauge) << i;
    EXPECT_EQ(p.window, placed[i].window) << i;
    EXPECT_EQ(p.x, placed[i].x) << i;
    EXPECT_EQ(p.width, placed[i].width) << i;
    EXPECT_EQ(p.parameters.has_value(), placed[i].parameters != nullptr) << i;
    if (placed[i].parameters && p.parameters) {
      EXPECT_EQ(*p.parameters, placed[i].parameters) << i;
    }
    EXPECT_EQ(p.drawn, placed[i].drawn) << i;
  }

  const auto& placeholders = host->placeholders();
  ASSERT_EQ(placeholders.size(), 3u);
  EXPECT_EQ(placeholders[0].gauge, "LVLD\\B767oh!Big Gauge");
  EXPECT_EQ(placeholders[0].width, 120);
  // The placeholder comes after placements 0 and 1, Airspeed and DME, and before placement 2,
  // Button01. Placeholders have no placement number of their own, so this count is what keeps
  // their turn in the drawing order.
  EXPECT_EQ(placeholders[0].before_placement, 2u) << "drawn in file order among the gauges";
  EXPECT_EQ(placeholders[1].gauge, "Q918_Instr!No Such Gauge");
  // As with placements, the window is given by its ident: 100 is the MINIPANEL, the third window.
  EXPECT_EQ(placeholders[2].window, 100);
  EXPECT_EQ(placeholders[2].width, bench::kPlaceholderSide) << "no size on its line";

  const std::vector<std::string> expected = {
      ":11: Window05 is left out: the list of window titles stops before Window04",
      ":22: unknown key \"bogus_key\"",
      ":25: no such module file \"LVLD\\B767oh.gau\"",
      ":26: module Q918_Instr has no gauge \"No Such Gauge\": a placeholder stands in its place",
      ":43: no such module file \"rcb-gauges/Other.gau\"",
      ":45: window ident 10090 of [Window03] is also [Window01]'s",
  };
  ASSERT_EQ(loaded.warnings.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // rfind from position 0 can match only at the start, so 0 means the warning begins with path
    // and text; a match further on does not count.
    EXPECT_EQ(loaded.warnings[i].rfind(path + expected[i], 0), 0u) << loaded.warnings[i];
  }
  EXPECT_EQ(host->panel_warnings(), loaded.warnings);

  // The panel runs and its gauges click.
  host->update(3);
  // Placement 6 is Nav Comm 1 in window 10090. Nothing is checked after the click: the test asks
  // that running and clicking on such a panel do not throw.
  host->click(6, 20, 20);

  // "show windows" tells the same story.
  const bench::Json shown = bench::query(*host, {"windows"});
  EXPECT_EQ(shown["warnings"].size(), expected.size());
  // The third placeholder is in window 100, so it is not counted here.
  EXPECT_EQ(shown["windows"][0]["placeholders"].size(), 2u);
  EXPECT_EQ(shown["windows"][0]["placements"], bench::Json::parse("[0,1,2,3,4,5]"));
  EXPECT_EQ(shown["windows"][0]["title"], "Tableau de bord \u00E9quip\u00E9");
  EXPECT_EQ(shown["windows"][4]["vcockpit"], "Vcockpit01");
  EXPECT_EQ(shown["windows"][4]["texture"], "$VC01");
  // The numbers are idents, unlike the placement indexes above.
  EXPECT_EQ(shown["visible"], bench::Json::parse("[0,10090]")) << "virtual cockpits are not windows to open";
}

TEST_F(OwnPanelTest, ModulesAreLoadedOnceWhateverTheCaseAndTheSuffix) {
  // Placed without a panel or a window, straight on the host, which takes names by the same rules.
  const int a = host->place("Q918_Instr!Clock", std::nullopt);
  const int b = host->place("Q918_INSTR.gau!clock", std::nullopt);
  EXPECT_EQ(host->placement(a).module, host->placement(b).module);
  // The name is reported as the module spells it, though "clock" was asked for.
  EXPECT_EQ(host->placement(b).gauge_name, "Clock");
  // Two kinds of refusal. A path that climbs out of the gauges folder or is absolute, in either
  // style, is a bad name whether or not a file is there. "Sub" and "Sub\\Inner" are acceptable
  // names, but they are folders, not module files.
  const struct {
    const char* name;
    const char* error;
  } refused[] = {
      {"..\\elsewhere!Clock", "bad module name"},
      {"/etc/passwd!Clock", "bad module name"},
      {"C:\\Gauges\\Q918_Instr!Clock", "bad module name"},
      {"Sub!Button01", "no such module file \"Sub.gau\""},
      {"Sub\\Inner!Button01", "no such module file"},
  };
  for (const auto& r : refused) {
    try {
      host->place(r.name, std::nullopt);
      ADD_FAILURE() << r.name << " was placed";
    } catch (const bench::PlaceError& e) {
      EXPECT_NE(std::string(e.what()).find(r.error), std::string::npos) << r.name << ": " << e.what();
    }
  }
}

// A folder of its own for a panel file and what it names.
class PanelFolder : public BenchTest {
 protected:
  // Unlike OwnPanelTest this keeps the host that the base makes; the folder holds just the panel
  // and its bitmaps, apart from the gauges.
  void SetUp() override {
    BenchTest::SetUp();
    dir = fs::temp_directory_path() / ("gaugebench_panel_folder_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    BenchTest::TearDown();
    fs::remove_all(dir);
  }
  // Binary mode, so cut bitmaps and line ends reach the disk unchanged. The temporary stream is
  // closed before write returns.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; }
  // The panel is written into dir, so the bitmaps it names are looked for there; files it needs
  // must be written before this call. The windows end up in the host, and the result carries the
  // warnings.
  bench::LoadedPanel load(const std::string& text) {
    write("panel.cfg", text);
    return bench::load_panel(*host, (dir / "panel.cfg").string());
  }
  fs::path dir;
};

TEST_F(PanelFolder, ABackgroundThatCannotBeReadIsAWarningAndNoBackground) {
  // Stored as Good.bmp while the panel asks for good.BMP and good.bmp: the name has to be found in
  // any case.
  fs::copy_file(kOwnPanel / "radio_back.bmp", dir / "Good.bmp");
  std::ifstream in(kOwnPanel / "radio_back.bmp", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 60 bytes are the full 54-byte header and two pixels, so the header reads well and the pixels
  // are what is missing.
  write("cut.bmp", bytes.substr(0, 60));
  write("text.bmp", "not a bitmap at all");
  const bench::LoadedPanel loaded = load(
      "[Window00]\nfile=good.BMP\n"
      "[Window01]\nfile=cut.bmp\nsize_mm=50\n"
      "[Window02]\nfile=text.bmp\n"
      "[Window03]\nfile=missing.bmp\nBackground_color=10,20,30\n"
      "[Window04]\nfile=..\\outside.bmp\n"
      "[Window05]\nfile_640=good.bmp\nfile_1024=text.bmp\nsize_mm=800,100\n");
  const auto& w = host->windows();
  ASSERT_EQ(w.size(), 6u);
  EXPECT_TRUE(w[0].background);
  EXPECT_FALSE(w[1].background);
  EXPECT_EQ(w[1].width, 50) << "the width stands without the bitmap";
  EXPECT_FALSE(w[2].background);
  EXPECT_FALSE(w[3].background);
  // 10, 20 and 30 are 0A, 14 and 1E in hex. The color stands although the bitmap named beside it
  // is missing.
  EXPECT_EQ(w[3].background_color, 0x0A141Eu);
  EXPECT_FALSE(w[4].background);
  // file_1024 names text.bmp, which is no bitmap. Choosing it would leave this window without a
  // background and add a fifth warning to the four counted below.
  EXPECT_TRUE(w[5].background) << "file_640 for a window 800 wide, not file_1024";
  std::string all;
  for (const std::string& s : loaded.warnings) all += s + "\n";
  for (const char* expected : {"panel.cfg:4: background bitmap ", "cut.bmp: cut short: 60 of 115254 bytes",
                               "panel.cfg:7: background bitmap ", "text.bmp: not a BMP file",
                               "panel.cfg:9: background bitmap \"missing.bmp\" is not in the panel's folder",
                               "panel.cfg:12: background bitmap \"..\\outside.bmp\" lies outside the panel's folder"}) {
    EXPECT_NE(all.find(expected), std::string::npos) << expected << " not in\n" << all;
  }
  // One for each of windows 1 to 4. The fragments above are sought in the joined text and do not
  // show how often a warning is given; this count does.
  EXPECT_EQ(std::count_if(loaded.warnings.begin(), loaded.warnings.end(),
                          [](const std::string& s) { return s.find("; the window has no background") != std::string::npos; }),
            4)
      << all;
}

TEST_F(PanelFolder, RunAndRenderAgreeOnAPanelOfVirtualCockpitsAlone) {
  load("[VCockpit01]\nsize_mm=256,256\ntexture=$Screen\ngauge00=Test_Gauges!Test Dial, 0, 0, 128\n");
  EXPECT_EQ(host->placement_count(), 1u) << "its gauges are placed and run";
  host->update();
  // A virtual cockpit is found by its texture, with the $ left off, or by its section name, both
  // in any case. It is the only window of this panel, so both must lead to windows()[0].
  EXPECT_EQ(bench::vcockpit_ident(*host, "screen"), host->windows()[0].ident);
  EXPECT_EQ(bench::vcockpit_ident(*host, "vcockpit01"), host->windows()[0].ident);
  try {
    // With no ordinary window to choose, the error has to name the virtual cockpits there are and
    // the option that draws one.
    bench::first_window(*host, "panel.cfg");
    ADD_FAILURE() << "a window was found";
  } catch (const bench::RunError& e) {
    EXPECT_NE(std::string(e.what()).find("only virtual-cockpit panels (VCockpit01 ($Screen)): draw one with --vcockpit"),
              std::string::npos)
        << e.what();
  }
  EXPECT_THROW(bench::vcockpit_ident(*host, "VC02"), bench::RunError);
}

TEST_F(PanelFolder, CheckListsWhatADesignerShouldLookAt) {
  write("panel.cfg",
        "[Window00]\n"
        "size_mm=200,200\n"
        "gauge00=Q918_Instr!Clock, 150, 150, 100\n"          // 3: reaches outside
        "gauge01=Q918_Instr!Clock, 0, 0, 100\n"              // 4
        "gauge02=Q918_Instr!Clock, 10, 10, 100\n"            // 5: over line 4's buttons
        "gauge03=Q918_Instr!Airspeed, 0, 0, 0, 0, hello\n"   // 6: takes no parameters
        "gauge04=Q918_Instr!Registration, 0, 0, 0, 0, tN1\n"  // 7: takes them
        "gauge05=Elsewhere!Gauge, 0, 0, 10, 10\n");          // 8: a placeholder
  const std::string path = (dir / "panel.cfg").string();
  host.reset();  // check runs a bench of its own
  const std::vector<std::string> findings = bench::check_panel(test_gauges_dir(), path);
  // The first text stops after "100 x " because the line gives no height: what follows depends on
  // the gauge's own proportions.
  const std::vector<std::string> expected = {
      ":3: \"Q918_Instr!Clock\" at 150,150 (100 x ",
      ":5: clickable areas of \"Q918_Instr!Clock\" overlap those of \"Q918_Instr!Clock\" (line 4)",
      ":6: \"Q918_Instr!Airspeed\" takes no parameters: \"hello\" does nothing",
      ":8: no such module file \"Elsewhere.gau\"",
  };
  ASSERT_EQ(findings.size(), expected.size()) << ::testing::PrintToString(findings);
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(findings[i].rfind(path + expected[i], 0), 0u) << findings[i];
  // The same clock, alone and within the window. An empty result shows that the findings above
  // come from what that panel adds, not from the gauge.
  write("clean.cfg", "[Window00]\nsize_mm=200,200\ngauge00=Q918_Instr!Clock, 0, 0, 100\n");
  EXPECT_TRUE(bench::check_panel(test_gauges_dir(), (dir / "clean.cfg").string()).empty());
}

}  // namespace
}  // namespace bench_test
