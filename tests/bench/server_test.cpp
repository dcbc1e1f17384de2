// The live panel's server over the loopback: the page, the windows and
// their pictures, clicks and drags reaching the gauges at the right gauge
// pixels, the real-time loop, scenarios, and bad requests refused with
// their reason while nothing changes.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "bench/front/live_session.h"
#include "bench/front/scenario_files.h"
#include "bench/front/server.h"
#include "framework/sim_names.h"
#include "live_server.h"
#include "tests/gauges_dir.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// The example panel: Nav Comm 1 is placement 34 at 0,82 on the radio stack
// (350 x 738, drawn at its own scale); its com MHz display (element 7) has
// the MHz-up half of its knob at gauge pixels 83..114, 23..53.  The
// throttle (Thrust_Controls, placement 21 at 340,350 on the main panel) is
// a lever column at gauge pixels 8..61, 1..80.
constexpr int kRadioStack = 50;
constexpr int kNavComm1 = 34, kComMhz = 7;

// GoogleTest builds a new fixture for each test, so each starts with its own server and bench, and
// nothing one test clicks or pins reaches the next. ServedSession brings the port, the session,
// the server and the listening thread that the tests use directly; its inheritance is protected,
// as the tests are subclasses of this fixture.
class ServerTest : public ::testing::Test, protected bench_test::ServedSession {
 protected:
  // Starting paused keeps the wall clock out of the results. Panel updates then come from
  // /api/step, so the tests can expect exact frequencies, update counts and events.
  void SetUp() override { start(true); }
  void TearDown() override { finish(); }

  // The order matters: connect reads the port, so it has to follow serve. The script radios_on.scn
  // is part of the starting state, which is why the tests find the com display at 118 and the
  // focus on the radio stack.
  void start(bool paused) {
    bench::LiveSession::Options o;
    o.gauges_dir = test_gauges_dir();
    o.panel = GAUGE_EXAMPLES_DIR "/panel.cfg";
    o.script = GAUGE_TEST_SCENARIOS_DIR "/radios_on.scn";
    o.paused = paused;
    // These are the folders a scenario request is resolved in. Requests name files relative to
    // them, as "radios_on.scn" or "flights/timer-only.scn", and are refused when they try to leave
    // them.
    serve(o, {GAUGE_EXAMPLES_DIR, GAUGE_TEST_SCENARIOS_DIR});
    connect();
  }
  // The paths are written as they go on the wire.
  void connect() {
    client = std::make_unique<httplib::Client>("127.0.0.1", port);
    // A request that steps the panel or runs a scenario is answered only when that work is done,
    // so the client waits up to a minute before it calls the request failed.
    client->set_read_timeout(60, 0);
    // The client must not encode again: the '+' that stands for a space in a show query and
    // escapes such as %0A, %5C or %ff have to arrive exactly as typed, or the refusal cases would
    // test other bytes.
    client->set_url_encode(false);
  }
  // The client goes first, so that its connection is closed before the server is stopped.
  // Subclasses with a TearDown of their own call this before they clean up.
  void finish() {
    client.reset();
    stop_serving();
  }

  // A status of 0 means that no HTTP answer came at all; the body then holds the transport error.
  // json() throws on a body that is not JSON, so tests that may meet one check with
  // ASSERT_NO_THROW first.
  struct Answer {
    int status;
    std::string type;
    std::string body;
    Json json() const { return Json::parse(body); }
  };
  Answer get(const std::string& path) {
    auto r = client->Get(path.c_str());
    // An empty result must not be dereferenced. Turned into status 0 it fails the caller's status
    // check, and the error text is printed with it.
    if (!r) return {0, "", "no answer: " + httplib::to_string(r.error())};
    return {r->status, r->get_header_value("Content-Type"), r->body};
  }
  // Parameters travel in the query string even for a POST; the body is left empty.
  Answer post(const std::string& path) {
    auto r = client->Post(path.c_str(), "", "application/x-www-form-urlencoded");
    if (!r) return {0, "", "no answer: " + httplib::to_string(r.error())};
    return {r->status, r->get_header_value("Content-Type"), r->body};
  }
  // Sends the query "text 34 7" and gives the display's text, such as "118". On a refused query it
  // records a failure and returns an empty string, so the caller's comparison fails too instead of
  // throwing on a missing key.
  std::string com_mhz() {
    const Answer a = get("/api/show?query=text+" + std::to_string(kNavComm1) + "+" + std::to_string(kComMhz));
    EXPECT_EQ(a.status, 200) << a.body;
    return a.status == 200 ? a.json()["text"].get<std::string>() : "";
  }
  // Key events since the last look.
  std::vector<std::pair<std::string, std::uint32_t>> new_events() {
    // Asks only for events after the ones already counted, then moves the count up to the server's
    // total. If the total is 12 after one call, the next asks with events_since=12. Calling it
    // once and dropping the result therefore clears the ground before an action.
    const Json s = get("/api/state?events_since=" + std::to_string(events_seen)).json();
    std::vector<std::pair<std::string, std::uint32_t>> out;
    for (const Json& e : s["events"]["list"]) out.emplace_back(e["name"].get<std::string>(), e["param"].get<std::uint32_t>());
    events_seen = s["events"]["total"].get<std::uint64_t>();
    return out;
  }

  std::unique_ptr<httplib::Client> client;
  // How many events new_events has passed over. It starts at 0, so the first call also brings the
  // events of the start script.
  std::uint64_t events_seen = 0;
};

TEST_F(ServerTest, ServesThePageAndListsTheWindows) {
  const Answer page = get("/");
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.type, "text/html; charset=utf-8");
  EXPECT_NE(page.body.find("<script src=\"/panel.js\">"), std::string::npos);
  const Answer script = get("/panel.js");
  EXPECT_EQ(script.status, 200);
  EXPECT_EQ(script.type, "text/javascript; charset=utf-8");
  EXPECT_NE(script.body.find("/api/click"), std::string::npos);
  EXPECT_EQ(get("/panel.css").status, 200);

  const Answer windows = get("/api/windows");
  ASSERT_EQ(windows.status, 200) << windows.body;
  // The order of the windows is part of the expectation, since JSON arrays compare element by
  // element. The test that closes a window relies on it as well when it finds window 12 at index
  // 2.
  const Json expected = Json::parse(R"([
    {"ident":0,"name":"MAIN_PANEL","title":"Main Panel","open":true,"focus":false,"width":1020,"height":850},
    {"ident":50,"name":"RADIO_STACK_PANEL","title":"Radio Stack","open":true,"focus":true,"width":350,"height":738},
    {"ident":12,"name":"","title":"Switch Panel","open":true,"focus":false,"width":100,"height":25},
    {"ident":300,"name":"","title":"Lower Panel","open":true,"focus":false,"width":900,"height":175}])");
  Json shown = windows.json();
  // Keys left out of the expected table are removed here so that the rest can be compared as a
  // whole. The loop takes each window by reference, as a copy would leave the keys in `shown`.
  // Erasing keys inside an element does not disturb the walk over the array.
  for (Json& w : shown) {
    EXPECT_EQ(w["vcockpit"], "");
    EXPECT_EQ(w["background"], false);
    EXPECT_EQ(w["placeholders"], Json::array());
    EXPECT_FALSE(w["placements"].empty());
    for (const char* key : {"vcockpit", "texture", "background", "placements", "placeholders"}) w.erase(key);
  }
  EXPECT_EQ(shown, expected) << "the radios' clicks gave the radio stack the focus";
  const Answer warnings = get("/api/warnings");
  ASSERT_EQ(warnings.status, 200) << warnings.body;
  EXPECT_EQ(warnings.json(), Json::parse(R"({"warnings":[]})")) << "the example panel reads cleanly";
}

