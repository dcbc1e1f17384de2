// The served panel edited over the loopback, as the live page edits it: a
// moved gauge placed again at once with its module's state kept, edits the
// panel cannot take refused with the session unchanged, two clients seeing
// one panel with one revision, windows added, configured and removed while
// the bench runs, and saving only beside the panel file, atomically, the
// file before kept once as .bak.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "bench/base/text.h"
#include "bench/front/live_session.h"
#include "bench/front/server.h"
#include "live_server.h"
#include "scratch_folder.h"
#include "session_layout.h"
#include "tests/gauges_dir.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;
using bench_test::ScratchFolder;

// Lines of the example panel: the main panel's section and some of its
// gauges, the radio stack's, and the lower panel's radio altimeter switch,
// whose power toggle is the instrument module's own state.
constexpr int kMainSection = 15, kClockLine = 38, kRegistrationLine = 40, kTachometerLine = 46, kOilLine = 52;
constexpr int kNavComm1Line = 60;
constexpr int kSwitchPanelSection = 66;
constexpr int kRadioAltSwitchLine = 88;
constexpr int kLowerPanel = 300;
constexpr std::size_t kExamplePlacements = 51;

std::string file_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The text with line `n` (from 1) replaced, or a line inserted after it.
std::string with_line(const std::string& text, int n, const std::string& line, bool insert_after = false) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find('\n', from);
    lines.push_back(text.substr(from, end - from));
    if (end == std::string::npos) break;
    from = end + 1;
  }
  if (insert_after) lines.insert(lines.begin() + n, line);
  else lines.at(static_cast<std::size_t>(n - 1)) = line;
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

class PanelEditingTest : public ::testing::Test, protected bench_test::ServedSession {
 protected:
  void SetUp() override { start(GAUGE_EXAMPLES_DIR "/panel.cfg"); }
  // Serves a copy of the panel file `source` with the files beside it.
  void start(const fs::path& source) {
    for (const auto& entry : fs::directory_iterator(source.parent_path())) {
      std::string extension = entry.path().extension().string();
      for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (entry.is_regular_file() && (entry.path() == source || extension == ".bmp"))
        fs::copy_file(entry.path(), folder.path / entry.path().filename());
    }
    panel = folder.path / source.filename();
    original = file_text(panel);
    bench::LiveSession::Options o;
    o.gauges_dir = test_gauges_dir();
    o.panel = panel.string();
    o.paused = true;
    serve(o, {folder.path, GAUGE_TEST_SCENARIOS_DIR, GAUGE_EXAMPLES_DIR});
  }
  void TearDown() override { stop_serving(); }

  struct Answer {
    int status;
    Json json;
  };
  // A request from one of the pages (a client of its own each).
  Answer request(const std::string& method, const std::string& path, const httplib::Params& params = {}) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(60, 0);
    const std::string query = params.empty() ? "" : "?" + httplib::detail::params_to_query_str(params);
    const auto r = method == "GET" ? client.Get((path + query).c_str())
                                   : client.Post((path + query).c_str(), "", "application/x-www-form-urlencoded");
    if (!r) return {0, Json{{"error", "no answer"}}};
    return {r->status, Json::parse(r->body, nullptr, false)};
  }
  Json panel_now() { return request("GET", "/api/panel").json; }
  std::uint64_t revision() { return panel_now()["revision"].get<std::uint64_t>(); }
  // An edit at the revision the panel is at now.
  Answer edit(const std::string& action, httplib::Params params) {
    params.emplace("revision", std::to_string(revision()));
    return request("POST", "/api/panel/" + action, params);
  }
  static Json gauge_on(const Json& panel, int line) {
    for (const Json& w : panel["windows"])
      for (const Json& g : w["gauges"])
        if (g["line"] == line) return g;
    return nullptr;
  }
  // The line of the first gauge line placing `gauge` (lines move as
  // windows and their titles come and go).
  static int line_of(const Json& panel, const std::string& gauge) {
    for (const Json& w : panel["windows"])
      for (const Json& g : w["gauges"])
        if (g["gauge"] == gauge) return g["line"];
    return 0;
  }
  static Json window_of(const Json& panel, int section_line) {
    for (const Json& w : panel["windows"])
      if (w["section_line"] == section_line) return w;
    return nullptr;
  }
  // What each element of a placement draws: icons' pictures, needles'
  // angles.
  std::vector<double> drawn(int placement) {
    return session->inspect([&](bench::LiveSession::View v) {
      std::vector<double> out;
      for (const bench::ElementState& s : v.host.placement(placement).elements) {
        out.push_back(s.picture);
        out.push_back(s.needle_angle);
      }
      return out;
    });
  }
  std::size_t live_placements() {
    return session->inspect([](bench::LiveSession::View v) {
      std::size_t n = 0;
      for (std::size_t i = 0; i < v.host.placement_count(); ++i) n += !v.host.placement(static_cast<int>(i)).removed;
      return n;
    });
  }

  ScratchFolder folder{"gaugebench_editing_"};
  fs::path panel;
  std::string original;
};

