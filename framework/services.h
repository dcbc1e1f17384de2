// The host's panel service table as a module sees it, and one forwarding
// routine per slot the modules use.
//
// The host writes the table's address into ImportTable before it calls any
// routine of the module; every call to the host goes through that word.
// Before the table is there (or where the host leaves a slot empty) the
// forwarding routines do nothing: a request that cannot be honoured is
// dropped, never a crash.
#pragma once

#include <cstdint>

#include "framework/records.h"

namespace gauge {

enum ServiceSlot : unsigned {
  kSlotElementListQuery = 24,
  kSlotElementListInstall = 25,
  kSlotElementListInitialize = 26,
  kSlotElementListUpdate = 27,
  kSlotElementListGenerate = 28,
  kSlotElementListPlot = 29,
  kSlotElementListKill = 31,
  kSlotPanelWindowToggle = 35,
  kSlotTriggerKeyEvent = 36,
  kSlotLookupVar = 40,
  kSlotPanelWindowCloseIdent = 45,
  kSlotPanelWindowOpenIdent = 46,
};
inline constexpr unsigned kServiceSlotCount = 47;

// Slot n is the n-th pointer of the table.  Results are never used.
using AnyService = void(GAUGE_CALL*)();
struct ServiceTable {
  AnyService slot[kServiceSlotCount];
};

using ElementListService = std::int32_t(GAUGE_CALL*)(ElementHeader*);
using ElementListServiceWithArg = std::int32_t(GAUGE_CALL*)(ElementHeader*, std::uintptr_t extra);
using PanelWindowService = std::int32_t(GAUGE_CALL*)(std::uint32_t panel_ident);
using TriggerKeyEventService = std::int32_t(GAUGE_CALL*)(std::uint32_t key_event, std::uint32_t parameter);
using LookupVarService = void(GAUGE_CALL*)(VariableRecord*);

// The table the host gave this module, or null before it did.
ServiceTable* host_services();

void element_list_query(ElementHeader* element);
void element_list_install(ElementHeader* element, std::uintptr_t extra);
void element_list_initialize(ElementHeader* element);
void element_list_update(ElementHeader* element);
void element_list_generate(ElementHeader* element, std::uintptr_t extra);
void element_list_plot(ElementHeader* element);
void element_list_kill(ElementHeader* element);
void panel_window_toggle(std::uint32_t panel_ident);
void trigger_key_event(std::uint32_t key_event, std::uint32_t parameter);
void lookup_var(VariableRecord* record);
void panel_window_close_ident(std::uint32_t panel_ident);
void panel_window_open_ident(std::uint32_t panel_ident);

// A local variable record for `token`, refreshed through lookup_var: the way
// routines read simulation variables that their elements do not carry.
VariableRecord read_variable(std::uint32_t token);
inline double read_float(std::uint32_t token) { return read_variable(token).value.f; }
inline std::int32_t read_int(std::uint32_t token) { return read_variable(token).value.i; }

}  // namespace gauge
