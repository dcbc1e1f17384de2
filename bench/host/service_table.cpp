/*
 * Builds the table of service routines that gauges call and routes those calls to a
 * ServiceReceiver. Each slot number has its own instance of Slot, so a plain function knows which
 * slot it serves, counts the call in the live table and then acts inside serve_module. Slots
 * without a routine of their own throw a RunError naming the slot. One BenchServiceTable can be
 * live at a time, from its constructor to its destructor.
 */
#include "bench/host/service_table.h"

#include <string>
#include <utility>

#include "bench/host/module_code.h"
#include "bench/base/run_error.h"

namespace bench {

namespace {
BenchServiceTable* live_table = nullptr;
}  // namespace

// The routine in each slot: counts the call, marks host code, and acts.
template <unsigned N>
struct Slot {
  // Counts before the routine acts, so a call that then fails is counted too.
  static BenchServiceTable& table() {
    if (live_table == nullptr) throw RunError("a gauge called the host while no bench host was running");
    ++live_table->calls_[N];
    return *live_table;
  }
  static BENCH_SERVES void GAUGE_CALL lookup_var(gauge::VariableRecord* record) {
    serve_module([&] { table().receiver_.lookup_var(record); });
  }
  // The gauge gets 1 once the receiver returns, whatever it did with the event.
  static BENCH_SERVES std::int32_t GAUGE_CALL key_event(std::uint32_t event, std::uint32_t parameter) {
    return serve_module([&] {
      table().receiver_.key_event(event, parameter);
      return 1;
    });
  }
  // Serves the toggle, close and open slots alike; N tells the receiver which was called.
  static BENCH_SERVES std::int32_t GAUGE_CALL window(std::uint32_t ident) {
    return serve_module([&] {
      table().receiver_.window_request(N, ident);
      return 1;
    });
  }
  // Only counts the call: the element list is not walked here, as Placements::update goes through
  // the elements itself.
  static BENCH_SERVES std::int32_t GAUGE_CALL element_list(gauge::ElementHeader*) {
    return serve_module([&] {
      table();
      return 1;
    });
  }
  static BENCH_SERVES std::int32_t GAUGE_CALL element_list_with_arg(gauge::ElementHeader*, std::uintptr_t) {
    return serve_module([&] {
      table();
      return 1;
    });
  }
  static BENCH_SERVES void GAUGE_CALL trap() {
    serve_module([&] {
      table();
      throw RunError("a gauge called service slot " + std::to_string(N) + ", which the host does not offer");
    });
  }
};

namespace {

// The cast drops the function's type, so the compiler cannot check that a routine's signature
// suits its slot. Whoever fills a slot must match what gauges pass.
template <typename F>
gauge::AnyService any(F f) {
  return reinterpret_cast<gauge::AnyService>(f);
}

// Expands to one assignment a slot; a count of 3 would fill slots 0, 1 and 2.
template <unsigned... N>
void fill_traps(gauge::ServiceTable& table, std::integer_sequence<unsigned, N...>) {
  ((table.slot[N] = any(&Slot<N>::trap)), ...);
}

gauge::ServiceTable make_table() {
  using namespace gauge;
  ServiceTable t{};
  // Traps go into every slot first and the served ones are overwritten below; the other way round
  // would wipe them out.
  fill_traps(t, std::make_integer_sequence<unsigned, kServiceSlotCount>{});
  t.slot[kSlotElementListQuery] = any(&Slot<kSlotElementListQuery>::element_list);
  t.slot[kSlotElementListInstall] = any(&Slot<kSlotElementListInstall>::element_list_with_arg);
  t.slot[kSlotElementListInitialize] = any(&Slot<kSlotElementListInitialize>::element_list);
  t.slot[kSlotElementListUpdate] = any(&Slot<kSlotElementListUpdate>::element_list);
  t.slot[kSlotElementListGenerate] = any(&Slot<kSlotElementListGenerate>::element_list_with_arg);
  t.slot[kSlotElementListPlot] = any(&Slot<kSlotElementListPlot>::element_list);
  t.slot[kSlotElementListKill] = any(&Slot<kSlotElementListKill>::element_list);
  t.slot[kSlotPanelWindowToggle] = any(&Slot<kSlotPanelWindowToggle>::window);
  t.slot[kSlotTriggerKeyEvent] = any(&Slot<kSlotTriggerKeyEvent>::key_event);
  t.slot[kSlotLookupVar] = any(&Slot<kSlotLookupVar>::lookup_var);
  t.slot[kSlotPanelWindowCloseIdent] = any(&Slot<kSlotPanelWindowCloseIdent>::window);
  t.slot[kSlotPanelWindowOpenIdent] = any(&Slot<kSlotPanelWindowOpenIdent>::window);
  return t;
}

}  // namespace

// A second table throws before it touches live_table, and as its destructor then does not run, the
// first stays in place.
BenchServiceTable::BenchServiceTable(ServiceReceiver& receiver) : receiver_(receiver), table_(make_table()) {
  if (live_table != nullptr) throw RunError("only one bench host can run at a time");
  live_table = this;
}

BenchServiceTable::~BenchServiceTable() { live_table = nullptr; }

}  // namespace bench
