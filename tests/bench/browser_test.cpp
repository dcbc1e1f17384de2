// The live panel in a real browser: headless chromium, driven through
// chromedriver's WebDriver API, loads the page of a live session of the
// example panel, clicks the com frequency knob of Nav Comm 1 on the radio
// stack's picture with real pointer events, and the frequency's pixels on
// the picture change within the frames that follow; a designer's own panel
// shows its warnings, placeholders and outside view; the gauge reference
// opens with every picture.  Skipped, saying why,
// where chromium or chromedriver is not installed (scripts/setup.sh
// installs both).
//
// chromedriver and every process it starts run in a process group of
// their own, which the test kills whatever happens (and the kernel kills
// chromedriver should the test itself die).
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <tuple>

#include <gtest/gtest.h>

#include "bench/front/live_session.h"
#include "bench/output/catalogue.h"
#include "bench/output/panel_layout.h"
#include "bench/front/server.h"
#include "scratch_folder.h"
#include "tests/gauges_dir.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;
using bench_test::ScratchFolder;
using namespace std::chrono_literals;

constexpr const char* kChromium = "/usr/bin/chromium";
constexpr const char* kChromedriver = "/usr/bin/chromedriver";

// Nav Comm 1 (placement 34) on the radio stack (window 50): the com MHz
// display (element 7, box 65 x 31 at gauge pixel 51,23) and the MHz-up half
// of its knob (gauge pixels 83..114, 23..53).
constexpr int kRadioStack = 50, kNavComm1 = 34, kComMhz = 7;
constexpr int kKnobX = 90, kKnobY = 30;
constexpr int kTextX = 51, kTextY = 23, kTextWidth = 65, kTextHeight = 31;

int free_port() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof a;
  if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &size) != 0)
    throw std::runtime_error("no free port on the loopback");
  ::close(s);
  return ntohs(a.sin_port);
}

