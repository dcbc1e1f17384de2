// Host services through ImportTable: each forwarding routine reaches its
// slot with its arguments; the glue routines forward for the root of the
// module's first gauge; nothing happens before the host installs a table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/declare.h"
#include "framework/linkage.h"

namespace gauge {

namespace {

// Stands in for the host: fake services note each call in a shared list, and the tests compare
// that list with what the forwarding routines were asked to do. A one-gauge module is built from
// constants so that the glue routines have a root element to forward for. The fixture clears the
// list and installs the table of fakes before each of its tests, then takes the table out again.
// Tests outside the fixture run without a table. The last group checks the linkage record and the
// order of gauge tables, where no service is called.
extern GaugeHeader first;
// The row needs the header's address while the header needs the element made from the row. The
// extern declaration above breaks the circle, and an address is constant enough for constinit.
constexpr ElementRows row{&first};
constinit GaugeStatic first_face = row.static_image(1, at(0, 0), 0x3);
constinit MouseRect first_mouse[] = {whole_gauge(), parent_end(), list_end()};
constinit GaugeHeader first = gauge_header("First", root<first_face>, 100, first_mouse);

}  // namespace

// Outside the unnamed namespace, which would give it internal linkage and hide it from other
// source files.
GaugeHeader* const module_first_gauge = &first;

namespace {

// One noted call. Pointers are kept as integers so that all services share one record, and an
// argument a service does not have is noted as 0.
struct Call {
  unsigned slot;
  std::uintptr_t a, b;
  bool operator==(const Call&) const = default;
};
// Global because the services are plain functions with no context to carry it. It has to be
// cleared before a test counts calls.
std::vector<Call> calls;

// A function cannot tell through which slot it was reached, so the slot number is built in and
// every slot gets a function of its own.
template <unsigned Slot>
std::int32_t GAUGE_CALL element_op(ElementHeader* e) {
  calls.push_back({Slot, reinterpret_cast<std::uintptr_t>(e), 0});
  return 1;
}
template <unsigned Slot>
std::int32_t GAUGE_CALL element_op_with_arg(ElementHeader* e, std::uintptr_t extra) {
  calls.push_back({Slot, reinterpret_cast<std::uintptr_t>(e), extra});
  return 1;
}
template <unsigned Slot>
std::int32_t GAUGE_CALL window_op(std::uint32_t ident) {
  calls.push_back({Slot, ident, 0});
  return 1;
}
std::int32_t GAUGE_CALL key_event(std::uint32_t event, std::uint32_t parameter) {
  calls.push_back({kSlotTriggerKeyEvent, event, parameter});
  return 1;
}
void GAUGE_CALL lookup(VariableRecord* record) {
  calls.push_back({kSlotLookupVar, record->token, 0});
  // The answer goes back through the caller's record. Tokens 2 and 3 are answered, one as floating
  // point and one as integer; for others the value is left as it came.
  if (record->token == 2) record->value.f = 2.5;
  if (record->token == 3) record->value.i = 0x1850;
}

ServiceTable make_table() {
  // Zeroed, so a slot not filled below is null.
  ServiceTable t{};
  // The cast drops the signature. Calling through a different type is undefined, so each fake must
  // have the signature its forwarding routine uses.
  t.slot[kSlotElementListQuery] = reinterpret_cast<AnyService>(&element_op<kSlotElementListQuery>);
  t.slot[kSlotElementListInstall] = reinterpret_cast<AnyService>(&element_op_with_arg<kSlotElementListInstall>);
  t.slot[kSlotElementListInitialize] = reinterpret_cast<AnyService>(&element_op<kSlotElementListInitialize>);
  t.slot[kSlotElementListUpdate] = reinterpret_cast<AnyService>(&element_op<kSlotElementListUpdate>);
  t.slot[kSlotElementListGenerate] = reinterpret_cast<AnyService>(&element_op_with_arg<kSlotElementListGenerate>);
  t.slot[kSlotElementListPlot] = reinterpret_cast<AnyService>(&element_op<kSlotElementListPlot>);
  t.slot[kSlotElementListKill] = reinterpret_cast<AnyService>(&element_op<kSlotElementListKill>);
  t.slot[kSlotPanelWindowToggle] = reinterpret_cast<AnyService>(&window_op<kSlotPanelWindowToggle>);
  t.slot[kSlotTriggerKeyEvent] = reinterpret_cast<AnyService>(&key_event);
  t.slot[kSlotLookupVar] = reinterpret_cast<AnyService>(&lookup);
  t.slot[kSlotPanelWindowCloseIdent] = reinterpret_cast<AnyService>(&window_op<kSlotPanelWindowCloseIdent>);
  t.slot[kSlotPanelWindowOpenIdent] = reinterpret_cast<AnyService>(&window_op<kSlotPanelWindowOpenIdent>);
  return t;
}

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    table_ = make_table();
    ImportTable.entries[0].table = &table_;
  }
  // The table belongs to the fixture object, so a pointer left behind would dangle. Clearing it
  // also keeps the tests that expect no table independent of the order they run in.
  void TearDown() override { ImportTable.entries[0].table = nullptr; }
  ServiceTable table_;
};

TEST(ImportTableRecord, StartsWithTheServiceTableEntryAndNoTable) {
  EXPECT_EQ(ImportTable.entries[0].id, 0x0Fu);
  EXPECT_EQ(ImportTable.entries[0].table, nullptr);
  EXPECT_EQ(ImportTable.entries[1].id, 0u);
  EXPECT_EQ(ImportTable.entries[1].table, nullptr);
}