TEST_F(ServerTest, APictureIsAPngOfTheWindowsSize) {
  struct Case {
    std::string window;
    std::uint32_t width, height;
  };
  // The radio stack is asked for by name and by ident, and both must give the same size.
  for (const Case& c : {Case{"RADIO_STACK_PANEL", 350, 738}, Case{"50", 350, 738}, Case{"0", 1020, 850},
                        Case{"12", 100, 25}}) {
    SCOPED_TRACE(c.window);
    const Answer a = get("/api/picture?window=" + c.window);
    ASSERT_EQ(a.status, 200) << a.body;
    EXPECT_EQ(a.type, "image/png");
    // A PNG opens with 8 signature bytes and an IHDR chunk of 25: length 4, type 4, data 13,
    // checksum 4. With more than 33 bytes present, the fixed offsets read below lie inside the
    // body.
    ASSERT_GT(a.body.size(), 33u);
    EXPECT_EQ(a.body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(a.body.substr(12, 4), "IHDR");
    // Reads a big-endian 32-bit number. Each char goes through uint8_t first because char may be
    // signed: 738 is 00 00 02 E2, and an E2 widened as a negative char would set the upper bytes
    // and give 0xFFFFFFE2.
    const auto be32 = [&](std::size_t at) {
      return std::uint32_t(std::uint8_t(a.body[at])) << 24 | std::uint32_t(std::uint8_t(a.body[at + 1])) << 16 |
             std::uint32_t(std::uint8_t(a.body[at + 2])) << 8 | std::uint32_t(std::uint8_t(a.body[at + 3]));
    };
    // The width follows the signature (8), the chunk length (4) and the chunk type (4), hence
    // offset 16; the height is the next four bytes.
    EXPECT_EQ(be32(16), c.width);
    EXPECT_EQ(be32(20), c.height);
    // The closing chunk carries no data, so the file's last 8 bytes are its type and its checksum,
    // and the type starts 8 from the end.
    EXPECT_EQ(a.body.substr(a.body.size() - 8, 4), "IEND");
  }
}

TEST_F(ServerTest, AClickOnTheComKnobRaisesTheComFrequency) {
  // The starting value is asserted first, because the steps below are counted from it: 118 up to
  // 119, then twice down.
  ASSERT_EQ(com_mhz(), "118");
  // The pointer there: Nav Comm 1's MHz-up half, gauge pixel 90,30.
  const Answer pointer = get("/api/pointer?window=50&x=90&y=112");
  ASSERT_EQ(pointer.status, 200) << pointer.body;
  EXPECT_EQ(pointer.json()["placement"], kNavComm1);
  EXPECT_EQ(pointer.json()["gauge"], "TARVEK_Avionics!Nav Comm 1");
  // The answer is in gauge pixels: the window point less the placement's origin, here 90 - 0 = 90
  // and 112 - 82 = 30, with no scaling as the gauge is drawn at its own size.
  EXPECT_EQ(pointer.json()["gauge_x"], 90);
  EXPECT_EQ(pointer.json()["gauge_y"], 30);
  EXPECT_EQ(pointer.json()["cursor"], gauge::kCursorIncrease);

  const Answer click = post("/api/click?window=RADIO_STACK_PANEL&x=90&y=112");
  ASSERT_EQ(click.status, 200) << click.body;
  EXPECT_EQ(click.json()["placement"], kNavComm1);
  // The bench is paused, so an update has to be asked for before the display is read again.
  ASSERT_EQ(post("/api/step").status, 200);
  EXPECT_EQ(com_mhz(), "119");
  // The MHz-down half, to the left of it.
  ASSERT_EQ(post("/api/click?window=50&x=60&y=112").status, 200);
  // Two clicks down from 119: the first gives 118, the second passes the bottom of the band. Both
  // are made before the single step, so this also shows that clicks between two updates are not
  // merged into one.
  ASSERT_EQ(post("/api/click?window=50&x=60&y=112").status, 200);
  ASSERT_EQ(post("/api/step").status, 200);
  EXPECT_EQ(com_mhz(), "135") << "118 is the band's bottom: one down from it wraps to the top, 135";
}

// A held press repeats its rectangle after every panel update until it is
// released, as the bench's `hold` does; a press where nothing repeats
// presses once.
TEST_F(ServerTest, AHeldPressRepeatsUntilReleased) {
  ASSERT_EQ(com_mhz(), "118");
  const Answer press = post("/api/press?window=50&x=90&y=112");
  ASSERT_EQ(press.status, 200) << press.body;
  EXPECT_EQ(press.json()["placement"], kNavComm1);
  EXPECT_EQ(press.json()["repeats"], true);
  // The press and the three updates together must raise the value by three, not four: 118 to 121.
  ASSERT_EQ(post("/api/step?count=3").status, 200);
  EXPECT_EQ(com_mhz(), "121") << "three updates held, three presses, as `hold 3` makes them";
  const Answer release = post("/api/release");
  ASSERT_EQ(release.status, 200);
  EXPECT_EQ(release.json()["released"], true);
  ASSERT_EQ(post("/api/step?count=3").status, 200);
  EXPECT_EQ(com_mhz(), "121") << "released, it stays";
  // A release with nothing held is not an error; it answers that it released nothing.
  EXPECT_EQ(post("/api/release").json()["released"], false);
  EXPECT_EQ(post("/api/press?window=50&x=500&y=112").status, 400) << "a point outside the picture";
}

TEST_F(ServerTest, ADragMovesTheThrottleLeverAlongIt) {
  // Drops the events of the start script, so that the list compared at the end holds the drag's
  // events alone.
  new_events();
  // Down the throttle's column from gauge pixel 30,5 to 30,75 in 5 moves.
  const Answer drag = post("/api/drag?window=MAIN_PANEL&x1=370&y1=355&x2=370&y2=425&steps=5");
  ASSERT_EQ(drag.status, 200) << drag.body;
  // The throttle stands at 340,350 on the main panel, so the window points 370,355 and 370,425
  // become gauge rows 355 - 350 = 5 and 425 - 350 = 75.
  EXPECT_EQ(drag.json()["placement"], 21);
  EXPECT_EQ(drag.json()["gauge_y"], 5);
  EXPECT_EQ(drag.json()["gauge_y2"], 75);
  // The press and every move set the throttle at the pointer: 16384 at the
  // column's top, 0 at its foot (the child box starts at gauge row 1).
  std::vector<std::pair<std::string, std::uint32_t>> expected;
  // Five moves over 70 rows go 14 rows at a time, which with the press makes six events. The value
  // is cut down, not rounded: row 5 gives 16384 * (1 - 4/80) = 15564.8 and so 15564, and row 75
  // gives 1228.8 and so 1228.
  for (int y : {5, 19, 33, 47, 61, 75})
    expected.emplace_back("ThrottleSet", static_cast<std::uint32_t>(std::trunc(16384.0 * (1.0 - (y - 1) / 80.0))));
  EXPECT_EQ(new_events(), expected);
}

TEST_F(ServerTest, BadRequestsAreRefusedAndChangeNothing) {
  // Gathers what a refused request might have altered, partly over HTTP and partly from the
  // session itself. Time and update count can be compared for equality only because the session is
  // paused.
  const auto snapshot = [&] {
    Json s = get("/api/state").json();
    Json pinned = Json::array();
    for (const Json& v : s["variables"])
      if (v["pinned"].get<bool>()) pinned.push_back(v["name"]);
    return Json{{"time", s["time"]},       {"updates", s["updates"]},  {"speed", s["speed"]},
                {"paused", s["paused"]},   {"windows", s["windows"]},  {"events", s["events"]["total"]},
                {"pinned", pinned},        {"com", com_mhz()},          {"placements", session->inspect([](auto v) {
                                                                           // The placement count is read inside the session, so
                                                                           // a scenario load that was refused but had still
                                                                           // touched the panel would show up here.
                                                                           return v.host.placement_count();
                                                                         })}};
  };
  const Json before = snapshot();
  // One request and the refusal it must get. The error is matched as a substring, so a case pins
  // the telling part of the message and not its whole wording.
  struct Case {
    const char* method;
    const char* path;
    int status;
    const char* error;  // a part of the message
  };
  // Many cases sit just past a limit. A picture 350 wide takes x from 0 to 349, so 350 is refused,
  // and for steps 0 and 1001 lie on either side of the range. A well-formed ident that no window
  // has gives 404, while window text that cannot be read gives 400. Of the byte cases, C3 28 is a
  // lead byte without its continuation, and ED A0 80 would encode a surrogate, which UTF-8 does
  // not allow.
  const Case cases[] = {
      {"POST", "/api/click?window=99&x=1&y=1", 404, "no panel window \"99\""},
      {"POST", "/api/click?window=RADIO_STACK&x=1&y=1", 400, "bad window \"RADIO_STACK\""},
      {"POST", "/api/click?window=50&x=350&y=10", 400, "lies outside window 50's picture of 350 x 738"},
      {"POST", "/api/click?window=50&x=-1&y=10", 400, "outside"},
      {"POST", "/api/click?window=50&x=10&y=738", 400, "outside"},
      {"POST", "/api/click?window=50&x=12abc&y=10", 400, "bad x \"12abc\""},
      {"POST", "/api/click?window=50&x=1.5&y=10", 400, "bad x"},
      {"POST", "/api/click?window=50&x=99999999999&y=10", 400, "bad x"},
      {"POST", "/api/click?window=50&y=10", 400, "missing parameter \"x\""},
      {"POST", "/api/drag?window=50&x1=90&y1=112&x2=90&y2=800", 400, "outside"},
      {"POST", "/api/drag?window=50&x1=90&y1=112&x2=90&y2=120&steps=0", 400, "bad steps"},
      {"GET", "/api/pointer?window=50&x=350&y=0", 400, "outside"},
      {"GET", "/api/picture?window=12345", 404, "no panel window"},
      {"POST", "/api/window?window=50&action=flip", 400, "bad action \"flip\""},
      {"POST", "/api/window?window=51&action=close", 404, "no panel window"},
      {"POST", "/api/set?var=NoSuchVariable&value=1", 400, "unknown variable \"NoSuchVariable\""},
      {"POST", "/api/set?var=99999&value=1", 400, "unknown variable"},
      {"POST", "/api/set?var=Com1Frequency&value=0x18zz", 400, "bad value \"0x18zz\""},
      {"POST", "/api/set?var=Com1Frequency&value=", 400, "bad value"},
      {"POST", "/api/set?var=Com1Frequency", 400, "missing parameter \"value\""},
      {"POST", "/api/unset?var=Bogus", 400, "unknown variable"},
      {"POST", "/api/speed?value=100", 400, "bad value"},
      {"POST", "/api/speed?value=fast", 400, "bad value"},
      {"POST", "/api/step?count=0", 400, "bad count"},
      {"POST", "/api/step?count=1001", 400, "bad count"},
      {"POST", "/api/scenario?path=../examples/default.scn", 400, "\"..\" may not leave the folder"},
      {"POST", "/api/scenario?path=flights/../../README.md", 400, "\"..\""},
      {"POST", "/api/scenario?path=/etc/passwd", 400, "relative"},
      {"POST", "/api/scenario?path=panel.cfg", 400, "not a .scn file"},
      {"POST", "/api/scenario?path=nosuch.scn", 400, "no scenario \"nosuch.scn\""},
      {"POST", "/api/scenario?path=flights%5Cdefault.scn", 400, "write folders with '/'"},
      {"GET", "/api/show?query=text+34+1", 400, "element 1 is not a string"},
      {"GET", "/api/show?query=fly", 400, "unknown query"},
      {"GET", "/api/show?query=time%0Aupdate+100", 400, "one line"},
      {"GET", "/api/nosuch", 404, "no such page"},
      {"POST", "/api/picture?window=50", 404, "no such page"},
      // Bytes that are not UTF-8, quoted back escaped.
      {"GET", "/%ff", 400, "the path is not UTF-8: \"/\\xFF\""},
      {"GET", "/api/%C3%28", 400, "the path is not UTF-8: \"/api/\\xC3(\""},
      {"POST", "/api/step?count=%ff", 400, "parameter \"count\" is not UTF-8: \"\\xFF\""},
      {"GET", "/api/show?query=var+%ED%A0%80", 400, "parameter \"query\" is not UTF-8: \"var \\xED\\xA0\\x80\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path);
    const Answer a = std::string(c.method) == "GET" ? get(c.path) : post(c.path);
    EXPECT_EQ(a.status, c.status) << a.body;
    // Parsing is tried first, so that a body that is not JSON fails with its text shown instead of
    // an exception ending the test. The ASSERT also keeps the next line from parsing it again.
    ASSERT_NO_THROW(a.json()) << a.body;
    EXPECT_NE(a.json()["error"].get<std::string>().find(c.error), std::string::npos) << a.body;
  }
  // Compared once after all the cases: a change made by any of them shows, though not which one
  // made it.
  EXPECT_EQ(snapshot(), before);
}

TEST_F(ServerTest, AClosedWindowShowsNothingAndTakesNoClicks) {
  ASSERT_EQ(post("/api/window?window=12&action=close").status, 200);
  // The three requests are made while the list is being built, before the loop body runs, so all
  // of them meet the closed window.
  for (const Answer& a : {get("/api/picture?window=12"), post("/api/click?window=12&x=5&y=5"),
                          get("/api/pointer?window=12&x=5&y=5")}) {
    EXPECT_EQ(a.status, 409) << a.body;
    // The state of the window is the reason for the refusal, not the request: the same requests
    // are valid when it is open, hence 409 and not 400.
    EXPECT_EQ(a.json()["error"], "panel window \"12\" is closed");
  }
  const Answer open = post("/api/window?window=12&action=toggle");
  ASSERT_EQ(open.status, 200);
  // The answer to a window action is the whole window list; index 2 is the Switch Panel, ident 12.
  EXPECT_EQ(open.json()[2]["open"], true);
  EXPECT_EQ(get("/api/picture?window=12").status, 200);
}

TEST_F(ServerTest, RequestsForAnotherHostOrFromAnotherOriginAreRefused) {
  // A Host header given here takes the place of the one the client would write. The connection
  // still goes to the loopback address, so only the name in the header differs from a normal
  // request, and a plain read is already refused for it.
  const auto rebound = client->Get("/api/windows", {{"Host", "attacker.example:8018"}});
  ASSERT_TRUE(rebound);
  EXPECT_EQ(rebound->status, 403);
  const auto foreign = client->Post("/api/pause", {{"Origin", "http://attacker.example"}}, "", "text/plain");
  ASSERT_TRUE(foreign);
  EXPECT_EQ(foreign->status, 403);
  // An origin is scheme, host and port together, so the server's own port has to be in it. The
  // request is otherwise the same as the refused one before it, which shows that the Origin alone
  // decides.
  const auto own = client->Post("/api/pause", {{"Origin", "http://127.0.0.1:" + std::to_string(port)}}, "", "text/plain");
  ASSERT_TRUE(own);
  EXPECT_EQ(own->status, 200) << own->body;
}

TEST_F(ServerTest, SetPinsAVariableAndUnsetGivesItBack) {
  ASSERT_EQ(post("/api/set?var=PanelLights&value=1").status, 200);
  // The value is given in hex and the variable by number, while the checks below ask for it by
  // name, so both ways of writing a variable must lead to the same one.
  ASSERT_EQ(post("/api/set?var=24&value=0x1030").status, 200);  // Nav1Frequency by its token
  // The values are read after an update, since a pin has to survive the panel's own work and not
  // just the request that set it.
  ASSERT_EQ(post("/api/step").status, 200);
  EXPECT_EQ(get("/api/show?query=var+PanelLights").json()["value"], 1.0);
  EXPECT_EQ(get("/api/show?query=var+Nav1Frequency").json()["value"], 0x1030);
  ASSERT_EQ(post("/api/unset?var=PanelLights").status, 200);
  // Only PanelLights was given back; Nav1Frequency has to stay pinned, so an unset may not release
  // more than the variable it names.
  const Json state = get("/api/state").json();
  for (const Json& v : state["variables"]) {
    if (v["name"] == "PanelLights") {
      EXPECT_FALSE(v["pinned"].get<bool>());
    }
    if (v["name"] == "Nav1Frequency") {
      EXPECT_TRUE(v["pinned"].get<bool>());
    }
  }
}

TEST_F(ServerTest, TheLoopFollowsTheWallClockAndPausingStopsIt) {
  const Json paused = get("/api/state").json();
  // The clock is read before the resume is sent and again after the pause is answered, so the
  // measured span encloses the whole run. That is what makes the upper bound on bench time below
  // hold however slow the requests are.
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(post("/api/resume").status, 200);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  ASSERT_EQ(post("/api/pause").status, 200);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const Json ran = get("/api/state").json();
  const double bench_seconds = ran["time"].get<double>() - paused["time"].get<double>();
  const auto updates = ran["updates"].get<std::uint64_t>() - paused["updates"].get<std::uint64_t>();
  // Without this the comparisons would also hold for a loop that never ran, as 0 updates make 0
  // seconds.
  EXPECT_GT(updates, 0u);
  // Updates of 1/18 s, never ahead of the wall clock.
  EXPECT_NEAR(bench_seconds, updates / 18.0, 1e-6);
  EXPECT_LE(bench_seconds, wall + 1e-6);
  // The pause is long enough for about five updates at 18 a second, so a loop still running would
  // be noticed.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(get("/api/state").json()["updates"], ran["updates"]) << "paused, the bench makes no updates";
  // A step makes its updates while paused.
  const Answer step = post("/api/step?count=3");
  ASSERT_EQ(step.status, 200);
  // Exactly the three asked for are added to the count at the pause, so stepping does not set the
  // loop going unnoticed.
  EXPECT_EQ(step.json()["updates"], ran["updates"].get<std::uint64_t>() + 3);
}

TEST_F(ServerTest, FasterSpeedsMakeLongerUpdates) {
  ASSERT_EQ(post("/api/speed?value=4").status, 200);
  // Read after the speed is set and before the session runs, so the differences below cover the
  // fast stretch alone.
  const Json before = get("/api/state").json();
  ASSERT_EQ(post("/api/resume").status, 200);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  ASSERT_EQ(post("/api/pause").status, 200);
  const Json after = get("/api/state").json();
  const auto updates = after["updates"].get<std::uint64_t>() - before["updates"].get<std::uint64_t>();
  EXPECT_GT(updates, 0u);
  // Speed changes the length of an update: at 4 each one advances 4/18 s, so 7 updates would make
  // 28/18 = 1.556 s of bench time.
  EXPECT_NEAR(after["time"].get<double>() - before["time"].get<double>(), updates * 4 / 18.0, 1e-6);
  EXPECT_EQ(after["speed"], 4.0);
}

// The frame stream read on a thread of its own, its events kept as they
// come.
class FrameReader {
 public:
  // The thread starts inside the constructor and runs one endless GET; the callback gets the bytes
  // as they arrive and is the only place that adds events.
  explicit FrameReader(int port)
      : thread_([this, port] {
          httplib::Client c("127.0.0.1", port);
          c.set_read_timeout(10, 0);
          c.Get("/api/frames", [&](const char* data, std::size_t n) {
            // The test's thread reads the events through event() and count() while this callback
            // adds to them.
            std::lock_guard lock(mutex_);
            buffer_.append(data, n);
            // An event ends with a blank line, but a piece of network data may hold half an event
            // or several. Complete ones are cut off the front in turn, and a remainder stays in
            // the buffer until the next piece completes it.
            for (std::size_t end; (end = buffer_.find("\n\n")) != std::string::npos;) {
              const std::string event = buffer_.substr(0, end);
              buffer_.erase(0, end + 2);
              // Anything that does not start with "data: " is dropped; the 6 is the length of that
              // prefix, and what follows it is the frame's JSON.
              if (event.rfind("data: ", 0) == 0) events_.push_back(Json::parse(event.substr(6)));
            }
            // Returning false makes the client give up the request, which is how the stream is
            // closed from this side.
            return !stop_;
          });
        }) {}
  // The flag has to be set before the join. It is looked at only when data arrives, so destruction
  // waits for the server's next frame, or for the read timeout if none comes.
  ~FrameReader() {
    stop_ = true;
    thread_.join();
  }
  // Event `index` (from 0), waiting for it; null when it does not come
  // within `tries` looks 20 ms apart.
  Json event(std::size_t index, int tries = 500) {
    // The default of 500 looks at 20 ms each waits about 10 s. A caller that expects a refusal
    // passes a small number so as not to wait that long.
    for (; tries > 0; --tries) {
      {
        // The lock covers the look alone. Held through the sleep as well, it would keep the
        // reading thread from adding the very event waited for.
        std::lock_guard lock(mutex_);
        // Returned as a copy, because the vector may reallocate as further events arrive once the
        // lock is gone.
        if (events_.size() > index) return events_[index];
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return nullptr;
  }
  // The number of events so far, which is also the index of the next one to arrive; the tests use
  // it to start looking from now on.
  std::size_t count() {
    std::lock_guard lock(mutex_);
    return events_.size();
  }

 private:
  // Guards buffer_ and events_.
  std::mutex mutex_;
  // Bytes received that do not yet end in a blank line.
  std::string buffer_;
  std::vector<Json> events_;
  // Atomic because the destructor sets it without the mutex while the callback reads it.
  std::atomic<bool> stop_{false};
  // Declared last on purpose: members are constructed in order of declaration, and the thread uses
  // all the others as soon as it starts.
  std::thread thread_;
};

// The frame's entry for a window; null when the frame leaves it out.
Json frame_window(const Json& frame, int ident) {
  // A window left out and a window with nothing new are different answers: the first gives null
  // and means it is not shown, the second gives an entry whose patches are empty.
  for (const Json& w : frame["windows"])
    if (w["window"] == ident) return w;
  return nullptr;
}

TEST_F(ServerTest, TheFrameStreamSendsEachOpenWindowWholeThenWhatChanged) {
  // Ident to width and height, taken from the window list before the stream starts and used as the
  // measure for the patches.
  std::map<int, std::pair<int, int>> open;
  for (const Json& w : get("/api/windows").json())
    if (w["open"].get<bool>()) open[w["ident"].get<int>()] = {w["width"].get<int>(), w["height"].get<int>()};
  ASSERT_GE(open.size(), 2u);
  FrameReader frames(port);
  // At first every open window whole, a PNG of its size.
  const Json first = frames.event(0);
  ASSERT_FALSE(first.is_null()) << "no frame came";
  // A frame carries whole pictures in base64, so the text printed on failure is cut to 400
  // characters.
  ASSERT_EQ(first["windows"].size(), open.size()) << first.dump().substr(0, 400);
  for (const Json& w : first["windows"]) {
    // at() throws for an ident that is not in the map, so a frame that lists a closed or unknown
    // window fails the test.
    const auto [width, height] = open.at(w["window"].get<int>());
    EXPECT_EQ(w["width"], width);
    EXPECT_EQ(w["height"], height);
    ASSERT_EQ(w["patches"].size(), 1u);
    const Json& p = w["patches"][0];
    EXPECT_EQ(Json::array({p["x"], p["y"], p["width"], p["height"]}), Json::array({0, 0, width, height}));
    // These 11 characters are the PNG signature in base64. Its 64 bits fill ten characters and
    // four bits of the eleventh, whose last two bits come from the chunk length that follows and
    // are 0.
    EXPECT_EQ(p["png"].get<std::string>().rfind("iVBORw0KGgo", 0), 0u) << "not a PNG in base64";
  }
  // Paused, the panel stands still: frame after frame lists the windows and
  // sends nothing.
  for (std::size_t i = 1; i <= 3; ++i) {
    // Frames keep coming while the session is paused; only their patches are empty.
    const Json f = frames.event(i);
    ASSERT_FALSE(f.is_null());
    EXPECT_EQ(f["windows"].size(), open.size());
    for (const Json& w : f["windows"]) EXPECT_TRUE(w["patches"].empty()) << "frame " << i << ": " << w["window"];
  }
  // A click on the com knob and an update: the radio stack's frequency
  // display comes, a small part of the window, inside it.
  ASSERT_EQ(post("/api/click?window=50&x=90&y=112").status, 200);
  ASSERT_EQ(post("/api/step?count=1").status, 200);
  const auto [stack_w, stack_h] = open.at(kRadioStack);
  bool shown = false;
  // Looks at up to 40 frames from the next one to arrive, since the stream runs at its own pace
  // and the change need not be in the first.
  for (std::size_t i = frames.count(), last = i + 40; i < last && !shown; ++i) {
    const Json f = frames.event(i);
    ASSERT_FALSE(f.is_null());
    const Json stack = frame_window(f, kRadioStack);
    ASSERT_FALSE(stack.is_null());
    // The area is summed over the patches, as one change may be sent in several pieces.
    long area = 0;
    for (const Json& p : stack["patches"]) {
      EXPECT_GE(p["x"].get<int>(), 0);
      EXPECT_GE(p["y"].get<int>(), 0);
      EXPECT_LE(p["x"].get<int>() + p["width"].get<int>(), stack_w);
      EXPECT_LE(p["y"].get<int>() + p["height"].get<int>(), stack_h);
      area += long{p["width"].get<int>()} * p["height"].get<int>();
    }
    // The window is listed but has nothing new in this frame; the change may still come in a later
    // one.
    if (area == 0) continue;
    shown = true;
    // A tenth of 350 x 738 is 25830 pixels. Sending the whole window again would be ten times
    // that, so this is what tells patches from full pictures.
    EXPECT_LT(area, long{stack_w} * stack_h / 10) << "more of the radio stack than its display was sent";
  }
  EXPECT_TRUE(shown) << "the click never reached the stream";
  // A window closed leaves the stream; opened again, it comes whole.
  ASSERT_EQ(post("/api/window?window=50&action=close").status, 200);
  bool left = false;
  for (std::size_t i = frames.count(), last = i + 40; i < last && !left; ++i) {
    const Json f = frames.event(i);
    ASSERT_FALSE(f.is_null());
    // The entry has to disappear altogether; an entry with empty patches would still mean an open
    // window.
    left = frame_window(f, kRadioStack).is_null();
  }
  EXPECT_TRUE(left);
  ASSERT_EQ(post("/api/window?window=50&action=open").status, 200);
  // Starts as JSON null, and the loop runs until a frame lists the window again.
  Json back;
  for (std::size_t i = frames.count(), last = i + 40; i < last && back.is_null(); ++i) {
    const Json f = frames.event(i);
    ASSERT_FALSE(f.is_null());
    back = frame_window(f, kRadioStack);
  }
  ASSERT_FALSE(back.is_null());
  // The first entry after the reopening has to be a single patch of full size, as for a newly
  // opened page, not only the parts that differ from before the close.
  ASSERT_EQ(back["patches"].size(), 1u);
  EXPECT_EQ(back["patches"][0]["width"], stack_w);
  EXPECT_EQ(back["patches"][0]["height"], stack_h);
}

TEST_F(ServerTest, TheFrameStreamGoesToSoManyPagesAndRequestsAreStillAnswered) {
  // Held by pointer because a FrameReader owns a mutex and a running thread and cannot be moved
  // when the vector grows.
  std::vector<std::unique_ptr<FrameReader>> pages;
  for (int i = 0; i < bench::PanelServer::kMostFrameStreams; ++i) {
    pages.push_back(std::make_unique<FrameReader>(port));
    // The first frame is awaited before the next page opens, so each stream is known to be
    // admitted and the count stands exactly at the limit afterwards.
    ASSERT_FALSE(pages.back()->event(0).is_null()) << "page " << i << " got no frame";
  }
  // One page more than the limit. It gets an ordinary finished answer instead of a stream, so the
  // plain get() returns.
  const Answer refused = get("/api/frames");
  EXPECT_EQ(refused.status, 503);
  EXPECT_NE(refused.body.find("close one"), std::string::npos) << refused.body;
  // The workers the streams leave answer the page's other requests.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(get("/api/windows").status, 200);
  // A page closed makes room for another, once the server has seen it go
  // (at its next frame).
  pages.pop_back();
  bool admitted = false;
  // Each try opens a temporary reader and gives it 10 looks of 20 ms; a refused one gets no event
  // and yields null. It is gone at the end of the statement, so failed tries do not pile up. 25
  // tries allow about 5 s for the slot to be freed.
  for (int tries = 0; tries < 25 && !admitted; ++tries) admitted = !FrameReader(port).event(0, 10).is_null();
  EXPECT_TRUE(admitted);
}

TEST_F(ServerTest, AScenarioStartsAfresh) {
  // Moves the frequency off 118 and adds updates, so that anything the load carried over from the
  // old bench would show.
  ASSERT_EQ(post("/api/click?window=50&x=90&y=112").status, 200);
  ASSERT_EQ(post("/api/step?count=2").status, 200);
  // One without a panel of its own: the served panel, then the script.
  const Answer radios = post("/api/scenario?path=radios_on.scn");
  ASSERT_EQ(radios.status, 200) << radios.body;
  Json s = get("/api/state").json();
  // The count starts again with the script's own updates; carried on from the old bench it would
  // be higher.
  EXPECT_EQ(s["updates"], 18);
  EXPECT_EQ(com_mhz(), "118") << "a fresh bench: the click before is gone";
  // One that loads its panel: that panel alone, once.
  const Answer timer_only = post("/api/scenario?path=flights/timer-only.scn");
  ASSERT_EQ(timer_only.status, 200) << timer_only.body;
  EXPECT_NE(timer_only.json()["output"].get<std::string>().find(R"({"show":"time","time":62.0,"updates":36})"),
            std::string::npos)
      << timer_only.body;
  // Had the scenario's panel been added to the served one, both sets of placements would be
  // counted.
  EXPECT_EQ(session->inspect([](auto v) { return v.host.placement_count(); }), 51u);
}

using Seconds = std::chrono::duration<double>;
// Uses the steady clock, so a change of the system time during a test cannot distort the measured
// waits.
double seconds_since(std::chrono::steady_clock::time_point t) {
  return Seconds(std::chrono::steady_clock::now() - t).count();
}

TEST_F(ServerTest, RequestBodiesAreBoundedAndNotRead) {
  // These requests are written out by hand because an HTTP client would send a body that matches
  // its headers, and here the two have to differ.
  const std::string head = "POST /api/pause HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  {
    // 300 MB announced: refused before any of it is read, the connection closed.
    bench_test::Wire c(port);
    ASSERT_TRUE(c.connected());
    // 314572800 is 300 x 1024 x 1024, yet only 4096 bytes follow. A server that wanted the whole
    // body before answering would have nothing to answer here.
    ASSERT_TRUE(c.send(head + "Content-Length: 314572800\r\n\r\n" + std::string(4096, 'x')));
    const std::string answer = c.read_until_closed(10);
    EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer;
    EXPECT_NE(answer.find("at most 64 KiB"), std::string::npos) << answer;
  }
  {
    // A body without a length.
    bench_test::Wire c(port);
    // Chunk sizes are in hex, so 1000 announces the 4096 bytes that follow. No closing chunk is
    // sent, so the total is never made known.
    ASSERT_TRUE(c.send(head + "Transfer-Encoding: chunked\r\n\r\n1000\r\n" + std::string(4096, 'x')));
    EXPECT_EQ(c.read_until_closed(10).rfind("HTTP/1.1 413", 0), 0u);
  }
  // A small body is no reason to refuse.
  const auto small = client->Post("/api/resume", std::string(1024, 'x'), "text/plain");
  ASSERT_TRUE(small);
  EXPECT_EQ(small->status, 200) << small->body;
  // The status alone could hide a request that was accepted and ignored; the session must really
  // be running now.
  EXPECT_FALSE(get("/api/state").json()["paused"].get<bool>());
}

TEST_F(ServerTest, SlowClientsAreCutOffAndHoldNobodyUp) {
  // More slow clients than the server has workers, each sending a header
  // line every half second for up to 12 s.
  constexpr int kSlow = 10;
  const auto started = std::chrono::steady_clock::now();
  // -1 marks a client that was never cut off, which also covers one that failed to connect. Each
  // thread writes only its own element and the values are read after the joins, so no lock is
  // needed.
  std::vector<double> cut(kSlow, -1);
  std::vector<std::thread> slow;
  for (int i = 0; i < kSlow; ++i) {
    // The index is captured by value, since the loop variable moves on while the thread runs.
    slow.emplace_back([&, i] {
      bench_test::Wire c(port);
      if (!c.connected() || !c.send("GET /api/windows HTTP/1.1\r\nHost: 127.0.0.1\r\n")) return;
      // The 12 s let a client give up by itself, so the test ends even when the server never cuts
      // anyone off.
      while (seconds_since(started) < 12) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        // Two signs of being cut off: the server's close is seen, or a send fails. Either one
        // records the moment.
        if (c.closed_by_server() || !c.send("X-Slow: " + std::to_string(i) + "\r\n")) {
          cut[i] = seconds_since(started);
          return;
        }
      }
    });
  }
  // Gives the slow clients time to connect and occupy the workers before the ordinary request is
  // sent.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const auto asked = std::chrono::steady_clock::now();
  const Answer a = get("/api/state");
  const double waited = seconds_since(asked);
  // Joined before the results are judged: `cut` is complete only then, and a thread that is still
  // joinable when destroyed would end the program.
  for (std::thread& t : slow) t.join();
  EXPECT_EQ(a.status, 200) << a.body;
  // Served once the slow ones are cut off (2 s after they started), long
  // before they would have given up.
  EXPECT_LT(waited, 8) << "a request waited behind slow clients";
  for (int i = 0; i < kSlow; ++i) {
    EXPECT_GT(cut[i], 0) << "slow client " << i << " was never cut off";
    EXPECT_LT(cut[i], 8) << "slow client " << i;
  }
}

TEST_F(ServerTest, AStopClosesConnectionsStillSending) {
  std::atomic<bool> done{false};
  std::vector<std::thread> slow;
  for (int i = 0; i < 4; ++i) {
    slow.emplace_back([&] {
      bench_test::Wire c(port);
      // The header block is never finished with a blank line, so the server is still reading the
      // request when it is told to stop.
      if (!c.connected() || !c.send("GET /api/windows HTTP/1.1\r\nHost: 127.0.0.1\r\n")) return;
      while (!done && c.send("X-Slow: 1\r\n")) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const auto stopping = std::chrono::steady_clock::now();
  server->stop();
  // The time is taken over the stop and the end of the listening thread together, as stop()
  // returning would not show that the server has finished.
  listening.join();
  const double took = seconds_since(stopping);
  // Set only after the measurement, so the clients were still sending all through the stop.
  done = true;
  for (std::thread& t : slow) t.join();
  // The bound lies below what waiting would take: slow clients are cut off 2 s after they start,
  // and 0.3 s had passed, so a stop that merely sat that out would need about 1.7 s.
  EXPECT_LT(took, 1.5) << "the stop waited for clients still sending";
}

TEST_F(ServerTest, ThePagesReadsChangeNothing) {
  ASSERT_EQ(post("/api/click?window=50&x=90&y=112").status, 200);  // the com knob: a key event
  const Json first = get("/api/show?query=events").json();
  const Json again = get("/api/show?query=events").json();
  // Two empty lists would also be equal, so there has to be at least one event for the comparison
  // to show anything.
  ASSERT_FALSE(first["events"].empty()) << first;
  EXPECT_EQ(first, again) << "a read took the events";
  // "next" is the position after the last event. Asking since that position gives nothing, and
  // asking since one before it gives exactly the last event.
  const auto next = first["next"].get<std::uint64_t>();
  EXPECT_EQ(next, get("/api/state").json()["events"]["total"]);
  EXPECT_TRUE(get("/api/show?query=events&since=" + std::to_string(next)).json()["events"].empty());
  EXPECT_EQ(get("/api/show?query=events&since=" + std::to_string(next - 1)).json()["events"].size(), 1u);
  for (const char* q : {"sounds", "audio"}) {
    const Json j = get(std::string("/api/show?query=") + q).json();
    EXPECT_TRUE(j.contains("next")) << j;
  }
  // A script's own "show events" still finds them new.
  EXPECT_EQ(session->inspect([](auto v) { return v.host.take_events().size(); }), first["events"].size());
}

// A session of its own, serving scenarios from `dir`.
class ScenarioServerTest : public ServerTest {
 protected:
  // Does not use start(): this session has no start script and serves only its own folder, so a
  // test decides which scenarios exist.
  void SetUp() override {
    // The process id in the name keeps test programs running at the same time from sharing a
    // folder.
    dir = fs::temp_directory_path() / ("gaugebench_serve_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    bench::LiveSession::Options o;
    o.gauges_dir = test_gauges_dir();
    o.panel = GAUGE_EXAMPLES_DIR "/panel.cfg";
    o.paused = true;
    serve(o, {dir});
    connect();
  }
  // The server is stopped before the folder it serves from is removed.
  void TearDown() override {
    finish();
    fs::remove_all(dir);
  }
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // a request can name it. Binary mode writes the text byte for byte.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; }
  fs::path dir;
};

TEST_F(ScenarioServerTest, AScenarioThatCannotLoadLeavesTheSessionAsItWas) {
  write("good.scn", "update 3\n");
  // 17 << 20 is 17 MiB, just over the 16 MiB limit. It is one long comment followed by a valid
  // command, so its size is the only thing to refuse it for.
  std::string large = "# " + std::string(17 << 20, 'x') + "\nupdate 1\n";
  write("large.scn", large);
  large.clear();
  std::string ten_holds;
  for (int i = 0; i < 10; ++i) ten_holds += "hold 34 90 30 99999\n";
  std::string passwd_first_line;
  // Kept so that the refusals can be searched for it: a message may name the file that failed but
  // not repeat its content. If the file cannot be read the string stays empty and that check is
  // skipped.
  std::getline(std::ifstream("/etc/passwd"), passwd_first_line);
  // Several cases put a valid line before the bad one, so a load that ran lines until it met the
  // error would leave its updates behind. In far.scn the advances add up to 210000 s against a
  // limit of 200000, again reached only on the second line.
  const struct {
    const char* name;
    std::string text;  // written unless empty
    std::string error;
  } cases[] = {
      {"bad_line.scn", "update 2\nfly away\n", "bad_line.scn:2: unknown command \"fly\""},
      {"bad_count.scn", "update 2\nupdate 2 3\n", "bad_count.scn:2: expected: update [N] [dt SECONDS]"},
      {"long_step.scn", "update 1000000\nshow time\n", "long_step.scn:1: the scenario would pass its limit of 100000 panel updates"},
      {"bad_panel.scn", "panel nosuch.cfg\nupdate 1\n", "nosuch.cfg"},
      {"large.scn", "", "larger than 16 MiB"},
      // Lines that can never run, each read by the check as the run reads it.
      {"late.scn", "update 2\ntime 25:00\n", "late.scn:2: bad time \"25:00\": expected HH:MM or HH:MM:SS"},
      {"nan.scn", "aircraft nan nan nan nan nan\n", "nan.scn:1: bad latitude \"nan\""},
      {"back.scn", "update 10 dt -5\n", "back.scn:1: the time step must be positive and at most 10 s"},
      {"long_hold.scn", "hold 34 90 30 1000000\n", "long_hold.scn:1: the scenario would pass its limit of 100000 panel updates"},
      {"holds.scn", ten_holds, "holds.scn:2: the scenario would pass its limit of 100000 panel updates"},
      {"far.scn", "advance 150000\nadvance 60000\n", "far.scn:2: the scenario would pass its limit of 200000 bench seconds"},
      {"wide.scn", "set Com1Frequency 1e20\n", "wide.scn:1: bad value \"1e20\": Com1Frequency is a 32-bit integer"},
      {"zero.scn", "world /dev/zero\n", "zero.scn:1: cannot open /dev/zero (no such regular file)"},
      {"passwd.scn", "world /etc/passwd\n", "passwd.scn:1: /etc/passwd:1: no world entry"},
  };
  for (const auto& c : cases) {
    if (!c.text.empty()) write(c.name, c.text);
  }
  // Builds a state that would be noticed if it were lost: updates from a script and from steps, a
  // changed frequency and a pinned variable.
  ASSERT_EQ(post("/api/scenario?path=good.scn").status, 200);
  ASSERT_EQ(post("/api/step?count=2").status, 200);
  ASSERT_EQ(post("/api/click?window=50&x=90&y=112").status, 200);
  ASSERT_EQ(post("/api/set?var=PanelLights&value=1").status, 200);
  ASSERT_EQ(post("/api/pause").status, 200);
  const auto state = [&] {
    const Json s = get("/api/state").json();
    Json pinned = Json::array();
    for (const Json& v : s["variables"])
      if (v["pinned"].get<bool>()) pinned.push_back(v["name"]);
    return Json{{"updates", s["updates"]}, {"time", s["time"]}, {"paused", s["paused"]}, {"error", s["error"]},
                {"pinned", pinned},        {"com", com_mhz()}};
  };
  const Json before = state();
  // Three updates from good.scn and two from the step.
  ASSERT_EQ(before["updates"], 5);
  ASSERT_EQ(before["pinned"], Json::array({"PanelLights"}));
  // Takes its case by a generic parameter because the struct in the table has no name.
  const auto refused = [&](const auto& c) {
    const auto started = std::chrono::steady_clock::now();
    const Answer a = post(std::string("/api/scenario?path=") + c.name);
    // The answer has to come quickly even for a script of a million updates, so the refusal must
    // rest on checking the script and not on running it up to the limit.
    EXPECT_LT(seconds_since(started), 5);
    // The path is fine and the file is found, but its content cannot be used; bad paths get 400
    // instead.
    EXPECT_EQ(a.status, 422) << a.body;
    const std::string error = a.json()["error"].get<std::string>();
    EXPECT_NE(error.find(c.error), std::string::npos) << a.body;
    if (!passwd_first_line.empty()) {
      EXPECT_EQ(error.find(passwd_first_line), std::string::npos) << "a refused file's content quoted: " << a.body;
    }
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    refused(c);
    EXPECT_EQ(state(), before);
  }
  // Running, it goes on running, its time on from where it was.
  ASSERT_EQ(post("/api/resume").status, 200);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("running: ") + c.name);
    // Taken before each load, because a running session moves on by itself. The values afterwards
    // can then only be compared as not smaller, while error and pins must still match exactly.
    const Json was = get("/api/state").json();
    refused(c);
    const Json now = state();
    EXPECT_FALSE(now["paused"].get<bool>());
    EXPECT_EQ(now["error"], "");
    EXPECT_EQ(now["pinned"], before["pinned"]);
    EXPECT_GE(now["updates"].get<std::uint64_t>(), was["updates"].get<std::uint64_t>());
    EXPECT_GE(now["time"].get<double>(), was["time"].get<double>());
  }
  // A good load after a failed one runs.
  ASSERT_EQ(post("/api/pause").status, 200);
  ASSERT_EQ(post("/api/scenario?path=good.scn").status, 200);
  // The session was paused just before, so a successful load also sets it running.
  EXPECT_FALSE(get("/api/state").json()["paused"].get<bool>());
}

TEST_F(ScenarioServerTest, AScenarioThatFailsAsItRunsPausesWithItsMessage) {
  // Both lines are well formed, so the check made before loading lets them pass; that placement 99
  // does not exist shows only when the second line runs.
  write("fails.scn", "update 2\nclick 99 1 1\n");
  const Answer a = post("/api/scenario?path=fails.scn");
  EXPECT_EQ(a.status, 422);
  EXPECT_NE(a.json()["error"].get<std::string>().find("fails.scn:2: no placement 99"), std::string::npos) << a.body;
  const Json s = get("/api/state").json();
  EXPECT_TRUE(s["paused"].get<bool>());
  // Unlike a script refused beforehand, this one has already replaced the bench: the two updates
  // made before the failing line remain.
  EXPECT_EQ(s["updates"], 2);
  EXPECT_NE(s["error"].get<std::string>().find("no placement 99"), std::string::npos);
}

TEST(ScenarioFilesTest, ALinkLeadingOutOfTheFolderIsRefused) {
  const fs::path root = fs::temp_directory_path() / ("gaugebench_scenarios_" + std::to_string(::getpid()));
  // The layout is a served folder "inside" with a file one level down, a file next to the served
  // folder, and a link in the folder that points to that file.
  fs::create_directories(root / "inside" / "deeper");
  std::ofstream(root / "outside.scn") << "update\n";
  std::ofstream(root / "inside" / "deeper" / "ok.scn") << "update\n";
  fs::create_symlink(root / "outside.scn", root / "inside" / "link.scn");
  const bench::ScenarioFiles files({root / "inside"});
  // resolve gives the canonical path. The expected side is made canonical too, as the temporary
  // directory may itself be reached through a link.
  EXPECT_EQ(files.resolve("deeper/ok.scn"), fs::canonical(root / "inside" / "deeper" / "ok.scn"));
  EXPECT_EQ(files.resolve("./deeper/ok.scn"), fs::canonical(root / "inside" / "deeper" / "ok.scn"));
  try {
    // Must throw. If it returns, the next line records the failure.
    files.resolve("link.scn");
    ADD_FAILURE() << "the link was followed out of the folder";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("leads outside its folder"), std::string::npos) << e.what();
  }
  // The link is not offered either, so the list holds nothing that resolve would refuse.
  EXPECT_EQ(files.list(), std::vector<std::string>{"deeper/ok.scn"});
  fs::remove_all(root);
}

// Numbers in requests are read whole, as the README has them and as
// scripts read them: no blanks around them, no exponent or fraction in a
// whole number; a variable the names table types as a 32-bit integer takes
// only what its 32 bits hold, never a value stored wrapped.
TEST_F(ServerTest, NumbersAreReadWholeAndIntegerVariablesTakeOnlyWhatTheyHold) {
  // Here the pinned variables are kept with their values and not just their names, so a value
  // stored wrapped into a variable would show.
  const auto snapshot = [&] {
    Json s = get("/api/state").json();
    Json pinned = Json::object();
    for (const Json& v : s["variables"])
      if (v["pinned"].get<bool>()) pinned[v["name"].get<std::string>()] = v["value"];
    return Json{{"updates", s["updates"]}, {"events", s["events"]["total"]}, {"pinned", pinned}, {"com", com_mhz()}};
  };
  const Json before = snapshot();
  // The full wording is kept in one place, as several cases share it. Its limits are the bounds of
  // a signed 32-bit integer.
  const std::string range = "Com1Frequency is a 32-bit integer, a whole number from -2147483648 to 2147483647";
  // 2147483648 and -2147483649 are each one past a limit. 0xFFFFFFFF is 4294967295 and is refused,
  // not taken as the bit pattern of -1. In the cases with %20 the message quotes the value with
  // its blank, which shows that it was not trimmed.
  const struct {
    const char* method;
    const char* path;
    std::string error;
  } refused[] = {
      {"POST", "/api/set?var=Com1Frequency&value=1e20", "bad value \"1e20\": " + range},
      {"POST", "/api/set?var=Com1Frequency&value=2147483648", "bad value \"2147483648\": " + range},
      {"POST", "/api/set?var=Com1Frequency&value=1e300", "bad value \"1e300\": " + range},
      {"POST", "/api/set?var=Com1Frequency&value=-2147483649", "bad value \"-2147483649\": " + range},
      {"POST", "/api/set?var=Com1Frequency&value=0xFFFFFFFF", "bad value \"0xFFFFFFFF\": " + range},
      {"POST", "/api/set?var=Com1Frequency&value=6224.5", "bad value \"6224.5\": " + range},
      {"POST", "/api/set?var=Com1Frequency&value=5%20", "bad value \"5 \""},
      {"POST", "/api/set?var=PanelLights&value=%201", "bad value \" 1\""},
      {"POST", "/api/set?var=23%20&value=1", "unknown variable \"23 \""},
      {"POST", "/api/step?count=5%20", "bad count \"5 \""},
      {"POST", "/api/step?count=1e1", "bad count \"1e1\""},
      {"POST", "/api/step?count=2.0", "bad count \"2.0\""},
      {"POST", "/api/click?window=50&x=%2090&y=112", "bad x \" 90\""},
      {"POST", "/api/click?window=50&x=9e1&y=112", "bad x \"9e1\""},
      {"POST", "/api/click?window=%2050&x=90&y=112", "bad window \" 50\""},
      {"POST", "/api/speed?value=2%20", "bad value \"2 \""},
      {"GET", "/api/state?events_since=1e2", "bad events_since \"1e2\""},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path);
    const Answer a = std::string(c.method) == "GET" ? get(c.path) : post(c.path);
    EXPECT_EQ(a.status, 400) << a.body;
    ASSERT_NO_THROW(a.json()) << a.body;
    EXPECT_NE(a.json()["error"].get<std::string>().find(c.error), std::string::npos) << a.body;
  }
  EXPECT_EQ(snapshot(), before);
  // What they hold is taken, in decimal or hex; a float variable takes any number.
  const struct {
    const char* path;
    const char* variable;
    double value;  // as the state lists it
  } taken[] = {
      {"/api/set?var=Com1Frequency&value=0x1850", "Com1Frequency", 0x1850},
      {"/api/set?var=Com1Frequency&value=2147483647", "Com1Frequency", 2147483647},
      {"/api/set?var=Com1Frequency&value=-2147483648", "Com1Frequency", -2147483648.0},
      {"/api/set?var=ClockHours&value=1e20", "ClockHours", 1e20},
  };
  for (const auto& c : taken) {
    SCOPED_TRACE(c.path);
    const Answer a = post(c.path);
    ASSERT_EQ(a.status, 200) << a.body;
    const Json state = get("/api/state").json();
    for (const Json& v : state["variables"]) {
      if (v["name"] == c.variable) {
        // Exact comparison is sound here, since a double holds any 32-bit integer without loss.
        EXPECT_EQ(v["value"].get<double>(), c.value);
      }
    }
  }
  // Whole numbers in hex are numbers everywhere: the com knob at 0x5A,112.
  const Answer hex = post("/api/click?window=50&x=0x5A&y=112");
  ASSERT_EQ(hex.status, 200) << hex.body;
  EXPECT_EQ(hex.json()["placement"], kNavComm1);
  // 0x5A is 90, and the placement starts at column 0 of the window, so the gauge pixel is 90 as
  // well.
  EXPECT_EQ(hex.json()["gauge_x"], 90);
}

// A press held from the page is let go when its placement leaves the open
// windows, as the simulator lets go of a press whose window goes away: its
// window closed, a fresh bench from a scenario, the panel laid out again
// by an edit.  The session runs on, and the release finds nothing held.
TEST_F(ServerTest, AHeldPressIsLetGoWhenItsPlacementLeavesTheOpenWindows) {
  // Each action takes the pressed placement away in a different manner while the press is still
  // held, and gives the answer to check.
  const struct {
    const char* what;
    std::function<Answer()> action;
  } cases[] = {
      {"its window closed", [&] { return post("/api/window?window=50&action=close"); }},
      {"a scenario started afresh", [&] { return post("/api/scenario?path=radios_on.scn"); }},
      {"the panel edited",
       [&] {
         // Nav Comm 1's line moved one unit to the right.
         const Json panel = get("/api/panel").json();
         for (const Json& w : panel["windows"]) {
           for (const Json& g : w["gauges"]) {
             // The edit is built from the same reading of the panel that gave the revision, so
             // line number, position and revision belong together. Only x is changed, by one unit,
             // which is enough to have the panel laid out again.
             if (g["placement"] != kNavComm1) continue;
             return post("/api/panel/place?revision=" + std::to_string(panel["revision"].get<std::uint64_t>()) +
                         "&line=" + std::to_string(g["line"].get<int>()) + "&x=" + std::to_string(g["x"].get<int>() + 1) +
                         "&y=" + std::to_string(g["y"].get<int>()));
           }
         }
         // Reached only when the placement is not in the panel; status 0 then fails the check on
         // the action with this text.
         return Answer{0, "", "no gauge line of placement 34"};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with the window open, whatever the one before did to it.
    ASSERT_EQ(post("/api/window?window=50&action=open").status, 200);
    const Answer press = post("/api/press?window=RADIO_STACK_PANEL&x=221&y=120");
    ASSERT_EQ(press.status, 200) << press.body;
    EXPECT_EQ(press.json()["placement"], kNavComm1);
    const Answer done = c.action();
    ASSERT_EQ(done.status, 200) << done.body;
    // The updates are where a held press would repeat; one still held on a placement that is gone
    // would leave an error in the state.
    const Answer step = post("/api/step?count=3");
    EXPECT_EQ(step.status, 200) << step.body;
    const Json s = get("/api/state").json();
    EXPECT_EQ(s["error"], "") << s["error"];
    const Answer release = post("/api/release");
    ASSERT_EQ(release.status, 200) << release.body;
    // Nothing is left to release, as the press was already let go by the action.
    EXPECT_EQ(release.json()["released"], false);
    // Opened again, the window takes no press back.
    ASSERT_EQ(post("/api/window?window=50&action=open").status, 200);
    // A further update after the reopening would bring out a press that had only been set aside
    // with the window.
    EXPECT_EQ(post("/api/step").status, 200);
    EXPECT_EQ(get("/api/state").json()["error"], "");
  }
}

// The server answers while a scenario loads: the load runs in slices and
// lets every waiting request in between two of them, reads see the bench
// as the load has made it so far, and changes are refused until it is
// done.  The scenario here takes some seconds (the example panel's timers
// through a long advance, then panel updates).
TEST_F(ScenarioServerTest, TheServerAnswersWhileAScenarioLoads) {
  // Some seconds of loading: a tenth of the work under the emulator, which
  // runs it some fifteen times slower.
#if defined(GAUGE_TESTS_EMULATED)
  constexpr int kUpdates = 3000;
  write("long.scn", "advance 4000\nupdate 3000\nshow time\n");
#else
  constexpr int kUpdates = 30000;
  write("long.scn", "advance 40000\nupdate 30000\nshow time\n");
#endif
  // The polling loop ends on this flag. The other results are written before it is set and read
  // after the join, so they need no protection of their own.
  std::atomic<bool> loaded{false};
  Answer load;
  double load_took = 0;
  std::thread loading([&] {
    // The load has a client of its own, so that the requests polling meanwhile do not queue behind
    // it on one connection.
    httplib::Client c("127.0.0.1", port);
    // Longer than the fixture's minute, since this request is answered only when the whole
    // scenario has run.
    c.set_read_timeout(120, 0);
    const auto started = std::chrono::steady_clock::now();
    const auto r = c.Post("/api/scenario?path=long.scn", "", "application/x-www-form-urlencoded");
    load = r ? Answer{r->status, "", r->body} : Answer{0, "", "no answer"};
    load_took = seconds_since(started);
    loaded = true;
  });
  // The longest wait of any single read, which is what the test is about; an average would hide
  // one read that was held up.
  double slowest = 0;
  int rounds = 0;
  bool seen_loading = false, changes_tried = false;
  while (!loaded) {
    for (const char* path : {"/api/windows", "/api/state"}) {
      const auto asked = std::chrono::steady_clock::now();
      const Answer a = get(path);
      slowest = std::max(slowest, seconds_since(asked));
      EXPECT_EQ(a.status, 200) << path << ": " << a.body;
      // The status is checked before the body is parsed, as a failed read need not carry JSON.
      if (a.status == 200 && std::string(path) == "/api/state" && a.json()["loading"] == true) seen_loading = true;
    }
    // Tried once and only after a read has reported the load, so the refusals cannot be due to
    // asking before it began.
    if (seen_loading && !changes_tried) {
      // The first time the load is seen under way: every change is refused.
      changes_tried = true;
      for (const char* change : {"/api/click?window=50&x=90&y=112", "/api/press?window=50&x=90&y=112",
                                 "/api/set?var=PanelLights&value=1", "/api/step", "/api/pause",
                                 "/api/scenario?path=long.scn", "/api/panel/undo?revision=0"}) {
        // Pause and a second load are among the refused changes, so the script runs to its end
        // undisturbed.
        const Answer a = post(change);
        EXPECT_EQ(a.status, 409) << change << ": " << a.body;
        EXPECT_NE(a.body.find("a scenario is loading"), std::string::npos) << change << ": " << a.body;
      }
    }
    ++rounds;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  loading.join();
  ASSERT_EQ(load.status, 200) << load.body;
  // Guards the test itself: a load over in a moment would let the reads pass without ever
  // competing with it.
  EXPECT_GT(load_took, 2) << "a load this short shows nothing of the reads around it";
  EXPECT_TRUE(seen_loading);
  EXPECT_TRUE(changes_tried);
  EXPECT_GT(rounds, 5);
  EXPECT_LT(slowest, 1) << "a read waited for the load (which took " << load_took << " s)";
  // Loaded whole, as a run of the script makes it, and running.
  EXPECT_NE(load.json()["output"].get<std::string>().find("\"updates\":" + std::to_string(kUpdates) + "}"),
            std::string::npos)
      << load.body;
  // The session runs on after the load, so the update count below can only be bounded from below.
  const Json s = get("/api/state").json();
  EXPECT_EQ(s["loading"], false);
  EXPECT_FALSE(s["paused"].get<bool>());
  EXPECT_EQ(s["error"], "");
  EXPECT_GE(s["updates"].get<std::uint64_t>(), static_cast<std::uint64_t>(kUpdates));
}

// The list offers what a load takes, however deep, and nothing it refuses:
// four folders down are listed and load, five neither.
TEST(ScenarioFilesTest, ListingAndLoadingAgreeAtEveryDepth) {
  const fs::path root = fs::temp_directory_path() / ("gaugebench_deep_scenarios_" + std::to_string(::getpid()));
  // One file for each depth from none to five folders, so that the limit is tried from both sides:
  // four.scn is the last to be taken and five.scn the first to be refused.
  const std::vector<std::string> names = {"top.scn", "a/one.scn", "a/b/two.scn", "a/b/c/three.scn", "a/b/c/d/four.scn",
                                          "a/b/c/d/e/five.scn"};
  for (const std::string& n : names) {
    fs::create_directories((root / n).parent_path());
    std::ofstream(root / n) << "update\n";
  }
  const bench::ScenarioFiles files({root});
  const std::vector<std::string> listed = files.list();
  for (const std::string& n : names) {
    SCOPED_TRACE(n);
    const bool deep = n == "a/b/c/d/e/five.scn";
    // Listed and not deep have to agree in both directions: a file missing from the list fails,
    // and so does one offered that a load would refuse.
    EXPECT_EQ(std::find(listed.begin(), listed.end(), n) != listed.end(), !deep);
    bool loads = true;
    try {
      // resolve reports a refusal by throwing, which is caught below; for the files within the
      // limit it has to give the canonical path.
      EXPECT_EQ(files.resolve(n), fs::canonical(root / n));
    } catch (const std::exception& e) {
      loads = false;
      EXPECT_NE(std::string(e.what()).find("at most 4 folders deep"), std::string::npos) << e.what();
    }
    EXPECT_EQ(loads, !deep);
  }
  // The loop looks only for the known names; the size shows that the list holds nothing else.
  EXPECT_EQ(listed.size(), names.size() - 1);
  fs::remove_all(root);
}

}  // namespace