TEST_F(PanelEditingTest, AMovedGaugeIsPlacedAgainAtOnceAndKeepsItsModulesState) {
  const Json before = panel_now();
  ASSERT_EQ(before["revision"], 1);
  ASSERT_EQ(before["editable"], true);
  const Json sw = gauge_on(before, kRadioAltSwitchLine);
  ASSERT_EQ(sw["gauge"], "Q918_Instr!Radio_Alt_Switch");
  ASSERT_EQ(sw["box"], Json::parse("[840, 60, 45, 54]"));
  const int old_placement = sw["placement"];

  // The pilot switches the radio altimeter off (the module's own toggle,
  // no simulation variable) and closes the radio stack.
  session->step(1);
  const std::vector<double> powered = drawn(old_placement);
  ASSERT_EQ(request("POST", "/api/click", {{"window", "300"}, {"x", "862"}, {"y", "87"}}).status, 200);
  ASSERT_EQ(request("POST", "/api/window", {{"window", "50"}, {"action", "close"}}).status, 200);
  session->step(1);
  const std::vector<double> off = drawn(old_placement);
  ASSERT_NE(off, powered) << "the click did not turn the switch";
  const double time_before = session->status().time;

  const Answer moved = edit("place", {{"line", std::to_string(kRadioAltSwitchLine)}, {"x", "830"}, {"y", "60"}, {"width", "45"}});
  ASSERT_EQ(moved.status, 200) << moved.json.dump();
  EXPECT_EQ(moved.json["revision"], 2);
  const Json now = gauge_on(moved.json, kRadioAltSwitchLine);
  EXPECT_EQ(now["text"], "gauge07=Q918_Instr!Radio_Alt_Switch, 830, 60, 45");
  EXPECT_EQ(now["box"], Json::parse("[830, 60, 45, 54]"));
  const int placement = now["placement"];
  ASSERT_NE(placement, old_placement);

  // Placed again at once, as the simulator loads a panel again: the whole
  // panel anew, nothing left of the old placements, the clock running on,
  // the switch still off, the radio stack still closed.
  session->inspect([&](bench::LiveSession::View v) {
    EXPECT_TRUE(v.host.placement(old_placement).removed);
    // What the old placements held is let go: a long session of edits
    // keeps no more than its panel.
    for (std::size_t i = 0; i < kExamplePlacements; ++i) {
      const bench::Placement& gone = v.host.placement(static_cast<int>(i));
      EXPECT_TRUE(gone.removed) << i;
      EXPECT_EQ(gone.elements.capacity(), 0u) << i;
      EXPECT_FALSE(gone.copy) << i;
    }
    EXPECT_EQ(v.host.placement(placement).x, 830);
    EXPECT_EQ(v.host.placement(placement).window, kLowerPanel);
    EXPECT_FALSE(v.host.window_visible(50));
    EXPECT_TRUE(v.host.window_visible(0));
    return 0;
  });
  EXPECT_EQ(live_placements(), kExamplePlacements);
  session->step(1);
  EXPECT_GT(session->status().time, time_before);
  EXPECT_EQ(drawn(placement), off) << "the radio altimeter's power came back with the new placement";
  // The new place takes the clicks: the switch turns on again.
  ASSERT_EQ(request("POST", "/api/click", {{"window", "300"}, {"x", "852"}, {"y", "87"}}).json["placement"], placement);
  session->step(1);
  EXPECT_EQ(drawn(placement), powered);

  // Every page sees the one panel: a client that never edited reads the
  // new revision, in the panel and in the state it polls.
  EXPECT_EQ(panel_now()["revision"], 2);
  EXPECT_EQ(request("GET", "/api/state").json["panel_revision"], 2);
  // Nothing was written.
  EXPECT_EQ(file_text(panel), original);
}