TEST(ImportTableRecord, ServicesBeforeTheHostInstallsATableDoNothing) {
  // No fixture here, so calls noted by an earlier test could still be in the list.
  calls.clear();
  trigger_key_event(65708, 0x1850);
  panel_window_toggle(10);
  glue_update();
  VariableRecord r = read_variable(2);
  EXPECT_TRUE(calls.empty());
  // The fake would have answered 2.5 for token 2; 0 shows that the value was never filled in.
  EXPECT_EQ(r.value.f, 0.0);
}

TEST_F(ServicesTest, EachOperationReachesItsSlotWithItsArguments) {
  trigger_key_event(65708, 0x1850);
  panel_window_toggle(10);
  panel_window_open_ident(20);
  panel_window_close_ident(30);
  VariableRecord r{};
  // A token the fake does not answer: only its arrival at the slot matters here.
  r.token = 7;
  lookup_var(&r);
  const std::vector<Call> expected = {{kSlotTriggerKeyEvent, 65708, 0x1850},
                                      {kSlotPanelWindowToggle, 10, 0},
                                      {kSlotPanelWindowOpenIdent, 20, 0},
                                      {kSlotPanelWindowCloseIdent, 30, 0},
                                      {kSlotLookupVar, 7, 0}};
  EXPECT_EQ(calls, expected);
}

TEST_F(ServicesTest, ReadVariableBuildsARecordForTheToken) {
  EXPECT_EQ(read_float(2), 2.5);
  EXPECT_EQ(read_int(3), 0x1850);
  // An assertion, not an expectation, since the next line would index past the end if a lookup
  // were missing.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].a, 3u);
}

// None of these calls names an element, yet each is noted with the address of first_face's header.
// Only install and generate carry an argument, which must arrive unchanged as the second value,
// and draw goes to the plot slot.
TEST_F(ServicesTest, GlueRoutinesForwardForTheFirstGaugesRoot) {
  const auto root = reinterpret_cast<std::uintptr_t>(&first_face.header);
  first.query();
  first.install(0x1234);
  first.initialize();
  first.update();
  first.generate(7);
  first.draw();
  first.kill();
  const std::vector<Call> expected = {{kSlotElementListQuery, root, 0},      {kSlotElementListInstall, root, 0x1234},
                                      {kSlotElementListInitialize, root, 0}, {kSlotElementListUpdate, root, 0},
                                      {kSlotElementListGenerate, root, 7},   {kSlotElementListPlot, root, 0},
                                      {kSlotElementListKill, root, 0}};
  EXPECT_EQ(calls, expected);
}

TEST_F(ServicesTest, AnEmptySlotIsSkipped) {
  // The table is installed but one slot is empty. The second call shows that skipping it does not
  // stop the other services.
  table_.slot[kSlotTriggerKeyEvent] = nullptr;
  trigger_key_event(1, 2);
  panel_window_toggle(3);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].slot, kSlotPanelWindowToggle);
}

TEST(Linkage, MakeLinkageListsTheGaugesThenNull) {
  constexpr TableEntry gauges[] = {{0, &first}, {kTableEnd, nullptr}};
  constexpr auto linkage = make_linkage(module_init, module_deinit, gauges);
  EXPECT_EQ(linkage.module_id, 0x13u);
  EXPECT_EQ(linkage.init, &module_init);
  EXPECT_EQ(linkage.deinit, &module_deinit);
  // The three words joined by OR are 0 only if each of them is 0.
  EXPECT_EQ(linkage.reserved[0] | linkage.reserved[1] | linkage.reserved[2], 0u);
  EXPECT_EQ(linkage.gauges[0], &first);
  EXPECT_EQ(linkage.gauges[1], nullptr);
}

constexpr PublishedGauge kPublished[] = {{"A", 100}, {"B", 30}, {"C", 100}};

TEST(Linkage, PublishedNamesGiveTheirPositions) {
  // Being constexpr, these also prove that the lookup can run at compile time.
  constexpr std::size_t a = published_index(kPublished, "A");
  constexpr std::size_t c = published_index(kPublished, "C");
  constexpr std::size_t missing = published_index(kPublished, "D");
  constexpr std::size_t other_case = published_index(kPublished, "c");
  EXPECT_EQ(a, 0u);
  EXPECT_EQ(c, 2u);
  EXPECT_EQ(missing, 3u) << "past the end";
  EXPECT_EQ(other_case, 3u) << "names are matched exactly";
}

TEST(Linkage, TablesMustFollowThePublishedOrder) {
  const struct {
    const char* what;
    // Shorter rows are filled up with 0 behind kTableEnd. In {2, kTableEnd, 0, 0} those zeros
    // would break the order if they were read, so the check has to stop at the end mark.
    std::size_t positions[4];  // up to kTableEnd
    bool accepted;
  } cases[] = {
      {"all, in order", {0, 1, 2, kTableEnd}, true},
      {"gauges not built yet left out", {0, 2, kTableEnd}, true},
      {"only the last", {2, kTableEnd}, true},
      {"none yet", {kTableEnd}, true},
      {"out of order", {1, 0, kTableEnd}, false},
      {"a gauge twice", {0, 1, 1, kTableEnd}, false},
      {"a gauge the table does not publish", {0, 3, kTableEnd}, false},
  };
  for (const auto& c : cases) {
    TableEntry entries[4] = {};
    // Every entry gets the same header, the end mark too, so the verdict rests on the positions
    // alone. They must rise strictly and stay below 3, the number of published gauges: 0, 1, 1
    // fails on the repeat and 0, 3 on the range.
    for (std::size_t i = 0; i < 4; ++i) entries[i] = {c.positions[i], &first};
    const bool accepted = in_published_order(entries, kPublished);
    EXPECT_EQ(accepted, c.accepted) << c.what;
  }
}

}  // namespace
}  // namespace gauge
