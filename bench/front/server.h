// The live panel's HTTP server (cpp-httplib): one page that shows the open
// panel windows of a live session, and the requests it makes.
//
//   GET  /                                   the page (and /panel.js, /panel.css)
//   GET  /api/windows                        the panel windows: ident, name, title, size, open
//   GET  /api/picture?window=W               the window's picture as it is now (PNG)
//   GET  /api/pointer?window=W&x=X&y=Y       the gauge, gauge pixel, cursor and help id there
//   POST /api/click?window=W&x=X&y=Y         a click at window pixel X,Y
//   POST /api/drag?window=W&x1=..&y1=..&x2=..&y2=..[&steps=N]
//   POST /api/window?window=W&action=open|close|toggle
//   POST /api/pause, /api/resume, /api/step[?count=N], /api/speed?value=S
//   POST /api/set?var=NAME&value=V, /api/unset?var=NAME
//   GET  /api/scenarios                      the scenarios that may be loaded
//   POST /api/scenario?path=NAME             start afresh with one of them
//   GET  /api/state[?events_since=N]         time, updates, speed, windows, new key events, variables
//   GET  /api/show?query=Q[&since=N]         a query ("text 34 5") as a script prints it; events,
//                                            sounds and audio read from record N on (default 0)
//                                            and say where to read next, changing nothing
//
// Windows are given by ident or standard name (RADIO_STACK_PANEL); points in
// window pixels, the picture's own, which the server maps to the gauge on
// top there and its gauge pixels.  Every parameter is checked before
// anything is done: a request the server cannot honour changes nothing and
// gets 400 (a malformed or missing value, a point outside the picture, an
// unknown variable, a scenario name that leaves its folder), 404 (a window
// the panel does not declare, an unknown path) or 409 (a window that is
// closed), with {"error": "what was wrong"}.
//
// The server answers only requests addressed to the host it is bound to,
// 127.0.0.1 by default, and refuses a change posted from a page of another
// origin, so no web page the browser shows can drive the bench.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>


namespace bench {

class LiveSession;

class PanelServer {
 public:
  static constexpr int kDefaultPort = 8018;
  // The live page's frame stream (GET /api/frames): two frames a panel
  // update at the simulator's rate, each with what changed.
  static constexpr int kFramesPerSecond = 36;
  // Pages the stream serves at once; each holds a worker of the server's
  // (at least 8), the others answer requests.
  static constexpr int kMostFrameStreams = 4;

  struct Options {
    std::string host = "127.0.0.1";  // the address to bind
    int port = kDefaultPort;         // 0: any free port
    // Where scenarios may be loaded from, in order (the panel's folder, the
    // examples folder).
    std::vector<std::filesystem::path> scenario_folders;
  };

  PanelServer(LiveSession& session, Options options);
  ~PanelServer();
  PanelServer(const PanelServer&) = delete;
  PanelServer& operator=(const PanelServer&) = delete;

  // Binds the address; returns the port (a free one when 0 was asked).
  // RunError when it cannot.
  int bind();
  // Serves until stop(), which any thread may call, before or while it runs.
  void listen();
  void stop();

  // What the server sends back to one connection that sends `bytes` and
  // closes, through the same head reading, parser and routes as a socket's
  // (at most `most` bytes of it): for the request fuzzer.
  std::string answer(std::string_view bytes, std::size_t most);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace bench
