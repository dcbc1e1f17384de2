// An error of the run: a bad request of the script, or a gauge doing
// something no host would accept (calling a slot the host does not offer).
#pragma once

#include <stdexcept>

namespace bench {

struct RunError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A gauge that cannot be placed because its module or its name is not
// there (or its module file is refused): nothing of the gauge ran.
struct PlaceError : RunError {
  using RunError::RunError;
};

}  // namespace bench