TEST_F(PanelEditingTest, EditsThePanelCannotTakeAreRefusedAndChangeNothing) {
  ASSERT_EQ(edit("place", {{"line", std::to_string(kClockLine)}, {"x", "860"}, {"y", "95"}, {"width", "120"}}).status, 200);
  const std::string text = session->inspect([](bench::LiveSession::View v) { return v.editor->document().text(); });
  const std::size_t placements = session->inspect([](bench::LiveSession::View v) { return v.host.placement_count(); });
  const std::string line = std::to_string(kClockLine);
  struct Case {
    std::string action;
    httplib::Params params;
    int status;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"place", {{"revision", "1"}, {"line", line}, {"x", "0"}, {"y", "0"}}, 409, "has changed since revision 1"},
      {"add", {{"window", "15"}, {"gauge", "Q918_Instr!No Such Gauge"}, {"x", "0"}, {"y", "0"}}, 422, "there is no gauge"},
      {"add", {{"window", "15"}, {"gauge", "Nowhere!Clock"}, {"x", "0"}, {"y", "0"}}, 422, "there is no gauge"},
      {"place", {{"line", line}, {"x", "0"}, {"y", "0"}, {"width", "-5"}}, 422, "size is from 0 to 100000"},
      {"place", {{"line", line}, {"x", "0"}, {"y", "0"}, {"height", "999999999"}}, 422, "size is from 0 to 100000"},
      {"place", {{"line", line}, {"x", "-2000000"}, {"y", "0"}}, 422, "placed from"},
      {"place", {{"line", "16"}, {"x", "0"}, {"y", "0"}}, 422, "no gauge of the panel is on line 16"},
      {"parameters", {{"line", line}, {"value", "a ; b"}}, 422, "no line break"},
      {"key", {{"window", std::to_string(kSwitchPanelSection)}, {"key", "ident"}, {"value", "RADIO_STACK_PANEL"}}, 422,
       "ident 50 is [Window01]'s"},
      {"key", {{"window", "16"}, {"key", "ident"}, {"value", "7"}}, 422, "no panel window has its section on line 16"},
      {"add-window", {{"title", "Second main"}, {"ident", "MAIN_PANEL"}}, 422, "refused"},
      {"remove-window", {{"window", "999"}}, 422, "no panel window"},
      {"redo", {}, 422, "nothing to redo"},
      {"place", {{"line", "x"}, {"x", "0"}, {"y", "0"}}, 400, "bad line"},
      {"place", {{"line", line}, {"y", "0"}}, 400, "missing parameter \"x\""},
      {"save", {{"name", "../outside.cfg"}}, 422, "saved beside the one the session loaded"},
      {"save", {{"name", "/tmp/outside.cfg"}}, 422, "saved beside the one the session loaded"},
      {"save", {{"name", "sub/inside.cfg"}}, 422, "saved beside the one the session loaded"},
      {"save", {{"name", ".."}}, 422, "saved beside the one the session loaded"},
  };
  for (const Case& c : cases) {
    httplib::Params params = c.params;
    if (!params.count("revision")) params.emplace("revision", "2");
    const Answer a = request("POST", "/api/panel/" + c.action, params);
    EXPECT_EQ(a.status, c.status) << c.action << " " << httplib::detail::params_to_query_str(c.params) << ": " << a.json.dump();
    const std::string error = a.json.value("error", "");
    EXPECT_NE(error.find(c.says), std::string::npos) << c.action << ": " << error;
    EXPECT_EQ(revision(), 2u) << c.action;
  }
  EXPECT_EQ(session->inspect([](bench::LiveSession::View v) { return v.editor->document().text(); }), text);
  EXPECT_EQ(session->inspect([](bench::LiveSession::View v) { return v.host.placement_count(); }), placements)
      << "a refused edit placed the panel again";
  EXPECT_EQ(live_placements(), kExamplePlacements);
  EXPECT_FALSE(fs::exists(folder.path.parent_path() / "outside.cfg"));
  EXPECT_FALSE(fs::exists("/tmp/outside.cfg"));
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder.path)) files.push_back(entry.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"panel.cfg"});
  EXPECT_EQ(file_text(panel), original);
}

