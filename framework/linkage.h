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
#include "framework/published.h"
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

// One gauge of a module's table: its position in the module's published
// table and its header.  The table ends with kTableEnd and no header.
struct TableEntry {
  std::size_t published;
  GaugeHeader* header;
};
inline constexpr std::size_t kTableEnd = static_cast<std::size_t>(-1);

// True when the entries before the end entry name published gauges in the
// published order, each once: a module may leave out gauges it has not built
// yet, but never reorders them or adds one.
template <std::size_t P>
constexpr bool in_published_order(const TableEntry* entries, const PublishedGauge (&)[P]) {
  for (std::size_t i = 0; entries[i].published != kTableEnd; ++i) {
    if (entries[i].published >= P) return false;
    if (i > 0 && entries[i].published <= entries[i - 1].published) return false;
  }
  return true;
}

// Linkage for a gauge table ended by its end entry.
template <std::size_t N>
constexpr ModuleLinkage<N - 1> make_linkage(ModuleRoutine init, ModuleRoutine deinit, const TableEntry (&entries)[N]) {
  static_assert(N >= 1, "the gauge table ends with its end entry");
  ModuleLinkage<N - 1> linkage{};
  linkage.module_id = kModuleId;
  linkage.init = init;
  linkage.deinit = deinit;
  for (std::size_t i = 0; i + 1 < N; ++i) linkage.gauges[i] = entries[i].header;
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
//   GAUGE_MODULE_TABLE(avionics::kPublishedGauges, gauge::module_init, gauge::module_deinit,
//                      GAUGE_ENTRY(avionics::rmi), GAUGE_ENTRY(avionics::dme))
// defines Linkage (the init and deinit routines, then the gauge headers in
// order and a null) and the first gauge the glue routines work for, and
// refuses to compile unless the gauges follow the published table.
#define GAUGE_MODULE_TABLE(published, init, deinit, ...)                                                       \
  namespace gauge {                                                                                           \
  namespace {                                                                                                 \
  constexpr TableEntry kModuleGauges[] = {__VA_ARGS__ __VA_OPT__(, ) TableEntry{kTableEnd, nullptr}};         \
  static_assert(in_published_order(kModuleGauges, published),                                                 \
                "the gauge table follows the module's published table, each gauge once");                   \
  }                                                                                                           \
  GaugeHeader* const module_first_gauge = kModuleGauges[0].header;                                           \
  }                                                                                                           \
  extern "C" {                                                                                                \
  GAUGE_EXPORT constinit auto Linkage = gauge::make_linkage(init, deinit, gauge::kModuleGauges);              \
  }

// A GAUGE_MODULE_TABLE entry for the gauge whose records (a namespace or a
// class) hold its published position kPublished and its header `gauge`.
#define GAUGE_ENTRY(records) gauge::TableEntry{records::kPublished, &records::gauge}