// A program run in a process group of its own, its output into a file.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const fs::path& log) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setpgid(0, 0);
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != parent) ::_exit(126);
      if (out >= 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
      }
      ::execv(args[0], args.data());
      ::_exit(127);
    }
    if (out >= 0) ::close(out);
    if (pid_ < 0) throw std::runtime_error("cannot start " + argv[0]);
    ::setpgid(pid_, pid_);  // either side may come first
  }
  ~Child() { stop(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // The whole group: asked to end, then killed.
  void stop() {
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGTERM);
    for (int i = 0; i < 40 && ::waitpid(pid_, nullptr, WNOHANG) == 0; ++i) std::this_thread::sleep_for(50ms);
    ::kill(-pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

// Every process whose command line holds `marker` (the test's own profile
// folder, so only the browser this test started): killed by its id.
void kill_marked(const std::string& marker) {
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "cmdline", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().find(marker) != std::string::npos) ::kill(std::stoi(name), SIGKILL);
  }
}

std::string tail_of(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  const std::string text = s.str();
  return text.size() > 3000 ? text.substr(text.size() - 3000) : text;
}

// chromedriver's WebDriver API, one session.
class WebDriver {
 public:
  explicit WebDriver(int port) : http_("127.0.0.1", port) {
    http_.set_connection_timeout(5, 0);
    http_.set_read_timeout(60, 0);
  }
  ~WebDriver() {
    if (!session_.empty()) http_.Delete(("/session/" + session_).c_str());
  }

  bool ready() {
    const auto r = http_.Get("/status");
    return r && r->status == 200 && Json::parse(r->body)["value"]["ready"] == true;
  }
  void start(const std::vector<std::string>& chromium_args) {
    const Json options = {{"binary", kChromium}, {"args", chromium_args}};
    const Json body = {{"capabilities", {{"alwaysMatch", {{"browserName", "chrome"}, {"goog:chromeOptions", options}}}}}};
    session_ = call("POST", "/session", body)["sessionId"].get<std::string>();
  }
  void go(const std::string& url) { call("POST", path("/url"), {{"url", url}}); }
  Json run(const std::string& script, const Json& args = Json::array()) {
    return call("POST", path("/execute/sync"), {{"script", script}, {"args", args}});
  }
  // A left click with the mouse at a point of the viewport; held for
  // `milliseconds`, a held press.
  void click(int x, int y, int milliseconds = 50) {
    const Json pointer = {
        {"type", "pointer"},
        {"id", "mouse"},
        {"parameters", {{"pointerType", "mouse"}}},
        {"actions",
         {{{"type", "pointerMove"}, {"duration", 0}, {"origin", "viewport"}, {"x", x}, {"y", y}},
          {{"type", "pointerDown"}, {"button", 0}},
          {{"type", "pause"}, {"duration", milliseconds}},
          {{"type", "pointerUp"}, {"button", 0}}}}};
    call("POST", path("/actions"), {{"actions", Json::array({pointer})}});
  }

 private:
  std::string path(const std::string& command) const { return "/session/" + session_ + command; }
  Json call(const std::string& method, const std::string& where, const Json& body) {
    const auto r = http_.Post(where.c_str(), body.dump(), "application/json");
    if (!r) throw std::runtime_error(method + " " + where + ": no answer from chromedriver (" + httplib::to_string(r.error()) + ")");
    const Json answer = Json::parse(r->body, nullptr, false);
    if (r->status != 200 || answer.is_discarded())
      throw std::runtime_error(method + " " + where + ": " + std::to_string(r->status) + " " + r->body.substr(0, 2000));
    return answer["value"];
  }

  httplib::Client http_;
  std::string session_;
};

// The in-page checks: a hash of the picture's pixels in a rectangle, taken
// at every frame the page shows.
constexpr const char* kWatchFrames = R"(
const [ident, x, y, w, h] = arguments;
const img = document.getElementById('window-' + ident);
const canvas = document.createElement('canvas');
const hash = () => {
  canvas.width = img.naturalWidth;
  canvas.height = img.naturalHeight;
  const g = canvas.getContext('2d');
  g.drawImage(img, 0, 0);
  const d = g.getImageData(x, y, w, h).data;
  let v = 2166136261;
  for (let i = 0; i < d.length; i++) v = Math.imul(v ^ d[i], 16777619) >>> 0;
  return v;
};
window.testFrames = [];
img.addEventListener('load', () => window.testFrames.push({ time: performance.now(), hash: hash() }));
window.testPointer = [];
for (const type of ['pointerdown', 'pointerup', 'pointermove', 'pointercancel', 'click'])
  document.addEventListener(type, (e) => window.testPointer.push([type, e.clientX, e.clientY, e.target.id || e.target.tagName]), true);
return hash();
)";

constexpr const char* kFirstFrame = R"(
const img = document.getElementById('window-' + arguments[0]);
return Boolean(img && img.complete && img.naturalWidth > 0 && window.livePanel.frames[arguments[0]] > 0);
)";

constexpr const char* kPlaceOnScreen = R"(
const img = document.getElementById('window-' + arguments[0]);
img.scrollIntoView({ block: 'center', inline: 'center' });
const r = img.getBoundingClientRect();
return [r.left, r.top, r.width, r.height];
)";

constexpr const char* kFramesAndClick =
    "return { frames: window.testFrames, click: window.livePanel.lastClick || null, pointer: window.testPointer, "
    "message: document.getElementById('message').textContent };";