TEST_F(PanelEditingTest, SavingWritesOnlyTheLinesEditedAndKeepsTheFileBeforeOnce) {
  // Saved untouched: the same bytes.
  ASSERT_EQ(edit("save", {}).status, 200);
  EXPECT_EQ(file_text(panel), original);
  EXPECT_EQ(file_text(folder.path / "panel.cfg.bak"), original);

  ASSERT_EQ(edit("place", {{"line", std::to_string(kOilLine)}, {"x", "549"}, {"y", "690"}, {"width", "160"}}).status, 200);
  ASSERT_EQ(edit("place", {{"line", std::to_string(kTachometerLine)}, {"x", "510"}, {"y", "510"}, {"width", "200"}}).status, 200);
  ASSERT_EQ(edit("parameters", {{"line", std::to_string(kRegistrationLine)}, {"value", "tN123AB"}}).status, 200);
  const Answer added = edit("add", {{"window", std::to_string(kMainSection)}, {"gauge", "Q918_Instr!Clock"}, {"x", "700"},
                                   {"y", "700"}, {"parameters", ""}});
  ASSERT_EQ(added.status, 200) << added.json.dump();
  const Json clock = gauge_on(added.json, kOilLine + 1);
  EXPECT_EQ(clock["text"], "gauge33=Q918_Instr!Clock, 700, 700");
  EXPECT_EQ(clock["width"], nullptr);
  EXPECT_EQ(clock["box"][2], 100) << "a gauge added without a width is placed at its default size";
  ASSERT_EQ(edit("undo", {}).status, 200);
  ASSERT_EQ(edit("undo", {}).status, 200);
  const Answer redone = edit("redo", {});
  ASSERT_EQ(redone.status, 200);
  EXPECT_EQ(redone.json["can_redo"], true);
  EXPECT_EQ(live_placements(), kExamplePlacements);

  // A page that has not seen the latest revision saves nothing.
  const std::uint64_t at = revision();
  const Answer stale = request("POST", "/api/panel/save", {{"revision", std::to_string(at - 1)}});
  EXPECT_EQ(stale.status, 409);
  EXPECT_NE(stale.json.value("error", "").find("look at the panel as it is now"), std::string::npos) << stale.json.dump();
  EXPECT_EQ(file_text(panel), original);

  const Answer saved = edit("save", {});
  ASSERT_EQ(saved.status, 200) << saved.json.dump();
  EXPECT_EQ(saved.json["saved"], panel.string());
  std::string expected = with_line(original, kOilLine, "gauge32=Q918_Instr!Oil_Indicator, 549, 690, 160");
  expected = with_line(expected, kTachometerLine, "gauge26=Q918_Instr!Tachometer, 510, 510, 200");
  expected = with_line(expected, kRegistrationLine, "gauge20=Q918_Instr!Registration, 850, 290, 160, 27, tN123AB");
  EXPECT_EQ(file_text(panel), expected);
  // The file before is the one the session found, kept once.
  EXPECT_EQ(file_text(folder.path / "panel.cfg.bak"), original);

  // Saved as another file beside it; nothing else is left in the folder.
  ASSERT_EQ(edit("save", {{"name", "copy.cfg"}}).status, 200);
  EXPECT_EQ(file_text(folder.path / "copy.cfg"), expected);
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder.path)) files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"copy.cfg", "panel.cfg", "panel.cfg.bak"}));

  // The saved file lays the panel out as the session runs it.
  bench_test::expect_session_runs(file_text(panel), panel.string(), *session);
}

