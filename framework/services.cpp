/*
 * Turns each host request into an indirect call through one slot of the host's table. Every
 * forwarder asks service for its slot, cast to the matching signature, and calls it only when
 * non-null. The table is looked up afresh on each call and nothing is cached here.
 */
#include "framework/services.h"

#include "framework/linkage.h"

namespace gauge {

ServiceTable* host_services() { return ImportTable.entries[0].table; }

namespace {

// The cast is unchecked, so Service must match the slot's real signature and calling convention.
// Slots stay in range because the highest, 46, is below kServiceSlotCount.
template <typename Service>
Service service(ServiceSlot slot) {
  ServiceTable* table = host_services();
  return table ? reinterpret_cast<Service>(table->slot[slot]) : nullptr;
}

}  // namespace

void element_list_query(ElementHeader* element) {
  if (auto f = service<ElementListService>(kSlotElementListQuery)) f(element);
}
void element_list_install(ElementHeader* element, std::uintptr_t extra) {
  if (auto f = service<ElementListServiceWithArg>(kSlotElementListInstall)) f(element, extra);
}
void element_list_initialize(ElementHeader* element) {
  if (auto f = service<ElementListService>(kSlotElementListInitialize)) f(element);
}
void element_list_update(ElementHeader* element) {
  if (auto f = service<ElementListService>(kSlotElementListUpdate)) f(element);
}
void element_list_generate(ElementHeader* element, std::uintptr_t extra) {
  if (auto f = service<ElementListServiceWithArg>(kSlotElementListGenerate)) f(element, extra);
}
void element_list_plot(ElementHeader* element) {
  if (auto f = service<ElementListService>(kSlotElementListPlot)) f(element);
}
// Kill is slot 31, not 30, so slot numbers cannot be derived by counting on from plot.
void element_list_kill(ElementHeader* element) {
  if (auto f = service<ElementListService>(kSlotElementListKill)) f(element);
}
void panel_window_toggle(std::uint32_t panel_ident) {
  if (auto f = service<PanelWindowService>(kSlotPanelWindowToggle)) f(panel_ident);
}
void trigger_key_event(std::uint32_t key_event, std::uint32_t parameter) {
  if (auto f = service<TriggerKeyEventService>(kSlotTriggerKeyEvent)) f(key_event, parameter);
}
void lookup_var(VariableRecord* record) {
  if (auto f = service<LookupVarService>(kSlotLookupVar)) f(record);
}
void panel_window_close_ident(std::uint32_t panel_ident) {
  if (auto f = service<PanelWindowService>(kSlotPanelWindowCloseIdent)) f(panel_ident);
}
void panel_window_open_ident(std::uint32_t panel_ident) {
  if (auto f = service<PanelWindowService>(kSlotPanelWindowOpenIdent)) f(panel_ident);
}

// The braces zero the record, so if lookup_var finds no service the caller gets its token back
// with value 0, and read_float yields 0.0.
VariableRecord read_variable(std::uint32_t token) {
  VariableRecord record{};
  record.token = token;
  lookup_var(&record);
  return record;
}

}  // namespace gauge
