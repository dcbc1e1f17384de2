// gaugebench serve: the live panel in the browser.  A live session of the
// panel (live_session.h) behind the panel server (server.h),
// until the program is interrupted (Ctrl-C or SIGTERM).  Builds without
// cpp-httplib or without pictures (CMake option GAUGE_SERVE off, as in the
// i386 preset) have no server and say so.
#pragma once

#include <string>

#include "bench/front/server.h"

namespace bench {

struct ServeOptions {
  std::string gauges_dir;
  std::string panel;
  std::string script;             // run after loading the panel; empty for none
  std::string host = "127.0.0.1"; // the address to bind: this machine alone by default
  int port = PanelServer::kDefaultPort;  // 0: any free port
  std::string examples_dir;       // scenarios may come from here and from the panel's folder
};

bool serve_available();

// Serves until interrupted; the program's exit status.
int serve(const ServeOptions& options);

}  // namespace bench
