// Tachometer, EGT_CHT_Indicator, FF_Man_Press_Indicator, Oil_Indicator,
// Vac_Amp_Indicator and Fuel_Qty: the engine and fuel gauges.  Their
// needles are driven straight from the simulation through nonlinearity
// tables made from the dial scales the faces are drawn with (scales.h).
// The tachometer carries an hour meter of six rolling strips; the dual
// gauges (one face, a needle on each half) can be placed for engine 2 to 4
// by a digit in their parameters string (engine_select.h).
//
// Reads:   EngineRpm, EngineRunningTime; ExhaustGasTemperature,
//          CylinderHeadTemperature, EgtReference; ManifoldPressure,
//          FuelFlow; OilTemperature, OilPressure; Suction, Ammeter;
//          FuelLeftTank, FuelRightTank - the engine's own copies where one
//          is selected (Suction, Ammeter and the tanks have none).
// Sends:   EgtIndicatorConnect (20480) when the EGT gauge is connected; the
//          host sends EgtReferenceUp / Down (the selected engine's) from
//          the reference knob's halves, repeating while held.
// Shares:  nothing; engine selection keeps each gauge's declared numbers.
#include <cmath>

#include "framework/declare.h"
#include "framework/sim_names.h"
#include "instruments/engine_select.h"
#include "instruments/gauges.h"
#include "instruments/scales.h"

