// The switch buttons on the bench: the command language of their
// parameters strings, the install-time picture and help, and panel
// stepping.
#include <dlfcn.h>

#include <optional>
#include <string>

#include "framework/linkage.h"

#include "tests/bench/bench_fixture.h"
#include "tests/gauges_dir.h"

namespace bench_test {
namespace {

using Request = std::pair<unsigned, std::uint32_t>;
// The request slots a click can produce. Each Request pairs one of these with the window ident it
// was made for, so {kToggle, 50} reads as "toggle window 50".
constexpr unsigned kOpen = gauge::kSlotPanelWindowOpenIdent;
constexpr unsigned kClose = gauge::kSlotPanelWindowCloseIdent;
constexpr unsigned kToggle = gauge::kSlotPanelWindowToggle;

// Shared by the click tests. The host comes from BenchTest, and click_button() leaves its button
// placed, so a test that needs a fresh module has to rebuild the host itself.
class ButtonsTest : public BenchTest {
 protected:
  // Places a button, clicks it, and returns the window requests it made.
  std::vector<Request> click_button(const char* gauge, std::optional<std::string> parameters) {
    const int p = host->place(std::string("Wendal_Switches!") + gauge, std::move(parameters));
    // The result is dropped on purpose: this clears whatever was recorded up to the placement, so
    // a caller reading events() afterwards sees only what the click sent.
    events();
    // The host's request list keeps growing over its lifetime. Remembering its length here lets
    // several calls on one host each return only their own requests.
    const std::size_t before = host->window_requests().size();
    host->click(p, 8, 8);
    std::vector<Request> made;
    for (std::size_t i = before; i < host->window_requests().size(); ++i)
      made.emplace_back(host->window_requests()[i].slot, host->window_requests()[i].ident);
    return made;
  }
};

TEST_F(ButtonsTest, TheModulePublishesAll31ButtonsAndOneInitRoutine) {
  const auto& gauges = host->module("Wendal_Switches").gauges();
  ASSERT_EQ(gauges.size(), 31u);
  for (std::size_t i = 0; i < gauges.size(); ++i) {
    // The names are one-based with two digits: index 8 gives Button09 and index 9 gives Button10.
    const std::string name = (i < 9 ? "Button0" : "Button") + std::to_string(i + 1);
    EXPECT_EQ(gauges[i]->name, name);
    EXPECT_EQ(gauges[i]->default_width_mm, 19u);
  }
  const gauge::ModuleLinkage<0>* linkage = host->module("Wendal_Switches").linkage();
  // This must be an ASSERT, because the next line dereferences the pointer.
  ASSERT_NE(linkage, nullptr);
  EXPECT_EQ(linkage->init, linkage->deinit) << "one routine fills both words";
}

TEST_F(ButtonsTest, ClicksRunOpensThenClosesThenTogglesThenKeys) {
  const struct {
    const char* what;
    const char* gauge;
    // nullopt and "" are different inputs: the first places the button with no string at all, the
    // second with an empty one.
    std::optional<std::string> parameters;
    // Requests are expected grouped by kind, not in the order written. "cMAIN_PANEL oGPS_PANEL"
    // gives the open of 225 first, then the close of 0.
    std::vector<Request> requests;
    std::vector<Event> events;
  } cases[] = {
      {"null string: the button's own window", "Button01", std::nullopt, {{kToggle, 0}}, {}},
      {"empty string: Button12 toggles 50", "Button12", "", {{kToggle, 50}}, {}},
      {"comment only is not empty: nothing", "Button12", "/ note tp", {}, {}},
      {"opens before closes", "Button01", "cMAIN_PANEL oGPS_PANEL", {{kOpen, 225}, {kClose, 0}}, {}},
      {"every toggle", "Button01", "t50 t75", {{kToggle, 50}, {kToggle, 75}}, {}},
      {"a comment ends the commands", "Button01", "t50 # t75", {{kToggle, 50}}, {}},
      {"all kinds in their order", "Button01", "p1 tCOMPASS_PANEL cRADIO_STACK_PANEL oRADIO_STACK_PANEL",
       {{kOpen, 50}, {kClose, 50}, {kToggle, 75}}, {{keyevent::kPanelStepForward, 0}}},
      {"negative panels are skipped", "Button01", "o-5", {}, {}},
      {"unknown names fall back to their number", "Button01", "oFOO", {{kOpen, 0}}, {}},
      {"a number", "Button01", "o 125", {{kOpen, 125}}, {}},
      {"a letter with no text after it", "Button01", "o", {}, {}},
      {"p-3 steps back three times", "Button01", "p-3", {},
       {{keyevent::kPanelStepBack, 0}, {keyevent::kPanelStepBack, 0}, {keyevent::kPanelStepBack, 0}}},
      {"p alone", "Button01", "p", {}, {{keyevent::kPanelStepZero, 0}}},
      {"p0", "Button01", "p0", {}, {{keyevent::kPanelStepZero, 0}}},
      {"only the first p counts", "Button01", "p2 p5", {},
       {{keyevent::kPanelStepForward, 0}, {keyevent::kPanelStepForward, 0}}},
  };
  for (const auto& c : cases) {
    // The old host must go before the new one is built. With a plain assignment make_unique would
    // run first, and both hosts would exist at once.
    host.reset();
    host = std::make_unique<bench::Host>(test_gauges_dir());
    // The click has to come before the events() check below, which reads the key events that this
    // same click sent.
    EXPECT_EQ(click_button(c.gauge, c.parameters), c.requests) << c.what;
    EXPECT_EQ(events(), c.events) << c.what;
  }
}

// The count does not fit in 32 bits, so this covers both the parsing of an oversized number and
// the limit of 1000 key events for one click.
TEST_F(ButtonsTest, AHugeStepCountIsCut) {
  click_button("Button01", "p999999999999");
  EXPECT_EQ(events().size(), 1000u);
}

TEST_F(ButtonsTest, InstallSetsPictureAndHelpFromTheString) {
  const struct {
    const char* what;
    const char* gauge;
    const char* parameters;
    // When the b command is rejected the button keeps its own picture, 10 for Button01 and 120 for
    // Button12.
    std::int32_t bitmap;
    // A rejected help number clears the help instead of keeping the default: Button12 has 43910
    // when its string is commented out, but 0 after "h1000".
    std::uint32_t help;
  } cases[] = {
      {"b70", "Button01", "b70", 70, 0},
      {"not a multiple of 10", "Button01", "b75", 10, 0},
      {"below 10", "Button01", "b5", 10, 0},
      {"above 310", "Button01", "b320", 10, 0},
      {"no digits", "Button01", "bx", 10, 0},
      {"an invalid b skips the h", "Button01", "b75 hTOGGLE_GPS_WINDOW", 10, 0},
      {"help by number", "Button01", "h43911", 10, 43911},
      {"help by name", "Button01", "hTOGGLE_GPS_WINDOW", 10, 43911},
      {"help below 40960 is none", "Button12", "h1000", 120, 0},
      {"both", "Button12", "b310 hTOGGLE_FUEL_WINDOW", 310, 43914},
      {"commented", "Button12", "#b310", 120, 43910},
  };
  for (const auto& c : cases) {
    // Install changes outlive a gauge while its module stays loaded. Without a fresh host, the 70
    // set by the first case would still show in the second, which expects 10.
    host.reset();
    host = std::make_unique<bench::Host>(test_gauges_dir());
    const int p = host->place(std::string("Wendal_Switches!") + c.gauge, std::string(c.parameters));
    EXPECT_EQ(element(p, 0).element->bitmap, c.bitmap) << c.what;
    EXPECT_EQ(host->pointer_at(p, 1, 1).help, c.help) << c.what;
    // Read at (8, 8), the point click_button() clicks, while the help is read at (1, 1).
    EXPECT_EQ(host->pointer_at(p, 8, 8).cursor, 5) << c.what;
  }
}

TEST_F(ButtonsTest, InstallChangesPersistWhileTheModuleStaysLoaded) {
  const int first = host->place("Wendal_Switches!Button05", std::string("b200 h43913"));
  host->remove(first);
  // Placed without a string, so the 200 and 43913 checked below can only be left over from the
  // first placement. The host must not be rebuilt in between.
  const int again = host->place("Wendal_Switches!Button05", std::nullopt);
  EXPECT_EQ(element(again, 0).element->bitmap, 200);
  EXPECT_EQ(host->pointer_at(again, 1, 1).help, 43913u);
}

TEST_F(ButtonsTest, EachButtonTogglesItsOwnWindowWithAnEmptyString) {
  const std::pair<const char*, std::uint32_t> cases[] = {
      {"Button11", 225}, {"Button13", 75}, {"Button14", 10}, {"Button15", 200}, {"Button16", 200},
      {"Button17", 100}, {"Button18", 125}, {"Button19", 150}, {"Button20", 175}, {"Button21", 250},
      {"Button31", 0},
  };
  // One host serves all the cases. Windows may repeat, as 200 does for Button15 and Button16, and
  // every click still makes its own request.
  for (const auto& [gauge, window] : cases) {
    EXPECT_EQ(click_button(gauge, ""), (std::vector<Request>{{kToggle, window}})) << gauge;
  }
}

TEST_F(ButtonsTest, PanelSteppingMovesTheFocusAcrossThePanelsWindows) {
  host->add_window(0, true, "Main");
  // Windows 50 and 75 start hidden, so the test also shows that stepping to a window makes it
  // visible.
  host->add_window(50, false, "Radio");
  host->add_window(75, false, "Compass");
  // All three buttons sit on window 0, so each click starts from there, whichever window had the
  // focus before.
  const int next = host->place("Wendal_Switches!Button01", std::string("p1"), 0);
  const int back = host->place("Wendal_Switches!Button02", std::string("p-1"), 0);
  const int home = host->place("Wendal_Switches!Button03", std::string("p0"), 0);
  EXPECT_EQ(host->focused_window(), 0);
  host->click(next, 8, 8);
  EXPECT_EQ(host->focused_window(), 50);
  EXPECT_EQ(host->visible_windows(), (std::vector<int>{0, 50}));
  host->click(back, 8, 8);  // clicking on the main panel focuses it first, then steps back: wraps to 75
  EXPECT_EQ(host->focused_window(), 75);
  host->click(home, 8, 8);
  EXPECT_EQ(host->focused_window(), 0);
}

}  // namespace
}  // namespace bench_test
