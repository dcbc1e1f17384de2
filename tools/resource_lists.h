// Every module's resource list, by module name, for the tools that draw and
// check them.
#pragma once

#include <optional>
#include <string_view>

#include "framework/resource_list.h"

namespace tools {

std::span<const ModuleResources> all_module_resources();
std::optional<ModuleResources> module_resources(std::string_view module);

}  // namespace tools
