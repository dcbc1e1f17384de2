// Module linkage: the two records a module exports, the service codes its
// gauge callbacks act on, and the glue routines every gauge header carries.
//
// A module does nothing when it is loaded.  The host writes its service
// table into ImportTable, reads Linkage to find the gauge headers (a
// null-terminated list after six fixed words), then drives each placed gauge
// through its callback with the service codes below.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/abi.h"
#include "framework/records.h"
#include "framework/services.h"

namespace gauge {

enum ServiceCode : std::int32_t {
  kInstall = 2,
  kPreUpdate = 6,
  kPostUpdate = 7,
  kKill = 12,
  kConnect = 14,
};

inline constexpr std::uint32_t kImportServiceTableId = 0x0F;
inline constexpr std::uint32_t kModuleId = 0x13;

#if GAUGE_RECORDS_PACKED
#pragma pack(push, 4)
#endif

struct ImportEntry {
  std::uint32_t id;
  ServiceTable* table;
};

// An entry for the service table, then an end entry.
struct ImportTableRecord {
  ImportEntry entries[2];
};

template <std::size_t GaugeCount>
struct ModuleLinkage {
  std::uint32_t module_id;
  ModuleRoutine init;
  ModuleRoutine deinit;
  std::uint32_t reserved[3];
  GaugeHeader* gauges[GaugeCount + 1];  // in table order, then null
};

#if GAUGE_RECORDS_PACKED
#pragma pack(pop)
#endif

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(ImportTableRecord) == 16);
static_assert(offsetof(ModuleLinkage<1>, init) == 4);
static_assert(offsetof(ModuleLinkage<1>, deinit) == 8);
static_assert(offsetof(ModuleLinkage<1>, reserved) == 12);
static_assert(offsetof(ModuleLinkage<1>, gauges) == 24);
static_assert(sizeof(ModuleLinkage<17>) == 24 + 18 * 4);
#endif

// The module's gauge table, written once in the module as
//   constexpr GaugeHeader* kGauges[] = {&first, &second, nullptr};
// gives both Linkage and the glue routines' first gauge.
template <std::size_t N>
constexpr ModuleLinkage<N - 1> make_linkage(ModuleRoutine init, ModuleRoutine deinit,
                                            GaugeHeader* const (&gauges)[N]) {
  static_assert(N >= 1, "the gauge table ends with a null pointer");
  ModuleLinkage<N - 1> linkage{};
  linkage.module_id = kModuleId;
  linkage.init = init;
  linkage.deinit = deinit;
  for (std::size_t i = 0; i < N; ++i) linkage.gauges[i] = gauges[i];
  linkage.gauges[N - 1] = nullptr;
  return linkage;
}

// Module init and deinit: neither does anything.
void GAUGE_CALL module_init();
void GAUGE_CALL module_deinit();

// The seven glue routines.  Each forwards its phase to the host's element
// list operation for the root element of the module's first gauge.
void GAUGE_CALL glue_query();
void GAUGE_CALL glue_install(std::uintptr_t extra);
void GAUGE_CALL glue_initialize();
void GAUGE_CALL glue_update();
void GAUGE_CALL glue_generate(std::uintptr_t extra);
void GAUGE_CALL glue_draw();
void GAUGE_CALL glue_kill();

// Defined by each module through GAUGE_MODULE_TABLE: the first gauge of its
// table (null while the table is empty).
extern GaugeHeader* const module_first_gauge;

}  // namespace gauge

extern "C" GAUGE_EXPORT gauge::ImportTableRecord ImportTable;

// Publishes a module's gauge table, once per module at file scope:
//   GAUGE_MODULE_TABLE(gauge::module_init, gauge::module_deinit, &rmi::gauge, &dme::gauge)
// defines Linkage (the init and deinit routines, then the gauge headers in
// order and a null) and the first gauge the glue routines work for.
#define GAUGE_MODULE_TABLE(init, deinit, ...)                                                   \
  namespace gauge {                                                                              \
  namespace {                                                                                    \
  constexpr GaugeHeader* kModuleGauges[] = {__VA_ARGS__ __VA_OPT__(, ) nullptr};                 \
  }                                                                                              \
  GaugeHeader* const module_first_gauge = kModuleGauges[0];                                     \
  }                                                                                              \
  extern "C" {                                                                                   \
  GAUGE_EXPORT constinit auto Linkage = gauge::make_linkage(init, deinit, gauge::kModuleGauges); \
  }