template <typename Check>
bool wait_for(Check&& check, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    if (check()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return check();
}

// Headless chromium under chromedriver, in a folder of its own; when it
// goes, chromedriver and every process the browser started are killed and
// the folder removed.
class HeadlessBrowser {
 public:
  HeadlessBrowser()
      : dir_(fs::temp_directory_path() / ("gaugebench_browser_" + std::to_string(::getpid()))), port_(free_port()) {
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "profile");
    // Whatever the browser leaves behind comes back to this process.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    chromedriver_.emplace(std::vector<std::string>{kChromedriver, "--port=" + std::to_string(port_),
                                                   "--log-path=" + (dir_ / "chromedriver.log").string()},
                          dir_ / "chromedriver.out");
  }
  ~HeadlessBrowser() {
    driver_.reset();
    chromedriver_->stop();
    kill_marked((dir_ / "profile").string());
    // The browser's helpers that outlived their parents came to this
    // process (a subreaper): collect them.
    for (int i = 0; i < 40; ++i) {
      const pid_t done = ::waitpid(-1, nullptr, WNOHANG);
      if (done < 0) break;
      if (done == 0) std::this_thread::sleep_for(50ms);
    }
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  HeadlessBrowser(const HeadlessBrowser&) = delete;
  HeadlessBrowser& operator=(const HeadlessBrowser&) = delete;

  // A browser session; runtime_error when chromedriver does not come up.
  WebDriver& start() {
    driver_.emplace(port_);
    if (!wait_for([&] { return driver_->ready(); }, 20s)) throw std::runtime_error("chromedriver did not come up");
    std::vector<std::string> args{"--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                                  "--disable-background-networking", "--disable-component-update", "--disable-sync",
                                  "--disable-dev-shm-usage", "--window-size=1600,1100",
                                  "--user-data-dir=" + (dir_ / "profile").string()};
    // Chromium will not start as root with its sandbox on; a user's runs keep it.
    if (::geteuid() == 0) args.push_back("--no-sandbox");
    driver_->start(args);
    return *driver_;
  }
  std::string log_tail() const { return tail_of(dir_ / "chromedriver.log"); }

 private:
  fs::path dir_;
  int port_;
  std::optional<Child> chromedriver_;
  std::optional<WebDriver> driver_;
};

// A live session of a panel served on a free loopback port, stopped when
// it goes.
class ServedPanel {
 public:
  explicit ServedPanel(const bench::LiveSession::Options& o)
      : session_(o, script_output_), server_(session_, {"127.0.0.1", 0, {GAUGE_EXAMPLES_DIR}}), port_(server_.bind()) {
    listening_ = std::thread([this] { server_.listen(); });
    session_.start();
  }
  ~ServedPanel() {
    server_.stop();
    listening_.join();
  }
  ServedPanel(const ServedPanel&) = delete;
  ServedPanel& operator=(const ServedPanel&) = delete;

  bench::LiveSession& session() { return session_; }
  int port() const { return port_; }

 private:
  std::ostringstream script_output_;
  bench::LiveSession session_;
  bench::PanelServer server_;
  int port_;
  std::thread listening_;
};

