/*
 * Answers the host's drawing phases by looking up the root element afresh at every call, so the
 * glue keeps no root between phases.
 */
#include "framework/linkage.h"

extern "C" {
// Constant-initialized, so the entry stands before any code runs.
GAUGE_EXPORT constinit gauge::ImportTableRecord ImportTable = {{{gauge::kImportServiceTableId, nullptr}, {0, nullptr}}};
}

namespace gauge {

void GAUGE_CALL module_init() {}
void GAUGE_CALL module_deinit() {}

namespace {

// Null without a gauge or root; the glue then still makes its call, passing null.
ElementHeader* first_root() {
  if (module_first_gauge == nullptr || module_first_gauge->root == nullptr) return nullptr;
  return *module_first_gauge->root;
}

}  // namespace

void GAUGE_CALL glue_query() { element_list_query(first_root()); }
void GAUGE_CALL glue_install(std::uintptr_t extra) { element_list_install(first_root(), extra); }
void GAUGE_CALL glue_initialize() { element_list_initialize(first_root()); }
void GAUGE_CALL glue_update() { element_list_update(first_root()); }
void GAUGE_CALL glue_generate(std::uintptr_t extra) { element_list_generate(first_root(), extra); }
void GAUGE_CALL glue_draw() { element_list_plot(first_root()); }
void GAUGE_CALL glue_kill() { element_list_kill(first_root()); }

}  // namespace gauge
