// Panel files edited in place: a file no edit touched comes back byte for
// byte; an edit changes its own line alone, in the line's own style, and
// the panel reader reads the edited line as the edit meant it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "bench/base/run_error.h"
#include "bench/front/panel.h"
#include "bench/front/panel_document.h"

namespace bench_test {
namespace {

using bench::GaugePlace;
using bench::PanelDocument;
namespace fs = std::filesystem;

// Reads a whole file without changing it. Binary mode keeps CR and LF bytes as they are on a
// platform that translates line ends. A file that cannot be opened gives an empty string rather
// than an error, so a caller has to check for that.
std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The one gauge of a panel text, as the reader reads it.
bench::PanelGaugeLine only_gauge(const std::string& text) {
  const bench::PanelConfig config = bench::parse_panel(text, "edited.cfg");
  // The message after << is evaluated only when the expectation fails, so front() is not reached
  // on an empty list of warnings.
  EXPECT_TRUE(config.warnings.empty()) << config.warnings.front();
  std::vector<bench::PanelGaugeLine> gauges;
  // Ordinary windows and virtual cockpits are searched alike. The gauges are copied into one
  // vector, so an edit that put a second gauge anywhere in the text shows up in the count.
  for (const auto* list : {&config.windows, &config.vcockpits})
    for (const bench::PanelWindowConfig& w : *list) gauges.insert(gauges.end(), w.gauges.begin(), w.gauges.end());
  // An ASSERT cannot be used in a function that returns a value, so a wrong count is only noted
  // here. With no gauge at all, at(0) then throws and ends the test; with several, the first is
  // returned and the test goes on, already failed.
  EXPECT_EQ(gauges.size(), 1u) << text;
  return gauges.at(0);
}

TEST(PanelDocument, AFileNoEditTouchedComesBackByteForByte) {
  // Each text has a form that a rewrite from parsed values would lose: CRLF, LF and lone CR line
  // ends, also mixed in one file, a missing final line end, blanks around "=" and commas, trailing
  // empty fields, bytes that are not UTF-8, and no text at all.
  const char* const cases[] = {
      "[Window Titles]\r\nWindow00=Main\r\n\r\n[Window00]\r\nident=MAIN_PANEL\r\ngauge00=A!B, 1, 2\r\n",
      "[Window00]\nsize_mm=640,480\ngauge00=A!B,1,2,,,\n",
      "[Window00]\rgauge00=A!B, 1, 2\r",                    // lone CR line ends
      "\xEF\xBB\xBF[Window00]\r\ngauge00=A!B, 1, 2",          // a byte-order mark, no final line end
      "[Window Titles]\r\nWindow00=Cockpit \xE9t\xE9\r\n[Window00]\r\ngauge00=A!B, 1, 2 // comment\r\n",
      ("; header\r\n[VIEWS]\r\nVIEW_FORWARD_WINDOWS=MAIN_PANEL\r\n[Window00]\r\nodd_key = x \t\r\n\tgauge00 = A!B ,1 , 2\r\n"
       "[VCockpit01]\r\ntexture=$VC01\r\ngauge00=A!B, 0, 0, 256\r\n\r\n\r\n"),
      "[Window00]\n\n\ngauge00=A!B, 1, 2\r\nmixed=endings\r",
      "",
  };
  for (const char* c : cases) EXPECT_EQ(PanelDocument(c).text(), c);
  for (const fs::path& path : {fs::path(GAUGE_EXAMPLES_DIR) / "panel.cfg",
                               fs::path(GAUGE_TEST_PANELS_DIR) / "own_panel" / "panel.cfg"}) {
    const std::string bytes = file_bytes(path);
    // An empty text also comes back unchanged, so a file that could not be read would pass the
    // comparison below. The fatal check stops that.
    ASSERT_FALSE(bytes.empty()) << path;
    EXPECT_EQ(PanelDocument(bytes).text(), bytes) << path;
  }
}

TEST(PanelDocument, PlacingAGaugeRewritesItsNumbersInTheLinesOwnStyle) {
  struct Case {
    const char* what;
    const char* line;
    // Given as x, y, width, height. An empty {} means that the field is not given, which is
    // different from 0: a width of 0 is written out as "0", a width of {} leaves its field out or
    // empty.
    GaugePlace place;
    const char* expected;
  };
  // The line's own commas decide the spacing of new fields: "10, 20" gets ", 90" and "1,2" gets
  // ",90". A field that ends up last and empty is dropped, but one with something after it stays
  // as a bare comma, because position gives a field its meaning: taking 90 from "1,2,90,,p1"
  // leaves "1,2,,,p1". In "90, tHB" the fifth field is no number, so it holds the parameters, and
  // a new height of 30 goes in before it.
  const Case cases[] = {
      {"moved, spaced", "gauge00=A!B, 10, 20, 160", {50, 60, 160, {}}, "gauge00=A!B, 50, 60, 160"},
      {"moved, tight", "gauge00=A!B,10,20", {11, -3, {}, {}}, "gauge00=A!B,11,-3"},
      {"the comment and blanks stay", "  gauge03 = A!B ,  10 ,20, 100   // the clock",
       {10, 20, 120, {}}, "  gauge03 = A!B ,  10 ,20, 120   // the clock"},
      {"a width given", "gauge00=A!B, 10, 20", {10, 20, 90, {}}, "gauge00=A!B, 10, 20, 90"},
      {"a width and height given", "gauge00=A!B,1,2", {1, 2, 90, 45}, "gauge00=A!B,1,2,90,45"},
      {"the width taken away", "gauge00=A!B, 1, 2, 90", {1, 2, {}, {}}, "gauge00=A!B, 1, 2"},
      {"the height taken away", "gauge00=A!B, 1, 2, 90, 45", {1, 2, 90, {}}, "gauge00=A!B, 1, 2, 90"},
      {"parameters after the height stay", "gauge00=A!B, 1, 2, 90, 45, s1 r2", {5, 6, 100, 50},
       "gauge00=A!B, 5, 6, 100, 50, s1 r2"},
      {"parameters in the fifth field stay", "gauge00=A!B, 1, 2, 90, tHB-KFQ r255", {5, 6, 80, {}},
       "gauge00=A!B, 5, 6, 80, tHB-KFQ r255"},
      {"a height before fifth-field parameters", "gauge00=A!B, 1, 2, 90, tHB", {1, 2, 90, 30},
       "gauge00=A!B, 1, 2, 90, 30, tHB"},
      {"the width taken from before parameters", "gauge00=A!B,1,2,90,,p1", {1, 2, {}, {}}, "gauge00=A!B,1,2,,,p1"},
      {"empty fields as written stay when nothing changes", "gauge00=A!B,0,0,,,", {0, 0, {}, {}},
       "gauge00=A!B,0,0,,,"},
      {"a zero width", "gauge07=A!B, 1, 2, 40", {1, 2, 0, {}}, "gauge07=A!B, 1, 2, 0"},
      {"a height without a width, as the reader takes it", "gauge00=A!B, 1, 2, 40", {1, 2, {}, 30},
       "gauge00=A!B, 1, 2, , 30"},
  };
  for (const Case& c : cases) {
    PanelDocument d(std::string("[Window00]\r\n") + c.line + "\r\n[Window01]\r\n");
    d.place_gauge(2, c.place);
    EXPECT_EQ(d.line(2), c.expected) << c.what;
    EXPECT_EQ(d.text(), std::string("[Window00]\r\n") + c.expected + "\r\n[Window01]\r\n") << c.what;
    // Matching text is not enough: the edited line is read again, and the reader has to get the
    // same four values that were asked for, with a size that was not given still absent.
    const bench::PanelGaugeLine g = only_gauge(d.text());
    EXPECT_EQ(g.x, c.place.x) << c.what;
    EXPECT_EQ(g.y, c.place.y) << c.what;
    EXPECT_EQ(g.width, c.place.width) << c.what;
    EXPECT_EQ(g.height, c.place.height) << c.what;
  }
}

TEST(PanelDocument, ParametersAreSetWhereTheReaderFindsThem) {
  struct Case {
    const char* what;
    const char* line;
    // Both nullopt and a string of blanks take the parameters away.
    std::optional<std::string> parameters;
    const char* expected;
  };
  // Parameters may stand in the fifth field only while they cannot be taken for a height. "tXYZ
  // r1" stays there, but "2" would be read as a height of 2, so it moves to the sixth field behind
  // an empty one: "90, , 2". A line without a size needs both empty fields first, giving "1, 2, ,
  // , s1". Everything after the height is one string, so "a, b,c" keeps its commas.
  const Case cases[] = {
      {"changed after the height", "gauge00=A!B, 1, 2, 90, 45, s1", "s0", "gauge00=A!B, 1, 2, 90, 45, s0"},
      {"changed in the fifth field", "gauge00=A!B, 1, 2, 90, tABC // placard", "tXYZ r1",
       "gauge00=A!B, 1, 2, 90, tXYZ r1 // placard"},
      {"a number-like string moves past a height field", "gauge00=A!B, 1, 2, 90, tABC", "2",
       "gauge00=A!B, 1, 2, 90, , 2"},
      {"given to a line without size", "gauge00=A!B, 1, 2", "s1", "gauge00=A!B, 1, 2, , , s1"},
      {"given to a tight line with a width", "gauge00=A!B,1,2,90", "1", "gauge00=A!B,1,2,90,,1"},
      {"with commas inside", "gauge00=A!B, 1, 2, 90, 90", "a, b,c", "gauge00=A!B, 1, 2, 90, 90, a, b,c"},
      {"taken away", "gauge00=A!B, 1, 2, , , s1", std::nullopt, "gauge00=A!B, 1, 2"},
      {"taken away, blank", "gauge00=A!B, 1, 2, 90, 45, s1", "  ", "gauge00=A!B, 1, 2, 90, 45"},
      {"unchanged", "gauge00=A!B,0,0,,,x  ;c", "x", "gauge00=A!B,0,0,,,x  ;c"},
  };
  for (const Case& c : cases) {
    PanelDocument d(std::string("[Window00]\n") + c.line + "\n");
    d.set_parameters(2, c.parameters);
    EXPECT_EQ(d.line(2), c.expected) << c.what;
    const bench::PanelGaugeLine g = only_gauge(d.text());
    // The two ways of asking for no parameters are folded into one, since the reader reports
    // nullopt for both.
    const bool blank = !c.parameters || c.parameters->find_first_not_of(' ') == std::string::npos;
    EXPECT_EQ(g.parameters, blank ? std::nullopt : c.parameters) << c.what;
  }
}

TEST(PanelDocument, AnAddedGaugeTakesTheWindowsNextNumberAndItsStyle) {
  struct Case {
    const char* what;
    const char* file;
    int section_line;
    const char* expected;
  };
  // The new number is the highest in the same section plus one, and gaps are not filled: gauge00
  // and gauge03 give gauge04, and gauge09 in the next window does not count. Spelling, digits and
  // spacing follow the section's own gauge lines, so "Gauge0 = A!B,1,2" leads to "Gauge1 =
  // Q!Clock,10,20,120". When the file has no final line end, the old last line gets one and the
  // new last line does not.
  const Case cases[] = {
      {"after the last gauge line, next to the highest number",
       "[Window00]\r\ngauge00=A!B, 1, 2\r\ngauge03=A!B, 1, 2 // x\r\nvisible=1\r\n[Window01]\r\ngauge09=A!B, 0, 0\r\n", 1,
       "[Window00]\r\ngauge00=A!B, 1, 2\r\ngauge03=A!B, 1, 2 // x\r\ngauge04=Q!Clock, 10, 20, 120\r\nvisible=1\r\n"
       "[Window01]\r\ngauge09=A!B, 0, 0\r\n"},
      {"the section's spelling and spacing", "[Window00]\nGauge0 = A!B,1,2\n\n[Window01]\n", 1,
       "[Window00]\nGauge0 = A!B,1,2\nGauge1 = Q!Clock,10,20,120\n\n[Window01]\n"},
      {"a window without gauges, before its trailing blank lines", "[Window00]\r\nident=300\r\n\r\n[Window01]\r\n", 1,
       "[Window00]\r\nident=300\r\ngauge00=Q!Clock, 10, 20, 120\r\n\r\n[Window01]\r\n"},
      {"the last line of a file without a final line end", "[Window00]\r\ngauge00=A!B, 1, 2", 1,
       "[Window00]\r\ngauge00=A!B, 1, 2\r\ngauge01=Q!Clock, 10, 20, 120"},
      {"the window below", "[Window00]\ngauge00=A!B,1,2\n[Window01]\ngauge00=A!B, 1, 2\n", 3,
       "[Window00]\ngauge00=A!B,1,2\n[Window01]\ngauge00=A!B, 1, 2\ngauge01=Q!Clock, 10, 20, 120\n"},
  };
  for (const Case& c : cases) {
    PanelDocument d(c.file);
    // add_gauge returns the number of the line it wrote, which a caller needs for further edits of
    // that gauge.
    const int n = d.add_gauge(c.section_line, "Q!Clock", {10, 20, 120, {}}, std::nullopt);
    EXPECT_EQ(d.text(), c.expected) << c.what;
    EXPECT_NE(d.line(n).find("Q!Clock"), std::string::npos) << c.what;
  }
  // With no gauge line to copy a style from, numbering starts at gauge00, with two digits and a
  // blank after each comma. The height fills the fifth field here, so the parameters follow it
  // directly.
  PanelDocument d("[Window00]\r\n");
  const int n = d.add_gauge(1, "Q918_Instr!Registration", {5, 6, 160, 27}, "tHB-KFQ r255");
  EXPECT_EQ(d.line(n), "gauge00=Q918_Instr!Registration, 5, 6, 160, 27, tHB-KFQ r255");
  const bench::PanelGaugeLine g = only_gauge(d.text());
  EXPECT_EQ(g.module_and_gauge, "Q918_Instr!Registration");
  EXPECT_EQ(g.parameters, "tHB-KFQ r255");
}

// The gauges that remain are not renumbered: gauge01 keeps its number after gauge00 is gone. The
// comment on the removed line goes with it.
TEST(PanelDocument, ARemovedGaugeTakesItsLineAlone) {
  PanelDocument d("[Window00]\r\ngauge00=A!B, 1, 2 // one\r\ngauge01=A!C, 1, 2\r\n");
  d.remove_gauge(2);
  EXPECT_EQ(d.text(), "[Window00]\r\ngauge01=A!C, 1, 2\r\n");
  PanelDocument last("[Window00]\ngauge00=A!B, 1, 2\ngauge01=A!C, 1, 2");
  last.remove_gauge(3);
  EXPECT_EQ(last.text(), "[Window00]\ngauge00=A!B, 1, 2") << "the file still ends without a line end";
}

TEST(PanelDocument, WhatAnEditCannotDoIsRefusedAndTheFileStaysAsItWas) {
  const std::string file = "[Window00]\r\nident=MAIN_PANEL // main\r\ngauge00=A!B, 1, 2\r\n";
  const struct {
    const char* what;
    // A plain function pointer, which a lambda converts to only if it captures nothing. Each edit
    // therefore works on the document passed in.
    void (*edit)(PanelDocument&);
  } cases[] = {
      {"a line that is no gauge line", [](PanelDocument& d) { d.place_gauge(2, {0, 0, {}, {}}); }},
      {"a section header", [](PanelDocument& d) { d.remove_gauge(1); }},
      {"no such line", [](PanelDocument& d) { d.set_parameters(9, "x"); }},
      {"a negative width", [](PanelDocument& d) { d.place_gauge(3, {0, 0, -1, {}}); }},
      {"a comment mark in the parameters", [](PanelDocument& d) { d.set_parameters(3, "a;b"); }},
      {"a line break in the parameters", [](PanelDocument& d) { d.set_parameters(3, "a\r\nb"); }},
      {"a gauge without a module", [](PanelDocument& d) { d.add_gauge(1, "Clock", {0, 0, {}, {}}, std::nullopt); }},
      {"a name with a comma", [](PanelDocument& d) { d.add_gauge(1, "A!B, 5", {0, 0, {}, {}}, std::nullopt); }},
      {"added to no section", [](PanelDocument& d) { d.add_gauge(2, "A!B", {0, 0, {}, {}}, std::nullopt); }},
      {"added with a bad size", [](PanelDocument& d) { d.add_gauge(1, "A!B", {0, 0, -5, {}}, std::nullopt); }},
  };
  for (const auto& c : cases) {
    PanelDocument d(file);
    EXPECT_THROW(c.edit(d), bench::RunError) << c.what;
    // An edit has to check everything before it changes the text, so that a thrown RunError leaves
    // no half-made change behind.
    EXPECT_EQ(d.text(), file) << c.what;
  }
}

// ---------------------------------------------------------------------------
// Windows.

TEST(PanelDocument, AWindowKeyIsSetInPlaceOrBeforeTheGaugeLines) {
  struct Case {
    const char* what;
    const char* file;
    const char* key;
    std::optional<std::string> value;
    const char* expected;
  };
  // Keys match whatever their case: "visible" changes the line "Visible=1" and keeps its spelling,
  // and "VISIBLE" takes out "visible=0". Of two equal keys only the first changes, because that is
  // the one the reader uses. A nullopt value removes the key, and removing one that is absent is
  // no error.
  const Case cases[] = {
      {"in place, its comment kept", "[Window00]\r\nsize_mm = 640, 480 // big\r\ngauge00=A!B, 1, 2\r\n", "size_mm",
       "800,600", "[Window00]\r\nsize_mm = 800,600 // big\r\ngauge00=A!B, 1, 2\r\n"},
      {"the first of two counts, as the reader reads them", "[Window00]\nVisible=1\nvisible=1\n", "visible", "0",
       "[Window00]\nVisible=0\nvisible=1\n"},
      {"a new key before the gauges", "[Window00]\r\nident=300\r\ngauge00=A!B, 1, 2\r\n", "position", "7",
       "[Window00]\r\nident=300\r\nposition=7\r\ngauge00=A!B, 1, 2\r\n"},
      {"a new key in a window without gauges", "[Window00]\nident=300\n\n[Window01]\n", "visible", "0",
       "[Window00]\nident=300\nvisible=0\n\n[Window01]\n"},
      {"a key taken out", "[Window00]\r\nvisible=0\r\nident=3\r\n", "VISIBLE", std::nullopt,
       "[Window00]\r\nident=3\r\n"},
      {"taking out a key that is not there", "[Window00]\nident=3\n", "position", std::nullopt,
       "[Window00]\nident=3\n"},
  };
  for (const Case& c : cases) {
    PanelDocument d(c.file);
    d.set_section_key(1, c.key, c.value);
    EXPECT_EQ(d.text(), c.expected) << c.what;
  }
  PanelDocument d("[Window00]\nident=3\n");
  // A gauge key is refused here, as gauge lines have edits of their own. The other three could not
  // be read back as one key: "a=b" would split at its first "=".
  for (const char* key : {"gauge00", "a=b", "", "two words"})
    EXPECT_THROW(d.set_section_key(1, key, "1"), bench::RunError) << key;
  EXPECT_THROW(d.set_section_key(1, "ident", "3 // x"), bench::RunError);
  EXPECT_THROW(d.set_section_key(2, "ident", "3"), bench::RunError) << "no section header";
  EXPECT_EQ(d.text(), "[Window00]\nident=3\n");
}

TEST(PanelDocument, ATitleIsWrittenInTheFilesOwnEncoding) {
  const std::string utf8_file = "[Window Titles]\r\nWindow00=Main // m\r\n[Window00]\r\nident=1\r\n";
  PanelDocument utf8(utf8_file);
  utf8.set_window_title(3, "Tableau \u00e9t\u00e9");
  EXPECT_EQ(utf8.line(2), "Window00=Tableau \u00e9t\u00e9 // m");

  // The lone byte E9 before the line end is not valid UTF-8, which marks the file as Latin-1. New
  // titles are then converted to single bytes, and the reader converts them back to UTF-8.
  PanelDocument latin1("[Window Titles]\nWindow00=Caf\xe9\n[Window00]\nident=1\n");
  latin1.set_window_title(3, "\u00c9t\u00e9 \u20ac");
  EXPECT_EQ(latin1.line(2), "Window00=\xc9t\xe9 \x80") << "Windows Latin-1 bytes, the euro sign at 0x80";
  EXPECT_EQ(bench::parse_panel(latin1.text(), "t.cfg").windows.at(0).title, "\u00c9t\u00e9 \u20ac");
  EXPECT_THROW(latin1.set_window_title(3, "\u65e5\u672c"), bench::RunError) << "not in the code page";
  EXPECT_THROW(latin1.set_window_title(3, "\xff bad"), bench::RunError) << "not UTF-8";
  PanelDocument unlisted("[Window00]\nident=1\n");
  EXPECT_THROW(unlisted.set_window_title(1, "Main"), bench::RunError) << "a file without a list";
}

TEST(PanelDocument, AnAddedWindowIsOneTheSimulatorMakes) {
  PanelDocument d("[Window Titles]\r\nWindow00=Main\r\nWindow01=Radios\r\n\r\n[Window00]\r\nident=MAIN_PANEL\r\n"
                  "[Window01]\r\nident=RADIO_STACK_PANEL");
  const int header = d.add_window("GPS", {{"ident", "301"}, {"size_mm", "200,100"}, {"visible", "1"}});
  EXPECT_EQ(d.text(),
            "[Window Titles]\r\nWindow00=Main\r\nWindow01=Radios\r\nWindow02=GPS\r\n\r\n[Window00]\r\n"
            "ident=MAIN_PANEL\r\n[Window01]\r\nident=RADIO_STACK_PANEL\r\n\r\n[Window02]\r\nident=301\r\n"
            "size_mm=200,100\r\nvisible=1\r\n");
  EXPECT_EQ(d.line(header), "[Window02]");
  const bench::PanelConfig config = bench::parse_panel(d.text(), "t.cfg");
  ASSERT_EQ(config.windows.size(), 3u);
  EXPECT_EQ(config.windows[2].title, "GPS");
  EXPECT_EQ(config.windows[2].ident, 301);
  EXPECT_EQ(config.windows[2].width_mm, 200);
  EXPECT_TRUE(config.warnings.empty());

  // Without a title list the title is dropped, and the number follows the highest section: 04
  // gives 05, though 01 to 03 are free.
  PanelDocument unlisted("[Window00]\nident=1\n\n[Window04]\nident=2\n");
  unlisted.add_window("ignored without a list", {{"ident", "3"}});
  EXPECT_EQ(unlisted.text(), "[Window00]\nident=1\n\n[Window04]\nident=2\n\n[Window05]\nident=3\n");

  // The list's next number is 01, but a section with that number already exists. Adding the title
  // would attach it to that section, so the edit is refused.
  const std::string taken = "[Window Titles]\nWindow00=Main\n[Window00]\n[Window01]\nident=5\n";
  PanelDocument d2(taken);
  EXPECT_THROW(d2.add_window("New", {}), bench::RunError) << "[Window01] is there without a title";
  EXPECT_THROW(d2.add_window("New", {{"bad key", "1"}}), bench::RunError);
  EXPECT_EQ(d2.text(), taken);
}

TEST(PanelDocument, ARemovedWindowClosesTheListUp) {
  PanelDocument d("[Window Titles]\r\nWindow00=Main\r\nWindow01=Radios\r\nWindow02=Switches\r\n\r\n"
                  "[Window00]\r\nident=MAIN_PANEL\r\n\r\n[Window01]\r\nident=RADIO_STACK_PANEL\r\ngauge00=A!B, 1, 2\r\n\r\n"
                  "[Window 02]\r\nident=12\r\ngauge00=A!C, 1, 2\r\n");
  d.remove_window(9);
  EXPECT_EQ(d.text(), "[Window Titles]\r\nWindow00=Main\r\nWindow01=Switches\r\n\r\n"
                      "[Window00]\r\nident=MAIN_PANEL\r\n\r\n[Window 01]\r\nident=12\r\ngauge00=A!C, 1, 2\r\n");
  // Titles and sections are matched by number, so reading the text again shows that both were
  // renumbered together: "Switches" must still belong to ident 12 and its gauge A!C.
  const bench::PanelConfig config = bench::parse_panel(d.text(), "t.cfg");
  ASSERT_EQ(config.windows.size(), 2u);
  EXPECT_EQ(config.windows[1].title, "Switches");
  EXPECT_EQ(config.windows[1].ident, 12);
  EXPECT_EQ(config.windows[1].gauges.at(0).module_and_gauge, "A!C");
  EXPECT_TRUE(config.warnings.empty());
  EXPECT_THROW(d.remove_window(2), bench::RunError) << "no window section";
}

}  // namespace
}  // namespace bench_test
