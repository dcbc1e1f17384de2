// Back Course Light 1 and 2 on the bench: the lamp lights on a localizer
// on nav 1 with the back-course selector at 1, stays dark (never hidden)
// otherwise, follows the GPS only with SenseGps, and lights for the audio
// panel's lamp test whatever else.
#include <string>

#include "tests/bench/bench_fixture.h"
#include "tests/gauges_dir.h"

namespace bench_test {
namespace {

// Each scenario builds a panel, feeds it simulator variables and mouse clicks, runs an update and
// compares the lamp's picture number with the expected one. The clicks act on the autopilot head,
// the radios and the audio panel, and the light is judged purely by what it then shows. Gauges
// must be placed before they are clicked or read, because both go through the numbers that placing
// returns. A change shows on the lamp only after a further update.
struct Pixel {
  int x, y;
};
// On the autopilot head, the nav/com radios and the audio panel.
constexpr Pixel kBackCourse1{285, 33}, kBackCourse0{285, 43}, kBackCourse2{285, 53};
// Used on both radios: the same pixels are clicked on nav 1 and on nav 2.
constexpr Pixel kNavPowerOff{28, 118}, kNavSelectorTest{300, 120}, kNavSelector0{300, 107};
constexpr Pixel kLampTest{275, 48};
// Element 0 is the housing, whose bitmap MountingsAndHelp checks.
constexpr int kLamp = 1;
// Dark is a picture of its own, so expecting kDark also fails for a lamp that reports -1, as the
// unlit lamps of the course indicators do.
constexpr int kDark = 0, kLit = 1;

const char* const kLights[] = {"TARVEK_Avionics!Back Course Light 1", "TARVEK_Avionics!Back Course Light 2"};

class BackCourseLightTest : public BenchTest {
 protected:
  // The other gauges come first, so the light sees what they set in the
  // same update.
  void place(const char* light, std::optional<std::string> parameters = std::nullopt) {
    audio = host->place("TARVEK_Avionics!AudioPanel", std::nullopt);
    head = host->place("TARVEK_Avionics!STEERWELL 3B", std::nullopt);
    nav1 = host->place("TARVEK_Avionics!Nav Comm 1", std::nullopt);
    nav2 = host->place("TARVEK_Avionics!Nav Comm 2", std::nullopt);
    // Only the light gets the parameters; the other gauges are placed without any.
    lamp_gauge = host->place(light, std::move(parameters));
  }
  void click(int p, Pixel at) { host->click(p, at.x, at.y); }
  // Reading the lamp costs one update, which matters wherever a test counts updates. To look again
  // without advancing the panel, read element() directly.
  int lamp() {
    host->update();
    return element(lamp_gauge, kLamp).picture;
  }
  // These stay -1 until place() runs, so it has to come before click() or lamp().
  int audio = -1, head = -1, nav1 = -1, nav2 = -1, lamp_gauge = -1;
};

// What is clicked after the back-course selector has been set; a case has one of these.
enum class Pilot { kNothing, kNav1Off, kNav1Test, kNav1Selector0, kNav2Off, kNav2Test, kLampTest, kLampTestNav1Off };

// The first row is the lit baseline. The dark rows without SenseGps each change one condition of
// it, so a failure points at that condition. The lamp test rows start from settings that would
// otherwise be dark, so only the lamp test can light them.
TEST_F(BackCourseLightTest, TheLampLightsOnANav1LocalizerFlownBackCourse) {
  // Lets the rows say sense_gps or !sense_gps instead of a bare true or false.
  const bool sense_gps = true;
  const struct {
    const char* what;
    bool sense_gps;
    // The leading 1 of the frequency is left out: 0x1030 is 110.30 and 0x0810 is 108.10.
    std::uint32_t nav1_frequency;  // BCD
    Pixel selector;
    Pilot pilot;
    // A double, so that a row can pass 0.5 and show that only exactly 1 counts as the GPS driving.
    double gps_drives;
    int picture;
  } cases[] = {
      {"110.30 localizer, selector at 1: lit", !sense_gps, 0x1030, kBackCourse1, Pilot::kNothing, 0, kLit},
      {"108.10 localizer: lit", !sense_gps, 0x0810, kBackCourse1, Pilot::kNothing, 0, kLit},
      {"111.90 localizer: lit", !sense_gps, 0x1190, kBackCourse1, Pilot::kNothing, 0, kLit},
      {"110.35 (odd tenths): lit", !sense_gps, 0x1035, kBackCourse1, Pilot::kNothing, 0, kLit},
      {"110.40 VOR: dark", !sense_gps, 0x1040, kBackCourse1, Pilot::kNothing, 0, kDark},
      {"112.10, odd tenths above the localizer band: dark", !sense_gps, 0x1210, kBackCourse1, Pilot::kNothing, 0, kDark},
      {"117.30: dark", !sense_gps, 0x1730, kBackCourse1, Pilot::kNothing, 0, kDark},
      {"selector at 2, back course on nav 2: dark", !sense_gps, 0x1030, kBackCourse2, Pilot::kNothing, 0, kDark},
      {"selector at 0: dark", !sense_gps, 0x1030, kBackCourse0, Pilot::kNothing, 0, kDark},
      {"nav 1 switched off: dark", !sense_gps, 0x1030, kBackCourse1, Pilot::kNav1Off, 0, kDark},
      {"nav 1 at its test position: dark", !sense_gps, 0x1030, kBackCourse1, Pilot::kNav1Test, 0, kDark},
      {"nav 1's selector at 0 still works: lit", !sense_gps, 0x1030, kBackCourse1, Pilot::kNav1Selector0, 0, kLit},
      {"nav 2 switched off is not watched: lit", !sense_gps, 0x1030, kBackCourse1, Pilot::kNav2Off, 0, kLit},
      {"nav 2 at test is not watched: lit", !sense_gps, 0x1030, kBackCourse1, Pilot::kNav2Test, 0, kLit},
      {"without SenseGps the GPS is ignored: lit", !sense_gps, 0x1030, kBackCourse1, Pilot::kNothing, 1, kLit},
      {"SenseGps, GPS driving: dark", sense_gps, 0x1030, kBackCourse1, Pilot::kNothing, 1, kDark},
      {"SenseGps, GPS not driving: lit", sense_gps, 0x1030, kBackCourse1, Pilot::kNothing, 0, kLit},
      {"SenseGps, a GPS value other than exactly 1: lit", sense_gps, 0x1030, kBackCourse1, Pilot::kNothing, 0.5, kLit},
      {"lamp test on a VOR with the selector at 0: lit", !sense_gps, 0x1040, kBackCourse0, Pilot::kLampTest, 0, kLit},
      {"lamp test with nav 1 switched off: lit", !sense_gps, 0x1040, kBackCourse0, Pilot::kLampTestNav1Off, 0, kLit},
      {"lamp test with SenseGps and the GPS driving: lit", sense_gps, 0x1030, kBackCourse1, Pilot::kLampTest, 1, kLit},
  };
  for (const char* light : kLights) {
    for (const auto& c : cases) {
      // Destroys the old host before the next is built; assigning alone would have both alive for
      // a moment. A new host per case keeps clicks and a running lamp test from reaching the next
      // row.
      host.reset();
      host = std::make_unique<bench::Host>(test_gauges_dir());
      place(light, c.sense_gps ? std::optional<std::string>("SenseGps") : std::nullopt);
      host->variables().pin(simvar::kNav1Frequency, c.nav1_frequency);
      host->variables().pin(simvar::kNavSourceIsGps, c.gps_drives);
      click(head, c.selector);
      switch (c.pilot) {
        case Pilot::kNothing: break;
        case Pilot::kNav1Off: click(nav1, kNavPowerOff); break;
        case Pilot::kNav1Test: click(nav1, kNavSelectorTest); break;
        case Pilot::kNav1Selector0: click(nav1, kNavSelector0); break;
        case Pilot::kNav2Off: click(nav2, kNavPowerOff); break;
        case Pilot::kNav2Test: click(nav2, kNavSelectorTest); break;
        // Switches nav 1 off, then falls through to press the lamp test as well.
        case Pilot::kLampTestNav1Off: click(nav1, kNavPowerOff); [[fallthrough]];
        case Pilot::kLampTest: click(audio, kLampTest); break;
      }
      EXPECT_EQ(lamp(), c.picture) << light << ": " << c.what;
    }
  }
}

TEST_F(BackCourseLightTest, TheLampFollowsChangesAndGoesDarkAfterTheLampTest) {
  place(kLights[0]);
  host->variables().pin(simvar::kNav1Frequency, 0x1030);
  EXPECT_EQ(lamp(), kDark) << "the selector starts at 0";
  click(head, kBackCourse1);
  EXPECT_EQ(lamp(), kLit);
  // Retuning to a VOR darkens the lamp first, so the lit lamp below can come only from the lamp
  // test.
  host->variables().pin(simvar::kNav1Frequency, 0x1040);
  EXPECT_EQ(lamp(), kDark);
  click(audio, kLampTest);
  EXPECT_EQ(lamp(), kLit);
  host->update(16);
  // Read without lamp(), which would add an update: one from the lamp() above plus these 16 make
  // 17.
  EXPECT_EQ(element(lamp_gauge, kLamp).picture, kLit) << "17 updates of lamp test";
  // This lamp() runs the 18th update, the first one dark again, so the two checks pin the length
  // of the lamp test exactly.
  EXPECT_EQ(lamp(), kDark);
}

TEST_F(BackCourseLightTest, EachLightKeepsItsOwnSenseGps) {
  // Both on one panel, only the second told to follow the GPS.
  place(kLights[0]);
  // Kept apart from lamp_gauge, which still names the first light, the one lamp() reads.
  const int second = host->place(kLights[1], "SenseGps");
  host->variables().pin(simvar::kNav1Frequency, 0x1030);
  host->variables().pin(simvar::kNavSourceIsGps, 1);
  click(head, kBackCourse1);
  EXPECT_EQ(lamp(), kLit);
  // Relies on the update that lamp() ran just above, so both lights are compared after the same
  // update.
  EXPECT_EQ(element(second, kLamp).picture, kDark);
}

// The lights stand alone here, without radios or head, since only their fixed layout, help and
// cursor are checked.
TEST_F(BackCourseLightTest, MountingsAndHelp) {
  const struct {
    const char* light;
    int housing_bitmap;
    int lamp_x, lamp_y;
  } cases[] = {{kLights[0], 300, 0, 0}, {kLights[1], 310, 137, 4}};
  for (const auto& c : cases) {
    host.reset();
    host = std::make_unique<bench::Host>(test_gauges_dir());
    const int p = host->place(c.light, std::nullopt);
    host->update();
    EXPECT_EQ(element(p, 0).element->bitmap, c.housing_bitmap) << c.light;
    EXPECT_EQ(element(p, kLamp).element->x, c.lamp_x) << c.light;
    EXPECT_EQ(element(p, kLamp).element->y, c.lamp_y) << c.light;
    // Both lights share one help number, so it is not a column of the table.
    EXPECT_EQ(host->pointer_at(p, 10, 10).help, 41004u) << c.light;
    EXPECT_EQ(host->pointer_at(p, 10, 10).cursor, gauge::kCursorNone) << c.light;
  }
}

}  // namespace
}  // namespace bench_test