TEST_F(PanelEditingTest, WindowsAreAddedConfiguredAndRemovedWhileTheBenchRuns) {
  const auto windows = [&] { return request("GET", "/api/windows").json; };
  const auto find = [](const Json& list, int ident) {
    for (const Json& w : list)
      if (w["ident"] == ident) return w;
    return Json(nullptr);
  };
  const Answer added = edit("add-window", {{"title", "Engine Panel"}, {"ident", "400"}, {"size_mm", "300,120"}, {"visible", "1"}});
  ASSERT_EQ(added.status, 200) << added.json.dump();
  const Json window = added.json["windows"].back();
  EXPECT_EQ(window["section"], "Window04");
  EXPECT_EQ(window["title"], "Engine Panel");
  EXPECT_EQ(window["keys"], Json::parse(R"({"ident": "400", "size_mm": "300,120", "visible": "1"})"));
  const int section = window["section_line"];
  Json listed = find(windows(), 400);
  ASSERT_FALSE(listed.is_null());
  EXPECT_EQ(listed["width"], 300);
  EXPECT_EQ(listed["open"], true);

  // A gauge on it runs and can be clicked there.
  const Answer gauge = edit("add", {{"window", std::to_string(section)}, {"gauge", "Q918_Instr!Tachometer"}, {"x", "10"}, {"y", "10"}});
  ASSERT_EQ(gauge.status, 200) << gauge.json.dump();
  ASSERT_EQ(request("GET", "/api/pointer", {{"window", "400"}, {"x", "60"}, {"y", "60"}}).json["gauge"], "Q918_Instr!Tachometer");

  // Renamed, resized, given another ident, closed at start.
  ASSERT_EQ(edit("title", {{"window", std::to_string(section)}, {"title", "Engine"}}).status, 200);
  ASSERT_EQ(edit("key", {{"window", std::to_string(section)}, {"key", "size_mm"}, {"value", "320,140"}}).status, 200);
  ASSERT_EQ(edit("key", {{"window", std::to_string(section)}, {"key", "ident"}, {"value", "401"}}).status, 200);
  listed = find(windows(), 401);
  ASSERT_FALSE(listed.is_null()) << windows().dump();
  EXPECT_EQ(listed["title"], "Engine");
  EXPECT_EQ(listed["width"], 320);
  EXPECT_EQ(listed["height"], 140);
  EXPECT_TRUE(find(windows(), 400).is_null());
  ASSERT_EQ(edit("key", {{"window", std::to_string(section)}, {"key", "visible"}, {"value", "0"}}).status, 200);
  EXPECT_EQ(find(windows(), 401)["open"], false);
  // The pilot opens it again; another edit keeps it open.  (The new
  // window's title line moved the lines after it down.)
  const int clock = line_of(panel_now(), "Q918_Instr!Clock");
  ASSERT_EQ(clock, kClockLine + 1);
  ASSERT_EQ(request("POST", "/api/window", {{"window", "401"}, {"action", "open"}}).status, 200);
  ASSERT_EQ(edit("place", {{"line", std::to_string(clock)}, {"x", "871"}, {"y", "95"}, {"width", "120"}}).status, 200);
  EXPECT_EQ(find(windows(), 401)["open"], true);

  // A gauge taken out and put back.
  const Answer taken = edit("remove", {{"line", std::to_string(clock)}});
  ASSERT_EQ(taken.status, 200) << taken.json.dump();
  EXPECT_EQ(line_of(taken.json, "Q918_Instr!Clock"), 0);
  EXPECT_EQ(live_placements(), kExamplePlacements);  // 50 here, and the new window's
  ASSERT_EQ(edit("undo", {}).status, 200);
  EXPECT_EQ(gauge_on(panel_now(), clock)["text"], "gauge18=Q918_Instr!Clock, 871, 95, 120");
  EXPECT_EQ(live_placements(), kExamplePlacements + 1);

  // Removed, with its gauge.
  const Answer removed = edit("remove-window", {{"window", std::to_string(section)}});
  ASSERT_EQ(removed.status, 200) << removed.json.dump();
  EXPECT_TRUE(find(windows(), 401).is_null());
  EXPECT_EQ(windows().size(), 4u);
  EXPECT_EQ(live_placements(), kExamplePlacements);
  // Undone, it comes back as it was.
  ASSERT_EQ(edit("undo", {}).status, 200);
  EXPECT_FALSE(find(windows(), 401).is_null());
}

