/*
 * Runs a live panel session behind the web server until a stop signal arrives. The main thread
 * waits for the signal while a second one listens, then shuts down in order: server, listening
 * thread, session.
 */
#include "bench/front/serve.h"

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include "bench/front/live_session.h"
#include "bench/front/server.h"

namespace bench {

bool serve_available() { return true; }

int serve(const ServeOptions& options) {
  // Ctrl-C and SIGTERM are taken by this thread alone, with sigwait: every
  // thread started from here on inherits the blocked mask.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  try {
    LiveSession session({options.gauges_dir, options.panel, options.script}, std::cout);
    const std::filesystem::path panel_folder = std::filesystem::absolute(options.panel).parent_path();
    // Declared after the session it refers to, so it is destroyed first.
    PanelServer server(session, {options.host, options.port, {panel_folder, options.examples_dir}});
    // Binding before the session starts means a port in use ends the program with nothing running.
    const int port = server.bind();
    // An IPv6 address needs brackets in a URL, or its colons would run into the port.
    const std::string host = options.host.find(':') != std::string::npos ? "[" + options.host + "]" : options.host;
    std::cout << "Live panel of " << options.panel << " at http://" << host << ":" << port
              << "/ (Ctrl-C stops it)" << std::endl;
    session.start();
    std::thread listening([&] { server.listen(); });
    int signal = 0;
    sigwait(&stop_signals, &signal);
    server.stop();
    listening.join();
    session.stop();
    std::cout << "Stopped after " << session.status().time << " bench seconds" << std::endl;
    return 0;
  } catch (const std::exception& e) {
    std::cout.flush();
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}

}  // namespace bench
