// Test_Broken: a Windows module with deliberate faults, for checking that
// the file checker finds them.  Built only by the win32 build; never loaded.
//   - "Test Dial" declares 90 mm where the table says 100;
//   - its icon draws bitmap 555, which the module does not hold;
//   - its mouse list closes the whole-gauge parent twice;
//   - "Test Lamp" is listed twice, the second time out of table order;
//   - an extra function is exported beside Linkage and ImportTable, and it
//     imports a system function that is not on the allowed list.
#include "framework/declare.h"

namespace broken {

using namespace gauge;

namespace dial {
extern GaugeHeader gauge;
extern GaugeIcon lamp;
constexpr ElementRows row{&gauge};
constinit GaugeStatic face = row.static_image(100, at(0, 0), 0x3, next_list<lamp>);
constinit GaugeIcon lamp = row.icon(555, 1, at(4, 4), 0x3, no_failures, var(101));
constinit MouseRect mouse_rects[] = {whole_gauge(), parent_end(), parent_end(), list_end()};
constinit GaugeHeader gauge = gauge_header("Test Dial", root<face>, 90, mouse_rects);
}  // namespace dial

namespace lamp {
extern GaugeHeader gauge;
constexpr ElementRows row{&gauge};
constinit GaugeStatic base = row.static_image(110, at(0, 0), 0x3);
constinit MouseRect mouse_rects[] = {whole_gauge(), parent_end(), list_end()};
constinit GaugeHeader gauge = gauge_header("Test Lamp", root<base>, 19, mouse_rects);
}  // namespace lamp

}  // namespace broken

// The table is written out by hand: GAUGE_MODULE_TABLE would refuse to
// compile the repeated gauge.
namespace gauge {
namespace {
constexpr TableEntry kBrokenGauges[] = {
    {0, &broken::dial::gauge}, {1, &broken::lamp::gauge}, {1, &broken::lamp::gauge}, {kTableEnd, nullptr}};
}
GaugeHeader* const module_first_gauge = &broken::dial::gauge;
}  // namespace gauge
extern "C" {
GAUGE_EXPORT constinit auto Linkage = gauge::make_linkage(gauge::module_init, gauge::module_deinit, gauge::kBrokenGauges);
}

extern "C" __declspec(dllimport) unsigned long __stdcall GetTickCount();
extern "C" __declspec(dllexport) int broken_extra_export() { return GetTickCount() != 0; }
