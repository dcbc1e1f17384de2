// Back Course Light 1 and Back Course Light 2: a back-course annunciator
// for the first navigation receiver.  The lamp lights while the autopilot
// head's back-course selector is at nav 1 and nav 1 is tuned to a localizer;
// it shows its dark picture otherwise and is never hidden.  With `SenseGps`
// in the parameters string it stays dark while the GPS drives the
// navigation instruments.  The two gauges share the routine and differ only
// in their mounting: the 25 x 25 lamp on its own, or on a 166 x 33 strip.
//
// Reads:   Nav1Frequency (BCD; below 112.00 MHz with an odd tenths digit a
//          localizer), NavSourceIsGps (exactly 1.0 while the GPS drives).
// Sends:   nothing.
// Shares:  reads nav 1's radio power and function selector (Nav Comm 1),
//          the back-course selector (STEERWELL 3B) and `lamp test`
//          (AudioPanel), which lights the lamp whatever else.
#include "avionics/back_course_lights.h"

#include "avionics/module_state.h"
#include "framework/declare.h"
#include "framework/parameters.h"
#include "framework/sim_names.h"
#include "navmath/encodings.h"

namespace avionics {
namespace back_course_lights {

using namespace gauge;

namespace {

constexpr double kDark = 0, kLitPicture = 1;
constexpr std::int32_t kNavTestPosition = 2;     // function selector
constexpr std::int32_t kBackCourseOnNav1 = 1;    // back-course selector

struct Mounting {
  std::int32_t housing_bitmap;
  Point lamp_position;
};
constexpr Mounting kMounting[2] = {
    {300, at(0, 0)},    // the lamp on its own
    {310, at(137, 4)},  // the lamp on a strip
};

// Set at install from each gauge's own parameters string.
template <int L>
std::int32_t sense_gps = 0;

template <int L>
void GAUGE_CALL callback(GaugeHeader* header, std::int32_t service, std::uintptr_t) {
  if (service == kInstall) sense_gps<L> = has_parameter(header, "SenseGps");
}

template <int L>
double GAUGE_CALL lamp_update(GaugeIcon* lamp) {
  if (lamp_test != 0) return lamp->picture_count - 1.0;
  if (nav_radio_power(1) == 0 || nav_function_selector(1) == kNavTestPosition) return kDark;
  if (!navmath::is_localizer_frequency(lamp->source.value.u)) return kDark;
  const double gps_drives = read_float(simvar::kNavSourceIsGps);
  if (sense_gps<L> != 0 && gps_drives == 1.0) return kDark;
  return autopilot_head.back_course_selector == kBackCourseOnNav1 ? kLitPicture : kDark;
}

}  // namespace

template <int L> constexpr ElementRows row{&Records<L>::gauge};

// clang-format off
//                                                             bitmap                      position                  flags failures
template <int L> constinit GaugeStatic Records<L>::housing = row<L>.static_image(kMounting[L].housing_bitmap, at(0, 0), 0x3, next_list<Records<L>::lamp>);
template <int L> constinit GaugeIcon   Records<L>::lamp    =   row<L>.icon(320, 2,          kMounting[L].lamp_position, 0x7,
                                                               failures<fail(failkey::kAvionics, 3), fail(failkey::kElectrical, 3)>,
                                                               var(simvar::kNav1Frequency, lamp_update<L>));

template <int L> constinit MouseRect Records<L>::mouse_rects[] = {
    whole_gauge(41004),
    parent_end(),
    list_end(),
};
// clang-format on

template <int L>
constinit GaugeHeader Records<L>::gauge = gauge_header(kPublishedGauges[Records<L>::kPublished], root<Records<L>::housing>, Records<L>::mouse_rects, callback<L>);

template struct Records<0>;
template struct Records<1>;

}  // namespace back_course_lights
}  // namespace avionics