TEST(BrowserTest, AClickOnTheRadioPictureTunesTheComFrequency) {
  if (!fs::exists(kChromium) || !fs::exists(kChromedriver))
    GTEST_SKIP() << "no browser here: " << kChromium << " or " << kChromedriver
                 << " is missing (Debian packages chromium and chromium-driver; scripts/setup.sh installs them)";

  // The example panel, both radios on, running live.
  bench::LiveSession::Options o;
  o.gauges_dir = test_gauges_dir();
  o.panel = GAUGE_EXAMPLES_DIR "/panel.cfg";
  o.script = GAUGE_TEST_SCENARIOS_DIR "/radios_on.scn";
  ServedPanel served(o);
  bench::LiveSession& session = served.session();
  const int port = served.port();

  const auto com_text = [&] {
    return session.inspect([](bench::LiveSession::View v) {
      const auto& text = v.host.placement(kNavComm1).elements.at(kComMhz).text;
      return std::string(text.data());
    });
  };
  ASSERT_EQ(com_text(), "118");
  // Where the knob and the frequency lie on the window's picture.
  const auto [x0, y0, scale_x, scale_y] = session.inspect([](bench::LiveSession::View v) {
    const bench::Placement& p = v.host.placement(kNavComm1);
    const auto [w, h] = bench::placed_size(p);
    const auto [bw, bh] = p.background;
    return std::tuple(p.x, p.y, double(w) / bw, double(h) / bh);
  });
  const int knob_x = static_cast<int>(x0 + (kKnobX + 0.5) * scale_x), knob_y = static_cast<int>(y0 + (kKnobY + 0.5) * scale_y);
  const Json text_box = {kRadioStack, static_cast<int>(x0 + kTextX * scale_x), static_cast<int>(y0 + kTextY * scale_y),
                         static_cast<int>(kTextWidth * scale_x), static_cast<int>(kTextHeight * scale_y)};
  // The server's own mapping agrees on the knob.
  {
    const auto at = session.inspect([&](bench::LiveSession::View v) { return bench::gauge_point(v.host, kRadioStack, knob_x, knob_y); });
    ASSERT_TRUE(at);
    ASSERT_EQ(at->placement, kNavComm1);
    ASSERT_EQ(at->x, kKnobX);
    ASSERT_EQ(at->y, kKnobY);
  }

  HeadlessBrowser browser;
  std::string failure;
  try {
    WebDriver& driver = browser.start();
    driver.go("http://127.0.0.1:" + std::to_string(port) + "/");
    if (!wait_for([&] { return driver.run(kFirstFrame, {kRadioStack}).get<bool>(); }, 30s))
      throw std::runtime_error("the page showed no picture of the radio stack");

    const auto before = driver.run(kWatchFrames, text_box).get<std::uint32_t>();
    // The display is still before the click: two frames, the same pixels.
    if (!wait_for([&] { return driver.run(kFramesAndClick)["frames"].size() >= 2; }, 20s))
      throw std::runtime_error("the page stopped showing frames");
    const Json still = driver.run(kFramesAndClick)["frames"];
    for (const Json& f : still) EXPECT_EQ(f["hash"].get<std::uint32_t>(), before) << "the display changed by itself";
    const std::size_t frames_before_click = still.size();

    const Json r = driver.run(kPlaceOnScreen, {kRadioStack});
    const double left = r[0], top = r[1], width = r[2], height = r[3];
    const auto [natural_w, natural_h] =
        session.inspect([](bench::LiveSession::View v) { return bench::window_size(v.host, kRadioStack); });
    // The knob's window pixel wherever the page puts the picture: pointer
    // positions are whole CSS pixels, so the first whole one inside the
    // pixel's square (the picture is shown at least at its own size).
    const auto inside = [](double edge) { return static_cast<int>(std::ceil(edge - 1e-9)); };
    driver.click(inside(left + knob_x * width / natural_w), inside(top + knob_y * height / natural_h));

    // The bench's answer reaches the page, then two frames more at most.
    Json seen;
    const auto after_click = [&] {
      seen = driver.run(kFramesAndClick);
      if (seen["click"].is_null()) return false;
      const double acknowledged = seen["click"]["time"];
      int later = 0;
      for (const Json& f : seen["frames"]) later += f["time"].get<double>() > acknowledged;
      return later >= 2;
    };
    if (!wait_for(after_click, 20s)) throw std::runtime_error("no click came back, or no frames after it: " + seen.dump());
    EXPECT_EQ(seen["click"]["placement"], kNavComm1) << seen["click"].dump();
    EXPECT_EQ(seen["click"]["gauge_x"], kKnobX);
    EXPECT_EQ(seen["click"]["gauge_y"], kKnobY);
    // Every frame fetched after the click was answered shows it: at the
    // latest the second frame after the answer, at the earliest any frame
    // after the click went out.
    const double acknowledged = seen["click"]["time"];
    int after = 0;
    bool changed = false;
    for (std::size_t i = frames_before_click; i < seen["frames"].size(); ++i) {
      const Json& f = seen["frames"][i];
      changed = changed || f["hash"].get<std::uint32_t>() != before;
      if (f["time"].get<double>() > acknowledged && ++after == 2) break;
    }
    EXPECT_TRUE(changed) << "the frequency's pixels did not change within two frames of the click: " << seen.dump();

    // It was the click: the bench shows the com frequency one MHz up (the
    // display blinks while the tuning runs, so look until it shows).
    std::string text;
    EXPECT_TRUE(wait_for([&] { return (text = com_text()) == "119"; }, 10s)) << "com MHz reads \"" << text << "\"";

    // Held for a second, the knob's rectangle repeats at every panel update
    // (18 a second) until the pointer comes up, and then it stops.
    const auto shown_mhz = [&] {
      std::string t;
      wait_for([&] { return !(t = com_text()).empty(); }, 5s);  // past a blink
      return t.empty() ? -1 : std::stoi(t);
    };
    driver.click(inside(left + knob_x * width / natural_w), inside(top + knob_y * height / natural_h), 1000);
    std::this_thread::sleep_for(500ms);  // the page's release on its way to the bench
    const int released = shown_mhz();
    EXPECT_GE(released, 122) << "a held knob stepped no more than a click or two: " << released << " MHz";
    EXPECT_LE(released, 136) << "it ran on past the second it was held";
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(shown_mhz(), released) << "the knob went on stepping after its release";
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) FAIL() << failure << "\nchromedriver's log ends:\n" << browser.log_tail();
}

