// The panel a live session edits: revisions, undo and redo, edits refused
// whole, stale pages refused, and saving only beside the panel, keeping
// the file there before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/front/panel_editor.h"
#include "scratch_folder.h"

namespace bench_test {
namespace {

using bench::PanelEditor;
namespace fs = std::filesystem;

// The CRLF ends, the comment lines and the blank lines count: tests compare the whole text, so an
// undo or a save that lost one of them would no longer equal kPanel.
const std::string kPanel =
    "// my panel\r\n[Window Titles]\r\nWindow00=Main\r\nWindow01=Radios\r\n\r\n[Window00]\r\nident=MAIN_PANEL\r\n"
    "size_mm=640,480\r\ngauge00=Q918_Instr!Clock, 10, 20, 120\r\ngauge01=Q918_Instr!Airspeed, 200, 20, 160 // asi\r\n"
    "\r\n[Window01]\r\nident=RADIO_STACK_PANEL\r\ngauge00=TARVEK_Avionics!XPNDR, 0, 0, 350\r\n";
constexpr int kClock = 9, kAirspeed = 10, kMain = 6, kRadios = 12;

// Binary mode keeps the CRLFs as they are on disk. A file that cannot be opened gives an empty
// string, so a missing copy fails a comparison with kPanel.
std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct PanelEditorTest : ::testing::Test {
  // Must stay declared before panel, whose initializer reads folder.path; members are initialized
  // in the order of declaration.
  ScratchFolder folder{"gaugebench_editor_"};
  fs::path panel = folder.path / "panel.cfg";
  // The stream is a temporary, closed at the end of the statement, so the bytes are on disk before
  // an editor reads them.
  void SetUp() override { std::ofstream(panel, std::ios::binary) << kPanel; }
  // The predicate answers whether a gauge exists. It accepts each name but one, so these tests
  // need no gauge modules, and the name it denies drives the "there is no gauge" case.
  PanelEditor editor() {
    return PanelEditor(panel.string(), [](const std::string& g) { return g != "Q918_Instr!No_Such_Gauge"; });
  }
};

// Each call is given the revision the call before it returned, as an editing page would do. The
// gauge is added to the last window, below the other lines used here, so kClock and kAirspeed
// still name the same gauges afterwards.
TEST_F(PanelEditorTest, EachEditUndoAndRedoIsARevisionAndANewEditEndsTheRedoHistory) {
  PanelEditor e = editor();
  const std::uint64_t first = e.revision();
  const std::uint64_t moved = e.place_gauge(first, kClock, {50, 20, 120, {}});
  EXPECT_EQ(moved, first + 1);
  const std::string after_move = e.document().text();
  const std::uint64_t added = e.add_gauge(moved, kRadios, "TARVEK_Avionics!Radio ADF", {0, 100, 350, {}}, std::nullopt);
  EXPECT_EQ(e.config().windows[1].gauges.size(), 2u);
  EXPECT_EQ(e.config().windows[1].gauges[1].module_and_gauge, "TARVEK_Avionics!Radio ADF");

  std::uint64_t r = e.undo(added);
  EXPECT_EQ(e.document().text(), after_move);
  r = e.undo(r);
  EXPECT_EQ(e.document().text(), kPanel);
  EXPECT_FALSE(e.can_undo());
  // The refused undo makes no revision: the same r is still good for the redo that follows.
  EXPECT_THROW(e.undo(r), bench::RunError);
  r = e.redo(r);
  EXPECT_EQ(e.document().text(), after_move);
  EXPECT_TRUE(e.can_redo());
  r = e.set_parameters(r, kAirspeed, "k1");
  EXPECT_FALSE(e.can_redo()) << "a new edit ends what could be redone";
  EXPECT_EQ(r, first + 6);  // move, add, two undos, a redo, this edit
  EXPECT_EQ(e.config().windows[0].gauges[1].parameters, "k1");
  EXPECT_EQ(e.config().windows[0].gauges[0].x, 50);

  // A change that changes nothing is no revision.
  EXPECT_EQ(e.place_gauge(r, kClock, {50, 20, 120, {}}), r);
}

TEST_F(PanelEditorTest, AnEditOrASaveFromAPageThatHasNotSeenTheLatestRevisionIsRefused) {
  PanelEditor e = editor();
  const std::uint64_t seen = e.revision();
  // From here `seen` is one revision behind. The calls refused below would be in order with `now`,
  // so it is the old number that stops them.
  const std::uint64_t now = e.place_gauge(seen, kClock, {11, 20, 120, {}});
  const std::string text = e.document().text();
  EXPECT_THROW(e.place_gauge(seen, kClock, {12, 20, 120, {}}), bench::StaleRevision);
  EXPECT_THROW(e.undo(seen), bench::StaleRevision);
  // Written out rather than as EXPECT_THROW because the message is checked too. ADD_FAILURE is
  // reached when save returns without throwing.
  try {
    e.save(seen);
    ADD_FAILURE() << "a stale save was taken";
  } catch (const bench::StaleRevision& stale) {
    EXPECT_NE(std::string(stale.what()).find("has changed since revision"), std::string::npos) << stale.what();
  }
  EXPECT_EQ(e.revision(), now);
  EXPECT_EQ(e.document().text(), text);
  EXPECT_EQ(file_bytes(panel), kPanel) << "nothing was written";
}

TEST_F(PanelEditorTest, AnEditThatCannotBeIsRefusedAndThePanelStaysAsItWas) {
  const struct {
    const char* what;
    // A plain function pointer: the lambdas in the table can convert to it because they capture
    // nothing.
    std::uint64_t (*edit)(PanelEditor&, std::uint64_t);
    const char* says;
  } cases[] = {
      {"a gauge that does not exist",
       [](PanelEditor& e, std::uint64_t r) {
         return e.add_gauge(r, kMain, "Q918_Instr!No_Such_Gauge", {0, 0, {}, {}}, std::nullopt);
       },
       "there is no gauge"},
      {"a negative size", [](PanelEditor& e, std::uint64_t r) { return e.place_gauge(r, kClock, {0, 0, -4, {}}); },
       "size is from 0"},
      {"an absurd size", [](PanelEditor& e, std::uint64_t r) { return e.place_gauge(r, kClock, {0, 0, 100001, {}}); },
       "size is from 0"},
      {"an absurd place", [](PanelEditor& e, std::uint64_t r) { return e.place_gauge(r, kClock, {-200000, 0, {}, {}}); },
       "placed from"},
      {"no gauge on that line", [](PanelEditor& e, std::uint64_t r) { return e.remove_gauge(r, kMain); },
       "no gauge of the panel is on line 6"},
      {"no window there", [](PanelEditor& e, std::uint64_t r) { return e.set_window_key(r, kClock, "visible", "0"); },
       "no panel window"},
      {"an ident in use, by name",
       [](PanelEditor& e, std::uint64_t r) { return e.set_window_key(r, kRadios, "ident", "main_panel"); },
       "window ident 0 is [Window00]'s"},
      {"an ident in use, by number",
       [](PanelEditor& e, std::uint64_t r) { return e.set_window_key(r, kMain, "ident", "50"); },
       "window ident 50 is [Window01]'s"},
      {"a size the reader cannot read",
       [](PanelEditor& e, std::uint64_t r) { return e.set_window_key(r, kMain, "size_mm", "wide"); },
       "bad size_mm"},
      {"an unknown ident name",
       [](PanelEditor& e, std::uint64_t r) { return e.set_window_key(r, kMain, "ident", "NO_SUCH_PANEL"); },
       "unknown window ident"},
  };
  for (const auto& c : cases) {
    // A fresh editor for each case, so the checks after the refusal speak of that edit alone: the
    // revision is the one just read, the text is still kPanel and there is nothing to undo.
    PanelEditor e = editor();
    const std::uint64_t r = e.revision();
    try {
      c.edit(e, r);
      ADD_FAILURE() << c.what << ": taken";
    } catch (const bench::RunError& error) {
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << c.what << ": " << error.what();
    }
    EXPECT_EQ(e.revision(), r) << c.what;
    EXPECT_EQ(e.document().text(), kPanel) << c.what;
    EXPECT_FALSE(e.can_undo()) << c.what;
  }
}

TEST_F(PanelEditorTest, SavingWritesThePanelOrAFileBesideItAndKeepsTheFileBeforeOnce) {
  PanelEditor e = editor();
  // Untouched: byte for byte, the file before kept.
  EXPECT_EQ(e.save(e.revision()), panel.string());
  EXPECT_EQ(file_bytes(panel), kPanel);
  // Saving without an edit also makes the .bak.
  EXPECT_EQ(file_bytes(panel.string() + ".bak"), kPanel);

  std::uint64_t r = e.place_gauge(e.revision(), kClock, {10, 30, 120, {}});
  e.save(r);
  const std::string moved = file_bytes(panel);
  EXPECT_NE(moved.find("gauge00=Q918_Instr!Clock, 10, 30, 120\r\n"), std::string::npos);
  // Going from "10, 20, 120" to "10, 30, 120" swaps one digit, so equal sizes show that no line
  // end, blank or comment was lost on the way.
  EXPECT_EQ(moved.size(), kPanel.size());
  r = e.place_gauge(r, kClock, {10, 40, 120, {}});
  e.save(r);
  // Before this second save the panel on disk already held the clock at 10,30. A .bak made anew at
  // each save would now hold that text instead of kPanel.
  EXPECT_EQ(file_bytes(panel.string() + ".bak"), kPanel) << "kept once a session: the file as the session found it";

  EXPECT_EQ(e.save(r, "copy.cfg"), (folder.path / "copy.cfg").string());
  EXPECT_EQ(file_bytes(folder.path / "copy.cfg"), e.document().text());
  EXPECT_FALSE(fs::exists(folder.path / "copy.cfg.bak")) << "there was no file before";

  // The folder must exist: otherwise "sub/inner.cfg" could fail for want of a folder, whatever the
  // rule on names. It also makes the bare name "sub" that of a directory.
  fs::create_directory(folder.path / "sub");
  for (const char* name : {"../outside.cfg", "/tmp/outside.cfg", "sub/inner.cfg", "sub\\inner.cfg", "..", ".", "sub"})
    EXPECT_THROW(e.save(r, name), bench::RunError) << name;
  EXPECT_FALSE(fs::exists(folder.path.parent_path() / "outside.cfg"));
  EXPECT_FALSE(fs::exists(folder.path / "sub" / "inner.cfg"));

  // No temporary file is left behind.
  for (const auto& entry : fs::directory_iterator(folder.path))
    EXPECT_EQ(entry.path().filename().string().find(".saving"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace bench_test
