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
#include <array>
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
#include "session_layout.h"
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
  // Pointer and key actions, as a person makes them: `pointer` and `keys`
  // are the actions of a mouse and of the keyboard.
  void perform(const Json& pointer, const Json& keys = Json::array()) {
    Json sources = Json::array();
    if (!pointer.empty())
      sources.push_back({{"type", "pointer"}, {"id", "mouse"}, {"parameters", {{"pointerType", "mouse"}}}, {"actions", pointer}});
    if (!keys.empty()) sources.push_back({{"type", "key"}, {"id", "keyboard"}, {"actions", keys}});
    call("POST", path("/actions"), {{"actions", sources}});
  }
  // A press at one point of the viewport, moved to another over
  // `milliseconds`, released there.
  void drag(int x1, int y1, int x2, int y2, int milliseconds = 300) {
    perform(Json::array({{{"type", "pointerMove"}, {"duration", 0}, {"origin", "viewport"}, {"x", x1}, {"y", y1}},
                         {{"type", "pointerDown"}, {"button", 0}},
                         {{"type", "pointerMove"}, {"duration", milliseconds / 2}, {"origin", "viewport"},
                          {"x", (x1 + x2) / 2}, {"y", (y1 + y2) / 2}},
                         {{"type", "pointerMove"}, {"duration", milliseconds / 2}, {"origin", "viewport"}, {"x", x2}, {"y", y2}},
                         {{"type", "pointerUp"}, {"button", 0}}}));
  }
  // A key pressed with modifiers held ("\uE009" Control, "\uE008" Shift).
  void press_key(const std::string& key, const std::vector<std::string>& modifiers = {}) {
    Json keys = Json::array();
    for (const std::string& m : modifiers) keys.push_back({{"type", "keyDown"}, {"value", m}});
    keys.push_back({{"type", "keyDown"}, {"value", key}});
    keys.push_back({{"type", "keyUp"}, {"value", key}});
    for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) keys.push_back({{"type", "keyUp"}, {"value", *m}});
    perform(Json::array(), keys);
  }
  // Keys typed into the element a CSS selector finds, the caret at the end
  // of its text ("\uE009a\uE000": Ctrl+A, all of its text).  The element is
  // focused in the page's own turn and the keys go to whatever has the
  // focus, so a list the page draws again between finding the element and
  // typing cannot leave the keys with a stale element.
  void type(const std::string& selector, const std::string& text) {
    const Json focused = run(R"(
const e = document.querySelector(arguments[0]);
if (!e) return false;
e.focus();
if (typeof e.setSelectionRange === 'function') e.setSelectionRange(e.value.length, e.value.length);
return document.activeElement === e;)", {selector});
    if (focused != true) throw std::runtime_error("nothing to type into at " + selector);
    // Control ("\uE009") stays down until the null key ("\uE000").
    Json keys = Json::array();
    bool control = false;
    for (std::size_t at = 0; at < text.size();) {
      const auto length = static_cast<std::size_t>(
          (static_cast<unsigned char>(text[at]) < 0x80) ? 1 : (static_cast<unsigned char>(text[at]) < 0xE0) ? 2
                                                          : (static_cast<unsigned char>(text[at]) < 0xF0) ? 3 : 4);
      const std::string key = text.substr(at, length);
      at += length;
      if (key == "\uE000") {
        if (control) keys.push_back({{"type", "keyUp"}, {"value", "\uE009"}});
        control = false;
      } else if (key == "\uE009") {
        keys.push_back({{"type", "keyDown"}, {"value", key}});
        control = true;
      } else {
        keys.push_back({{"type", "keyDown"}, {"value", key}});
        keys.push_back({{"type", "keyUp"}, {"value", key}});
      }
    }
    if (control) keys.push_back({{"type", "keyUp"}, {"value", "\uE009"}});
    perform(Json::array(), keys);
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
const hash = () => {
  const d = img.getContext('2d').getImageData(x, y, w, h).data;
  let v = 2166136261;
  for (let i = 0; i < d.length; i++) v = Math.imul(v ^ d[i], 16777619) >>> 0;
  return v;
};
window.testFrames = [];
img.addEventListener('frame', () => window.testFrames.push({ time: performance.now(), hash: hash() }));
window.testPointer = [];
for (const type of ['pointerdown', 'pointerup', 'pointermove', 'pointercancel', 'click'])
  document.addEventListener(type, (e) => window.testPointer.push([type, e.clientX, e.clientY, e.target.id || e.target.tagName]), true);
return hash();
)";

