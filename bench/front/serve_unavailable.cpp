// gaugebench serve in a build without the live panel server (GAUGE_SERVE
// off: no cpp-httplib, or no pictures, as in the i386 preset).
#include <cstdio>

#include "bench/front/serve.h"

namespace bench {

bool serve_available() { return false; }

int serve(const ServeOptions&) {
  std::fprintf(stderr, "gaugebench serve: this build has no live panel server (built with GAUGE_SERVE=OFF; it needs "
                       "cpp-httplib and pictures for the build's target)\n");
  return 2;
}

}  // namespace bench
