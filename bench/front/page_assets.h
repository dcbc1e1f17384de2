// The live panel's page (bench/front/page/), built into the program so that it
// serves the page wherever it runs.
#pragma once

#include <span>
#include <string_view>

namespace bench {

struct PageAsset {
  std::string_view path;  // relative to bench/front/page/: "index.html", "panel.js"
  std::string_view body;
};

std::span<const PageAsset> page_assets();

}  // namespace bench
