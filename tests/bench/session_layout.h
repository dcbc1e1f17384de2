// Whether a panel file lays its gauges out as a live session runs them: its
// windows' gauge lines, in order, one for each gauge the session placed from
// its panel, each on its window at its place, with its width where the line
// gives one, its gauge and its parameters string.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "bench/front/live_session.h"
#include "bench/front/panel.h"

namespace bench_test {

inline void expect_session_runs(const std::string& panel_text, const std::string& path, bench::LiveSession& session) {
  const bench::PanelConfig read = bench::parse_panel(panel_text, path);
  session.inspect([&](bench::LiveSession::View v) {
    ASSERT_NE(v.layout, nullptr) << "the session shows no panel of its own";
    std::size_t i = 0;
    for (const bench::PanelWindowConfig& w : read.windows) {
      for (const bench::PanelGaugeLine& g : w.gauges) {
        ASSERT_LT(i, v.layout->gauges.size());
        const bench::Placement& p = v.host.placement(v.layout->gauges[i++].placement);
        EXPECT_EQ(p.module_name + "!" + p.gauge_name, g.module_and_gauge) << "line " << g.line;
        EXPECT_EQ(std::tie(p.window, p.x, p.y, p.parameters), std::tie(w.ident, g.x, g.y, g.parameters)) << "line " << g.line;
        if (g.width) {
          EXPECT_EQ(p.width, *g.width) << "line " << g.line;
        }
      }
    }
    EXPECT_EQ(i, v.layout->gauges.size());
  });
}

}  // namespace bench_test