constexpr const char* kFirstFrame = R"(
const img = document.getElementById('window-' + arguments[0]);
return Boolean(img && img.width > 0 && window.livePanel.frames[arguments[0]] > 0);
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

    // Every open window is shown at the stream's rate, two frames a panel
    // update, from one connection: at 30 frames/s or more.  Under the 32-bit
    // build's emulator the server draws several times slower than it does
    // natively, and the page keeps at least the rate it had when it polled.
#if defined(GAUGE_TESTS_EMULATED)
    constexpr double kLeastFrameRate = 10;
#else
    constexpr double kLeastFrameRate = 30;
#endif
    constexpr const char* kFrameCounts = R"(
const counts = {};
for (const [ident, n] of Object.entries(window.livePanel.frames)) counts[ident] = n;
return { time: performance.now(), counts, bytes: window.livePanel.streamBytes,
         shown: [...document.querySelectorAll('#pictures canvas.panel-picture')].map((c) => c.dataset.window) };)";
    const Json first = driver.run(kFrameCounts);
    std::this_thread::sleep_for(2s);
    const Json second = driver.run(kFrameCounts);
    const double seconds = (second["time"].get<double>() - first["time"].get<double>()) / 1000;
    ASSERT_GE(second["shown"].size(), 2u) << second.dump();
    for (const Json& ident : second["shown"]) {
      const std::string w = ident.get<std::string>();
      const double rate = (second["counts"].value(w, 0) - first["counts"].value(w, 0)) / seconds;
      EXPECT_GE(rate, kLeastFrameRate) << "window " << w << " shown at " << rate << " frames/s";
    }
    const double bytes_per_second = (second["bytes"].get<double>() - first["bytes"].get<double>()) / seconds;
    EXPECT_LT(bytes_per_second, 400e3) << "the stream sends more than what changed";
    std::printf("the page showed every window at about %.1f frames/s, from %.0f bytes/s\n",
                (second["counts"].value("50", 0) - first["counts"].value("50", 0)) / seconds, bytes_per_second);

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

    // The bench's answer reaches the page; the click shows at the next
    // panel update, which the stream's next frame brings: within two panel
    // updates and two frames of the answer (milliseconds).
    constexpr double kShownWithin = 2 * 1000.0 / 18 + 2 * 1000.0 / bench::PanelServer::kFramesPerSecond;
    Json seen;
    const auto after_click = [&] {
      seen = driver.run(kFramesAndClick);
      if (seen["click"].is_null()) return false;
      const double acknowledged = seen["click"]["time"];
      for (const Json& f : seen["frames"])
        if (f["time"].get<double>() > acknowledged + kShownWithin) return true;
      return false;
    };
    if (!wait_for(after_click, 20s)) throw std::runtime_error("no click came back, or no frames after it: " + seen.dump());
    EXPECT_EQ(seen["click"]["placement"], kNavComm1) << seen["click"].dump();
    EXPECT_EQ(seen["click"]["gauge_x"], kKnobX);
    EXPECT_EQ(seen["click"]["gauge_y"], kKnobY);
    // A frame shown after the click went out and by then shows it.
    const double acknowledged = seen["click"]["time"];
    bool changed = false;
    for (std::size_t i = frames_before_click; i < seen["frames"].size(); ++i) {
      const Json& f = seen["frames"][i];
      if (f["time"].get<double>() > acknowledged + kShownWithin) break;
      changed = changed || f["hash"].get<std::uint32_t>() != before;
    }
    EXPECT_TRUE(changed) << "the frequency's pixels did not change within " << kShownWithin
                         << " ms of the click's answer: " << seen.dump();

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
return document.querySelectorAll('#warnings li').length > 0 && Boolean(main && main.width > 0)
    && Boolean(vc && vc.width > 0);
)";
    if (!wait_for([&, vc = vc_ident] { return driver.run(kReady, {vc}).get<bool>(); }, 30s))
      throw std::runtime_error("the page showed no warnings or no pictures");
    const Json seen = driver.run(R"(
const text = (list) => [...list].map((e) => e.textContent.trim());
const items = [...document.querySelectorAll('#windows li')];
const vcItem = items.find((li) => li.textContent.startsWith('virtual cockpit'));
const main = document.getElementById('window-0');
const canvas = document.createElement('canvas');
canvas.width = main.width;
canvas.height = main.height;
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
  size: [main.width, main.height],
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

// A designer lays out the example panel on the live page, with real pointer
// and key events, while its gauges run: a gauge dragged by 40 pixels and
// nudged with the arrow keys, another resized from its corner (snapping to
// the first one's edge), one added from the palette and its parameters
// string changed (its picture shows it at once), two undos and one redo,
// Ctrl+S; the saved file is the panel with exactly those lines changed.  A
// save from a page that is behind, and one outside the panel's folder, are
// refused with their reasons.
TEST(BrowserTest, ADesignerRearrangesThePanelUndoesAndSavesIt) {
  if (!fs::exists(kChromium) || !fs::exists(kChromedriver))
    GTEST_SKIP() << "no browser here: " << kChromium << " or " << kChromedriver << " is missing";
  const ScratchFolder folder("gaugebench_browser_editing_");
  const fs::path panel = folder.path / "panel.cfg";
  fs::copy_file(GAUGE_EXAMPLES_DIR "/panel.cfg", panel);
  const auto read = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const std::string original = read(panel);
  bench::LiveSession::Options o;
  o.gauges_dir = test_gauges_dir();
  o.panel = panel.string();
  ServedPanel served(o);
  bench::LiveSession& session = served.session();
  const int port = served.port();
  // The main panel's lines: Tachometer, Oil_Indicator (the last).
  constexpr int kTachometer = 46, kOil = 52;

  HeadlessBrowser browser;
  std::string failure;
  try {
    WebDriver& driver = browser.start();
    driver.go("http://127.0.0.1:" + std::to_string(port) + "/");
    if (!wait_for([&] { return driver.run(kFirstFrame, {0}).get<bool>(); }, 30s))
      throw std::runtime_error("the page showed no picture of the main panel");
    const auto rect = [&](const std::string& selector) {
      const Json r = driver.run(R"(
const e = document.querySelector(arguments[0]);
if (!e) return null;
e.scrollIntoView({ block: 'nearest', inline: 'nearest' });
const r = e.getBoundingClientRect();
return [r.left, r.top, r.width, r.height];)", {selector});
      if (r.is_null()) throw std::runtime_error("nothing on the page matches " + selector);
      return std::array<double, 4>{r[0], r[1], r[2], r[3]};
    };
    const auto centre = [](const std::array<double, 4>& r) {
      return std::pair(static_cast<int>(r[0] + r[2] / 2), static_cast<int>(r[1] + r[3] / 2));
    };
    const auto model = [&] { return driver.run("return window.panelEditor.model;"); };
    const auto at_revision = [&](int revision) {
      Json m;
      if (!wait_for([&] { m = model(); return !m.is_null() && m["revision"] == revision; }, 20s))
        throw std::runtime_error("the page did not reach revision " + std::to_string(revision) + ": " +
                                 driver.run("return document.getElementById('edit-message').textContent;").dump());
      return m;
    };
    const auto line_text = [](const Json& m, int line) {
      for (const Json& w : m["windows"])
        for (const Json& g : w["gauges"])
          if (g["line"] == line) return g["text"].get<std::string>();
      return std::string();
    };
    const auto box = [](int line) { return ".edit-layer[data-window=\"0\"] .edit-box[data-line=\"" + std::to_string(line) + "\"]"; };

    // Edit mode, beside Pause.
    const auto [ex, ey] = centre(rect("#edit"));
    driver.click(ex, ey);
    if (!wait_for([&] { return driver.run("return document.querySelectorAll('.edit-layer[data-window=\"0\"] .edit-box').length;") == 33; }, 20s))
      throw std::runtime_error("edit mode showed no boxes on the main panel");
    const std::uint64_t updates_before = session.status().updates;

    // The oil indicator dragged 40 pixels right, then nudged one left and
    // ten down.
    const auto [ox, oy] = centre(rect(box(kOil)));
    driver.drag(ox, oy, ox + 40, oy);
    Json m = at_revision(2);
    EXPECT_EQ(line_text(m, kOil), "gauge32=Q918_Instr!Oil_Indicator, 550, 680, 160");
    driver.press_key("\uE012");
    at_revision(3);
    driver.press_key("\uE015", {"\uE008"});
    m = at_revision(4);
    EXPECT_EQ(line_text(m, kOil), "gauge32=Q918_Instr!Oil_Indicator, 549, 690, 160");

    // The tachometer selected, resized from its lower right corner by 40
    // pixels: in proportion, its right edge snapping to the oil
    // indicator's, one pixel short.
    const auto [tx, ty] = centre(rect(box(kTachometer)));
    driver.click(tx, ty);
    const auto [hx, hy] = centre(rect(box(kTachometer) + " .handle.se"));
    driver.drag(hx, hy, hx + 40, hy);
    m = at_revision(5);
    EXPECT_EQ(line_text(m, kTachometer), "gauge26=Q918_Instr!Tachometer, 510, 510, 199");

    // The registration placard from the palette, found by name, dropped
    // on the main panel at its default size.
    driver.type("#palette-search", "registration");
    const Json cards = driver.run("return [...document.querySelectorAll('#palette-list .card')].filter((c) => !c.hidden).map((c) => c.dataset.gauge);");
    EXPECT_EQ(cards, Json::array({"Q918_Instr!Registration"}));
    const auto [cx, cy] = centre(rect("#palette-list .card[data-gauge=\"Q918_Instr!Registration\"]"));
    const auto layer = rect(".edit-layer[data-window=\"0\"]");
    const int drop_x = static_cast<int>(std::ceil(layer[0] + 700)), drop_y = static_cast<int>(std::ceil(layer[1] + 700));
    driver.drag(cx, cy, drop_x, drop_y, 400);
    m = at_revision(6);
    const int added_x = static_cast<int>(std::floor(drop_x - layer[0])), added_y = static_cast<int>(std::floor(drop_y - layer[1]));
    const std::string added = "gauge33=Q918_Instr!Registration, " + std::to_string(added_x) + ", " + std::to_string(added_y);
    EXPECT_EQ(line_text(m, kOil + 1), added);
    EXPECT_EQ(driver.run("return window.panelEditor.selected;"), kOil + 1) << "the gauge added is not the one selected";

    // Its parameters string: the placard's own registration, shown at once.
    const Json placard = driver.run(R"(
for (const w of window.panelEditor.model.windows) for (const g of w.gauges) if (g.line === arguments[0]) return g.box;
return null;)", {kOil + 1});
    const Json watch = {0, placard[0], placard[1], placard[2], placard[3]};
    const auto hash_now = [&] { return driver.run(kWatchFrames, watch).get<std::uint32_t>(); };
    std::this_thread::sleep_for(500ms);  // frames drawn since the placard came
    const std::uint32_t plain = hash_now();
    driver.type("#sel-parameters", "tN123AB\uE007");
    m = at_revision(7);
    EXPECT_EQ(line_text(m, kOil + 1), added + ", , , tN123AB");
    EXPECT_TRUE(wait_for([&] { return hash_now() != plain; }, 10s)) << "the placard's picture did not change with its parameters";

    // Two undos, one redo: the placard back without its parameters.
    const auto [fx, fy] = centre(rect("#edit-file"));
    driver.click(fx, fy);  // out of the parameters field
    driver.press_key("z", {"\uE009"});
    at_revision(8);
    driver.press_key("z", {"\uE009"});
    m = at_revision(9);
    EXPECT_EQ(line_text(m, kOil + 1), "");
    driver.press_key("z", {"\uE009", "\uE008"});
    m = at_revision(10);
    EXPECT_EQ(line_text(m, kOil + 1), added);

    // Saved with Ctrl+S: the panel with those lines and nothing else changed.
    driver.press_key("s", {"\uE009"});
    if (!wait_for([&] { return fs::exists(folder.path / "panel.cfg.bak") && read(panel) != original; }, 20s))
      throw std::runtime_error("Ctrl+S saved nothing: " + driver.run("return document.getElementById('edit-message').textContent;").dump());
    std::string expected = original;
    const auto replace = [&](const std::string& from, const std::string& to) {
      const std::size_t at = expected.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      expected.replace(at, from.size(), to);
    };
    replace("gauge32=Q918_Instr!Oil_Indicator, 510, 680, 160\n", "gauge32=Q918_Instr!Oil_Indicator, 549, 690, 160\n" + added + "\n");
    replace("gauge26=Q918_Instr!Tachometer, 510, 510, 160\n", "gauge26=Q918_Instr!Tachometer, 510, 510, 199\n");
    EXPECT_EQ(read(panel), expected);
    EXPECT_EQ(read(folder.path / "panel.cfg.bak"), original);
    EXPECT_GT(session.status().updates, updates_before) << "the gauges stopped while they were edited";
    // The saved file places every gauge where the bench shows it.
    bench_test::expect_session_runs(read(panel), panel.string(), session);

    // With Alt held a corner resizes out of proportion: the line gets a
    // height.  (The corner lies under the placard's box: the selected
    // gauge's handles come first.)
    const auto [t2x, t2y] = centre(rect(box(kTachometer)));
    driver.click(t2x, t2y);
    const auto [h2x, h2y] = centre(rect(box(kTachometer) + " .handle.se"));
    const Json before_alt = driver.run(R"(
for (const w of window.panelEditor.model.windows) for (const g of w.gauges) if (g.line === arguments[0]) return g.box;)", {kTachometer});
    driver.perform(Json::array({{{"type", "pointerMove"}, {"duration", 0}, {"origin", "viewport"}, {"x", h2x}, {"y", h2y}},
                                {{"type", "pointerDown"}, {"button", 0}},
                                {{"type", "pointerMove"}, {"duration", 150}, {"origin", "viewport"}, {"x", h2x}, {"y", h2y + 15}},
                                {{"type", "pointerMove"}, {"duration", 150}, {"origin", "viewport"}, {"x", h2x}, {"y", h2y + 30}},
                                {{"type", "pointerUp"}, {"button", 0}},
                                {{"type", "pause"}, {"duration", 0}}}),
                   Json::array({{{"type", "keyDown"}, {"value", "\uE00A"}},
                                {{"type", "pause"}, {"duration", 0}},
                                {{"type", "pause"}, {"duration", 0}},
                                {{"type", "pause"}, {"duration", 0}},
                                {{"type", "pause"}, {"duration", 0}},
                                {{"type", "keyUp"}, {"value", "\uE00A"}}}));
    m = at_revision(11);
    EXPECT_EQ(line_text(m, kTachometer), "gauge26=Q918_Instr!Tachometer, 510, 510, 199, " +
                                             std::to_string(before_alt[3].get<int>() + 30));

    // The radio stack renamed in the windows list: its caption follows.
    driver.type("#window-editor-list li:nth-child(2) .window-field input", "\uE009a\uE000Radios\uE007");
    at_revision(12);
    std::string caption;
    EXPECT_TRUE(wait_for([&] {
      caption = driver.run("return document.getElementById('window-50').closest('figure').querySelector('figcaption').textContent;").get<std::string>();
      return caption.starts_with("Radios (RADIO_STACK_PANEL)");
    }, 10s)) << caption;

    // A save from a page behind the panel, and one outside its folder, are
    // refused and write nothing.
    httplib::Client other("127.0.0.1", port);
    const auto stale = other.Post("/api/panel/save?revision=9", "", "text/plain");
    ASSERT_TRUE(stale);
    EXPECT_EQ(stale->status, 409);
    EXPECT_NE(stale->body.find("has changed since revision 9"), std::string::npos) << stale->body;
    driver.type("#save-name", "../elsewhere.cfg");
    const auto [sx, sy] = centre(rect("#save-as"));
    driver.click(sx, sy);
    std::string said;
    EXPECT_TRUE(wait_for([&] {
      said = driver.run("return document.getElementById('edit-message').textContent;").get<std::string>();
      return said.find("is refused") != std::string::npos;
    }, 10s)) << said;
    EXPECT_FALSE(fs::exists(folder.path.parent_path() / "elsewhere.cfg"));
    EXPECT_EQ(read(panel), expected);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) FAIL() << failure << "\nchromedriver's log ends:\n" << browser.log_tail();
}

}  // namespace