// A designer's own panel on the live page: its warnings listed in full, each
// missing gauge named under its window, the virtual cockpit shown under its
// own name with no box to close it, and the see-through black of the main
// window's background letting the outside view show behind the picture.
TEST(BrowserTest, ADesignersPanelShowsItsWarningsPlaceholdersAndOutsideView) {
  if (!fs::exists(kChromium) || !fs::exists(kChromedriver))
    GTEST_SKIP() << "no browser here: " << kChromium << " or " << kChromedriver << " is missing";
  // The designer's gauges folder: a module under another case, one in a subfolder.
  const ScratchFolder gauges("gaugebench_browser_gauges_");
  copy_modules_as_a_designer_keeps_them(gauges.path);
  bench::LiveSession::Options o;
  o.gauges_dir = gauges.path.string();
  o.panel = GAUGE_TEST_PANELS_DIR "/own_panel/panel.cfg";
  ServedPanel served(o);
  bench::LiveSession& session = served.session();
  const int port = served.port();
  const auto [warnings, placeholders, vc_ident] = session.inspect([](bench::LiveSession::View v) {
    return std::tuple(v.host.panel_warnings(), v.host.placeholders().size(), v.host.windows().back().ident);
  });
  ASSERT_EQ(warnings.size(), 6u);
  ASSERT_EQ(placeholders, 3u);

  HeadlessBrowser browser;
  std::string failure;
  try {
    WebDriver& driver = browser.start();
    driver.go("http://127.0.0.1:" + std::to_string(port) + "/");
    constexpr const char* kReady = R"(
const main = document.getElementById('window-0'), vc = document.getElementById('window-' + arguments[0]);
return document.querySelectorAll('#warnings li').length > 0 && Boolean(main && main.complete && main.naturalWidth > 0)
    && Boolean(vc && vc.complete && vc.naturalWidth > 0);
)";
    if (!wait_for([&] { return driver.run(kReady, {vc_ident}).get<bool>(); }, 30s))
      throw std::runtime_error("the page showed no warnings or no pictures");
    const Json seen = driver.run(R"(
const text = (list) => [...list].map((e) => e.textContent.trim());
const items = [...document.querySelectorAll('#windows li')];
const vcItem = items.find((li) => li.textContent.startsWith('virtual cockpit'));
const main = document.getElementById('window-0');
const canvas = document.createElement('canvas');
canvas.width = main.naturalWidth;
canvas.height = main.naturalHeight;
const g = canvas.getContext('2d');
g.drawImage(main, 0, 0);
const alpha = (x, y) => g.getImageData(x, y, 1, 1).data[3];
return {
  count: document.getElementById('warning-count').textContent,
  hidden: document.getElementById('panel-warnings').hidden,
  warnings: text(document.querySelectorAll('#warnings li')),
  placeholders: text(document.querySelectorAll('#windows .placeholder')),
  vcItem: vcItem ? vcItem.textContent.trim() : null,
  vcBox: vcItem ? vcItem.querySelector('input') !== null : null,
  captions: text(document.querySelectorAll('#pictures figcaption')),
  size: [main.naturalWidth, main.naturalHeight],
  sky: alpha(5, 5), gauge: alpha(60, 130),
  behind: getComputedStyle(main).backgroundImage,
};
)",
                                 {vc_ident});
    EXPECT_EQ(seen["count"], "6") << seen.dump();
    EXPECT_EQ(seen["hidden"], false);
    EXPECT_EQ(seen["warnings"], Json(warnings)) << "the page lists the panel file's warnings as the bench has them";
    const Json expected_placeholders = {"placeholder: LVLD\\B767oh!Big Gauge at 380,90 (line 25)",
                                        "placeholder: Q918_Instr!No Such Gauge at 510,90 (line 26)",
                                        "placeholder: rcb-gauges/Other!Fuel at 10,10 (line 43)"};
    EXPECT_EQ(seen["placeholders"], expected_placeholders) << seen.dump();
    EXPECT_EQ(seen["vcItem"], "virtual cockpit Vcockpit01 ($VC01)");
    EXPECT_EQ(seen["vcBox"], false) << "a virtual cockpit has no box to close it";
    const Json captions = seen["captions"];
    EXPECT_NE(std::find(captions.begin(), captions.end(), "virtual cockpit Vcockpit01 ($VC01)"), captions.end())
        << captions.dump();
    EXPECT_NE(std::find(captions.begin(), captions.end(), "Tableau de bord \u00E9quip\u00E9 (MAIN_PANEL), ident 0"),
              captions.end())
        << "the Latin-1 title reaches the page as its letters: " << captions.dump();
    EXPECT_EQ(seen["size"], Json({640, 400}));
    EXPECT_EQ(seen["sky"], 0) << "the background's black is see-through";
    EXPECT_EQ(seen["gauge"], 255) << "the airspeed indicator is not";
    EXPECT_NE(seen["behind"].get<std::string>().find("linear-gradient"), std::string::npos)
        << "an outside view behind the picture: " << seen["behind"].dump();
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) FAIL() << failure << "\nchromedriver's log ends:\n" << browser.log_tail();
}

