// Fuzzes the live server's request path: the bytes of one connection go
// through the server's own head reading (its limits, Range lines dropped),
// httplib's request parser, the server's screening of requests and its
// routes, against a live session on the example panel (the modules built
// for the fuzz targets; the session's loop does not run, and each input
// finds the bench as the inputs before it left it).  Whatever comes, the
// server answers with whole HTTP/1.1 answers, none a 500 (a route that
// failed rather than refused), nothing after an answer that closes the
// connection; never a crash or a hang.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "bench/front/live_session.h"
#include "bench/front/server.h"

namespace {

namespace fs = std::filesystem;

// The session and its server, made once: the example panel copied into a
// folder of the fuzzer's own, where the editor's saves go.
struct Served {
  Served() : dir(fs::temp_directory_path() / ("gaugebench_http_fuzz_" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
    fs::copy_file(GAUGE_EXAMPLES_DIR "/panel.cfg", dir / "panel.cfg", fs::copy_options::overwrite_existing);
    bench::LiveSession::Options o;
    o.gauges_dir = GAUGE_FUZZ_MODULE_DIR;
    o.panel = (dir / "panel.cfg").string();
    o.paused = true;
    session = std::make_unique<bench::LiveSession>(o, out);
    server = std::make_unique<bench::PanelServer>(*session, bench::PanelServer::Options{"127.0.0.1", 0, {dir}});
  }
  ~Served() {
    server.reset();
    session.reset();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  fs::path dir;
  std::ostringstream out;
  std::unique_ptr<bench::LiveSession> session;
  std::unique_ptr<bench::PanelServer> server;
};

Served& served() {
  static Served s;
  return s;
}

// What an answer's head says: its status, body length and whether it
// closes the connection; nothing when `text` does not start with a whole
// HTTP/1.1 head.
struct AnswerHead {
  int status = 0;
  std::size_t head_size = 0, body_size = 0;
  bool closes = false, chunked = false;
};

bool parse_head(std::string_view text, AnswerHead& a) {
  const std::size_t end = text.find("\r\n\r\n");
  if (!text.starts_with("HTTP/1.1 ") || end == std::string_view::npos || text.size() < 12) return false;
  a = {};
  a.status = std::atoi(std::string(text.substr(9, 3)).c_str());
  a.head_size = end + 4;
  const std::string_view head = text.substr(0, end + 2);
  a.closes = head.find("\r\nConnection: close\r\n") != std::string_view::npos;
  a.chunked = head.find("\r\nTransfer-Encoding: chunked\r\n") != std::string_view::npos;
  if (const std::size_t at = head.find("\r\nContent-Length: "); at != std::string_view::npos)
    a.body_size = std::strtoull(std::string(head.substr(at + 18, 20)).c_str(), nullptr, 10);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string output = served().server->answer(input, 1 << 20);
  // A HEAD's answer has a length and no body: the answers after one are
  // not told apart, so only the first is read.
  const bool head_asked = input.find("HEAD") != std::string_view::npos;
  std::string_view rest = output;
  while (!rest.empty()) {
    AnswerHead a;
    if (!parse_head(rest, a)) std::abort();  // a part of an answer, or bytes that are none
    if (a.status >= 500) std::abort();       // a route failed
    if (a.chunked || head_asked || output.size() >= (1u << 20)) break;  // a stream, or cut at the limit
    if (a.status >= 100 && a.status < 200) {
      rest.remove_prefix(a.head_size);
      continue;
    }
    if (rest.size() < a.head_size + a.body_size) std::abort();  // a body cut short
    rest.remove_prefix(a.head_size + a.body_size);
    if (a.closes && !rest.empty()) std::abort();  // an answer after the one closing the connection
  }
  return 0;
}