namespace instruments {

using namespace gauge;

namespace {

// The strips of the hour meter roll into their next digit over the last
// 36 seconds before it.
constexpr double kRollSeconds = 36;

// One strip of the hour meter for a running time t in seconds.  The strip's
// y maximum M is ten of its steps; within one turn of the strip (r, from 0
// up to M) it rests on the digit below r and rolls linearly to the next in
// the last kRollSeconds before it, so each wheel turns over together with
// the wheels to its right, like a mechanical counter.  A running time that
// is not a number shows zeros.
double hour_meter_position(double t, double turn) {
  if (!std::isfinite(t) || !(turn > 0)) return 0;
  const double step = 0.1 * turn;
  const double r = t - std::floor(t / turn) * turn;
  const double below = std::floor(r / step) * step;
  const double above = std::ceil(r / step) * step;
  if (above - r < kRollSeconds) return above + (below - above) * (above - r) / kRollSeconds;
  return below;
}

double GAUGE_CALL hour_meter_wheel(GaugeMovingImage* strip) {
  return hour_meter_position(strip->source_y.value.f, strip->max_y);
}

// The dual engine and fuel gauges: placed for the engine their parameters
// select.
void GAUGE_CALL engine_gauge_callback(GaugeHeader* header, std::int32_t service, std::uintptr_t) {
  if (service == kInstall && header != nullptr) engine_select_walk(header);
}

constexpr FailureRecord* kGaugeFailure = failures<fail(failkey::kEngineGauges, 0)>;
constexpr FailureRecord* kGaugeAndPowerFailures =
    failures<fail(failkey::kEngineGauges, 0), fail(failkey::kElectrical, 2)>;
constexpr std::uint32_t kKnobFlags = kMouseLeftClick | kMouseRepeat;

}  // namespace

// ---------------------------------------------------------------------------
// Tachometer

namespace tachometer {

extern GaugeHeader gauge;
extern GaugeStatic glass;
extern GaugeNeedle needle;
extern GaugeMovingImage running, tenths, units, tens, hundreds, thousands;
constexpr ElementRows row{&gauge};
constinit auto kTable = nonlinearity_table(kRpmPoints);

// clang-format off
//                                                  bitmap  position      pivot         flags   failures
constinit GaugeStatic face           = row.static_image(460, at(0, 0),                   0x4003, next_list<needle>);
constinit GaugeNeedle needle         =   row.needle(470,     at(150, 152), pivot(12, 11), 0x4083, kGaugeFailure,
                                                    var(simvar::kEngineRpm), nonlinear(kTable), next_list<running>);
//                                                                                             x              y: time, y min, y max
constinit GaugeMovingImage running   =     row.moving_image(1010, at(177, 185), 0x4083, no_failures, no_source, 0, 0,
                                               var(simvar::kEngineRunningTime, hour_meter_wheel), 0, 360, next_list<tenths>);
constinit GaugeMovingImage tenths    =       row.moving_image(1000, at(160, 185), 0x4083, no_failures, no_source, 0, 0,
                                                 var(simvar::kEngineRunningTime, hour_meter_wheel), 0, 3600, next_list<units>);
constinit GaugeMovingImage units     =         row.moving_image(490, at(143, 185), 0x4083, no_failures, no_source, 0, 0,
                                                   var(simvar::kEngineRunningTime, hour_meter_wheel), 0, 36000, next_list<tens>);
constinit GaugeMovingImage tens      =           row.moving_image(490, at(126, 185), 0x4083, no_failures, no_source, 0, 0,
                                                     var(simvar::kEngineRunningTime, hour_meter_wheel), 0, 360000, next_list<hundreds>);
constinit GaugeMovingImage hundreds  =             row.moving_image(490, at(109, 185), 0x4083, no_failures, no_source, 0, 0,
                                                       var(simvar::kEngineRunningTime, hour_meter_wheel), 0, 3600000, next_list<thousands>);
constinit GaugeMovingImage thousands =               row.moving_image(490, at(92, 185), 0x4083, no_failures, no_source, 0, 0,
                                                         var(simvar::kEngineRunningTime, hour_meter_wheel), 0, 36000000, next_list<glass>);
constinit GaugeStatic glass          =                 row.static_image(480, at(0, 0),    0x3);

constinit MouseRect mouse_rects[] = {
    whole_gauge(43880),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects);

}  // namespace tachometer

// ---------------------------------------------------------------------------
// EGT_CHT_Indicator

namespace egt_cht {

extern GaugeHeader gauge;
extern GaugeStatic glass;
extern GaugeNeedle egt, cht, reference;
constexpr ElementRows row{&gauge};
constinit auto kEgtTable = nonlinearity_table(kEgtPoints);
constinit auto kChtTable = nonlinearity_table(kChtPoints);
constinit auto kReferenceTable = nonlinearity_table(kEgtReferencePoints);

constexpr std::uint32_t kHelpEgt = 43805, kHelpCht = 43797;
constexpr std::uint32_t kConnectParameter = 20480;

void GAUGE_CALL callback(GaugeHeader* header, std::int32_t service, std::uintptr_t) {
  if (service == kInstall && header != nullptr) {
    engine_select_walk(header);
  } else if (service == kConnect) {
    trigger_key_event(keyevent::kEgtIndicatorConnect, kConnectParameter);
  }
}

// clang-format off
//                                               bitmap  position      pivot          flags   failures
constinit GaugeStatic face      = row.static_image(1060, at(0, 0),                    0x4003, next_list<egt>);
constinit GaugeNeedle egt       =   row.needle(1070,     at(65, 152),  pivot(4, 5),   0x4083, kGaugeFailure,
                                               var(simvar::kExhaustGasTemperature), nonlinear(kEgtTable), next_list<cht>);
constinit GaugeNeedle cht       =     row.needle(1070,   at(232, 150), pivot(5, 5),   0x4083, kGaugeFailure,
                                                 var(simvar::kCylinderHeadTemperature), nonlinear(kChtTable), next_list<glass>);
constinit GaugeStatic glass     =       row.static_image(1080, at(0, 0),              0x3, next_list<reference>);
constinit GaugeNeedle reference =         row.needle(1090, at(65, 152), pivot(18, 17), 0x83, no_failures,
                                                     var(simvar::kEgtReference), nonlinear(kReferenceTable));

constinit MouseRect mouse_rects[] = {
    whole_gauge(),
      mouse_parent(0, 0, 153, 300, kHelpEgt),
      parent_end(),
      mouse_parent(47, 135, 35, 35, kHelpEgt),
        mouse_event(0, 0, 17, 35,  kCursorDecrease, kKnobFlags, keyevent::kEgtReferenceDown),
        mouse_event(17, 0, 17, 35, kCursorIncrease, kKnobFlags, keyevent::kEgtReferenceUp),
      parent_end(),
      mouse_parent(153, 0, 153, 300, kHelpCht),
      parent_end(),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects, callback);

}  // namespace egt_cht

// ---------------------------------------------------------------------------
// Oil_Indicator

namespace oil {

extern GaugeHeader gauge;
extern GaugeStatic glass;
extern GaugeNeedle temperature, pressure;
constexpr ElementRows row{&gauge};
constinit auto kTemperatureTable = nonlinearity_table(kOilTemperaturePoints);
constinit auto kPressureTable = nonlinearity_table(kOilPressurePoints);

// clang-format off
//                                                 bitmap  position      pivot         flags   failures
constinit GaugeStatic face        = row.static_image(1370, at(0, 0),                   0x4003, next_list<temperature>);
constinit GaugeNeedle temperature =   row.needle(1380,     at(65, 152),  pivot(4, 5),  0x4083, kGaugeAndPowerFailures,
                                                 var(simvar::kOilTemperature), nonlinear(kTemperatureTable), next_list<pressure>);
constinit GaugeNeedle pressure    =     row.needle(1380,   at(232, 150), pivot(5, 5),  0x4083, kGaugeAndPowerFailures,
                                                   var(simvar::kOilPressure), nonlinear(kPressureTable), next_list<glass>);
constinit GaugeStatic glass       =       row.static_image(1390, at(0, 0),             0x3);

constinit MouseRect mouse_rects[] = {
    whole_gauge(),
      mouse_parent(0, 0, 150, 300, 43855),
      parent_end(),
      mouse_parent(150, 0, 150, 300, 43854),
      parent_end(),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects, engine_gauge_callback);

}  // namespace oil

// ---------------------------------------------------------------------------
// Vac_Amp_Indicator

namespace vac_amp {

extern GaugeHeader gauge;
extern GaugeStatic glass;
extern GaugeNeedle suction, ammeter;
constexpr ElementRows row{&gauge};
constinit auto kSuctionTable = nonlinearity_table(kSuctionPoints);
constinit auto kAmmeterTable = nonlinearity_table(kAmmeterPoints);

// clang-format off
//                                             bitmap  position      pivot         flags   failures
constinit GaugeStatic face    = row.static_image(1340, at(0, 0),                   0x4003, next_list<suction>);
constinit GaugeNeedle suction =   row.needle(1350,     at(65, 157),  pivot(5, 5),  0x4083, kGaugeFailure,
                                             var(simvar::kSuction), nonlinear(kSuctionTable), next_list<ammeter>);
constinit GaugeNeedle ammeter =     row.needle(1350,   at(232, 157), pivot(5, 5),  0x4083, kGaugeFailure,
                                               var(simvar::kAmmeter), nonlinear(kAmmeterTable), next_list<glass>);
constinit GaugeStatic glass   =       row.static_image(1360, at(0, 0),             0x3);

constinit MouseRect mouse_rects[] = {
    whole_gauge(),
      mouse_parent(0, 0, 150, 300, 43878),
      parent_end(),
      mouse_parent(150, 0, 150, 300, 43787),
      parent_end(),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects, engine_gauge_callback);

}  // namespace vac_amp

// ---------------------------------------------------------------------------
// FF_Man_Press_Indicator

namespace ff_manifold {

extern GaugeHeader gauge;
extern GaugeStatic glass;
extern GaugeNeedle manifold_pressure, fuel_flow;
constexpr ElementRows row{&gauge};
constinit auto kManifoldTable = nonlinearity_table(kManifoldPressurePoints);
constinit auto kFuelFlowTable = nonlinearity_table(kFuelFlowPoints);

// clang-format off
//                                                       bitmap  position      pivot        flags   failures
constinit GaugeStatic face              = row.static_image(290,  at(0, 0),                  0x4003, next_list<manifold_pressure>);
constinit GaugeNeedle manifold_pressure =   row.needle(300,      at(45, 153),  pivot(2, 5), 0x4083, kGaugeFailure,
                                                       var(simvar::kManifoldPressure), nonlinear(kManifoldTable), next_list<fuel_flow>);
constinit GaugeNeedle fuel_flow         =     row.needle(300,    at(232, 153), pivot(2, 5), 0x4083, kGaugeFailure,
                                                         var(simvar::kFuelFlow), nonlinear(kFuelFlowTable), next_list<glass>);
constinit GaugeStatic glass             =       row.static_image(310, at(0, 0),             0x3);

constinit MouseRect mouse_rects[] = {
    whole_gauge(),
      mouse_parent(0, 0, 150, 300, 43846),
      parent_end(),
      mouse_parent(150, 0, 150, 300, 43816),
      parent_end(),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects, engine_gauge_callback);

}  // namespace ff_manifold

// ---------------------------------------------------------------------------
// Fuel_Qty

namespace fuel_quantity {

extern GaugeHeader gauge;
extern GaugeStatic glass;
extern GaugeNeedle left_tank, right_tank;
constexpr ElementRows row{&gauge};
constinit auto kLeftTable = nonlinearity_table(kFuelLeftPoints);
constinit auto kRightTable = nonlinearity_table(kFuelRightPoints);

// clang-format off
//                                                bitmap  position      pivot        flags   failures
constinit GaugeStatic face       = row.static_image(2210, at(0, 0),                  0x4003, next_list<left_tank>);
constinit GaugeNeedle left_tank  =   row.needle(2220,     at(65, 155),  pivot(0, 5), 0x4083, kGaugeAndPowerFailures,
                                                var(simvar::kFuelLeftTank), nonlinear(kLeftTable), next_list<right_tank>);
constinit GaugeNeedle right_tank =     row.needle(2220,   at(235, 155), pivot(0, 5), 0x4083, kGaugeAndPowerFailures,
                                                  var(simvar::kFuelRightTank), nonlinear(kRightTable), next_list<glass>);
constinit GaugeStatic glass      =       row.static_image(2230, at(0, 0),            0x3);

constinit MouseRect mouse_rects[] = {
    whole_gauge(),
      mouse_parent(0, 0, 150, 300, 43817),
      parent_end(),
      mouse_parent(150, 0, 150, 300, 43818),
      parent_end(),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects, engine_gauge_callback);

}  // namespace fuel_quantity

}  // namespace instruments