// The gauge reference as a designer opens it: the page from its folder in
// the browser, every picture loaded, a section for every published gauge,
// every link inside the page leading somewhere.
TEST(BrowserTest, TheGaugeReferenceShowsEveryGaugeWithItsPictures) {
  if (!fs::exists(kChromium) || !fs::exists(kChromedriver))
    GTEST_SKIP() << "no browser here: " << kChromium << " or " << kChromedriver << " is missing";
  const ScratchFolder scratch("gaugebench_reference_");
  const fs::path& out = scratch.path;
  bench::write_catalogue(test_gauges_dir(), {"TARVEK_Avionics", "Q918_Instr", "Wendal_Switches"}, out.string());

  HeadlessBrowser browser;
  std::string failure;
  try {
    WebDriver& driver = browser.start();
    driver.go("file://" + (out / "index.html").string());
    constexpr const char* kLoaded = "return document.readyState === 'complete';";
    if (!wait_for([&] { return driver.run(kLoaded).get<bool>(); }, 30s)) throw std::runtime_error("the page did not load");
    const Json seen = driver.run(R"(
const images = [...document.images];
const broken = images.filter(i => !i.complete || i.naturalWidth === 0).map(i => i.getAttribute('src'));
const links = [...document.querySelectorAll('a[href]')];
const dangling = links.filter(a => { const h = a.getAttribute('href');
  return !h.startsWith('#') || !document.getElementById(h.slice(1)); }).map(a => a.getAttribute('href'));
const sections = [...document.querySelectorAll('section.gauge')];
const untitled = sections.filter(s => !s.querySelector('h3') || !s.querySelector('img')).map(s => s.id);
return { images: images.length, broken, links: links.length, dangling, sections: sections.length, untitled };
)");
    EXPECT_EQ(seen["sections"], 77) << seen.dump();
    EXPECT_GE(seen["images"].get<int>(), 77 * 2) << seen.dump();
    EXPECT_TRUE(seen["broken"].empty()) << "pictures that do not load: " << seen["broken"].dump();
    EXPECT_GE(seen["links"].get<int>(), 77) << seen.dump();
    EXPECT_TRUE(seen["dangling"].empty()) << "links that lead nowhere: " << seen["dangling"].dump();
    EXPECT_TRUE(seen["untitled"].empty()) << "sections without a title or a picture: " << seen["untitled"].dump();
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) FAIL() << failure << "\nchromedriver's log ends:\n" << browser.log_tail();
}

}  // namespace