TEST_F(PanelEditingTest, AScenarioStartsFromTheEditedPanelAndOneWithItsOwnPanelIsNotEdited) {
  ASSERT_EQ(edit("place", {{"line", std::to_string(kNavComm1Line)}, {"x", "0"}, {"y", "90"}, {"width", "350"}}).status, 200);
  // radios_on.scn clicks the radios by their placement numbers on a fresh
  // bench: the edited panel, not the file.
  const Answer loaded = request("POST", "/api/scenario", {{"path", "radios_on.scn"}});
  ASSERT_EQ(loaded.status, 200) << loaded.json.dump();
  const Json panel = panel_now();
  EXPECT_EQ(panel["editable"], true);
  EXPECT_EQ(gauge_on(panel, kNavComm1Line)["box"], Json::parse("[0, 90, 350, 135]"));
  EXPECT_EQ(gauge_on(panel, kNavComm1Line)["placement"], 34);

  // The example flight loads the example panel itself: nothing to edit
  // until a scenario without a panel of its own comes back.
  ASSERT_EQ(request("POST", "/api/scenario", {{"path", "flights/timer-only.scn"}}).status, 200);
  EXPECT_EQ(panel_now()["editable"], false);
  const Answer refused = request("POST", "/api/panel/place", {{"revision", std::to_string(revision())},
                                                              {"line", std::to_string(kClockLine)}, {"x", "0"}, {"y", "0"}});
  EXPECT_EQ(refused.status, 409);
  EXPECT_NE(refused.json.value("error", "").find("load a scenario without a \"panel\" line"), std::string::npos)
      << refused.json.dump();
  ASSERT_EQ(request("POST", "/api/scenario", {{"path", "radios_on.scn"}}).status, 200);
  EXPECT_EQ(panel_now()["editable"], true);
  EXPECT_EQ(gauge_on(panel_now(), kNavComm1Line)["box"], Json::parse("[0, 90, 350, 135]"));
}

// A designer's own file: CRLF, a Latin-1 title, placeholders for gauges
// the bench has not, a virtual cockpit drawn at half its size.
class OwnPanelEditingTest : public PanelEditingTest {
 protected:
  void SetUp() override { start(GAUGE_TEST_PANELS_DIR "/own_panel/panel.cfg"); }
};

TEST_F(OwnPanelEditingTest, PlaceholdersAndVirtualCockpitsAreEditedAndTheFileKeepsItsOwnForm) {
  constexpr int kMissingGauge = 26, kVcockpitDme = 59, kMainSection = 16;
  const Json before = panel_now();
  ASSERT_EQ(gauge_on(before, kMissingGauge)["box"], Json::parse("[510, 90, 110, 110]"));
  EXPECT_TRUE(gauge_on(before, kMissingGauge).contains("placeholder"));
  ASSERT_EQ(window_of(before, kVcockpitDme - 5)["scale"], Json::parse("[0.5, 0.5]"));

  const Answer moved = edit("place", {{"line", std::to_string(kMissingGauge)}, {"x", "500"}, {"y", "100"}, {"width", "110"}, {"height", "110"}});
  ASSERT_EQ(moved.status, 200) << moved.json.dump();
  EXPECT_EQ(gauge_on(moved.json, kMissingGauge)["box"], Json::parse("[500, 100, 110, 110]"));
  EXPECT_TRUE(gauge_on(moved.json, kMissingGauge).contains("placeholder"));
  // On the virtual cockpit, panel units are half a texture pixel.
  const Answer vc = edit("place", {{"line", std::to_string(kVcockpitDme)}, {"x", "256"}, {"y", "0"}, {"width", "256"}});
  ASSERT_EQ(vc.status, 200) << vc.json.dump();
  EXPECT_EQ(gauge_on(vc.json, kVcockpitDme)["box"][0], 128);
  EXPECT_EQ(gauge_on(vc.json, kVcockpitDme)["box"][2], 128);
  const Answer titled = edit("title", {{"window", std::to_string(kMainSection)}, {"title", "Tableau modifi\u00E9"}});
  ASSERT_EQ(titled.status, 200) << titled.json.dump();
  EXPECT_EQ(window_of(titled.json, kMainSection)["title"], "Tableau modifi\u00E9");
  // A gauge that is not there, and the warnings of the file, stay as they were.
  EXPECT_EQ(titled.json["warnings"].size(), before["warnings"].size());

  ASSERT_EQ(edit("save", {}).status, 200);
  std::string expected = original;
  const auto replace = [&](const std::string& from, const std::string& to) {
    const std::size_t at = expected.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    expected.replace(at, from.size(), to);
  };
  replace("Window00=Tableau de bord \xE9quip\xE9\r\n", "Window00=Tableau modifi\xE9\r\n");
  replace("gauge03=Q918_Instr!No Such Gauge, 510, 90, 110, 110     ;", "gauge03=Q918_Instr!No Such Gauge, 500, 100, 110, 110     ;");
  replace("gauge00=TARVEK_Avionics!DME, 0, 0, 512", "gauge00=TARVEK_Avionics!DME, 256, 0, 256");
  EXPECT_EQ(file_text(panel), expected);
}

TEST_F(PanelEditingTest, ThePaletteListsThePublishedGaugesWithTheirFaces) {
  const Answer palette = request("GET", "/api/palette");
  ASSERT_EQ(palette.status, 200);
  const Json& gauges = palette.json["gauges"];
  EXPECT_EQ(gauges.size(), 77u);
  Json registration;
  for (const Json& g : gauges)
    if (g["gauge"] == "Q918_Instr!Registration") registration = g;
  ASSERT_FALSE(registration.is_null());
  EXPECT_EQ(registration["width_mm"], 150);
  EXPECT_EQ(registration["takes_parameters"], true);
  EXPECT_EQ(registration["options"][0]["example"], "tD_EABC");
  httplib::Client client("127.0.0.1", port);
  const auto face = client.Get("/api/palette/face?gauge=Q918_Instr%21Clock");
  ASSERT_TRUE(face);
  EXPECT_EQ(face->status, 200);
  EXPECT_EQ(face->get_header_value("Content-Type"), "image/png");
  EXPECT_EQ(face->body.substr(1, 3), "PNG");
  const auto missing = client.Get("/api/palette/face?gauge=Q918_Instr%21Nothing");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);

  // A parameters string the reference says does nothing is taken, with
  // its warning.
  const Answer given = edit("parameters", {{"line", std::to_string(kClockLine)}, {"value", "x1"}});
  ASSERT_EQ(given.status, 200) << given.json.dump();
  EXPECT_EQ(gauge_on(given.json, kClockLine)["advice"], "takes no parameters: \"x1\" does nothing");
  EXPECT_FALSE(gauge_on(given.json, kRegistrationLine).contains("advice"));
}

}  // namespace
