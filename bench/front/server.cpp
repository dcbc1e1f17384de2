#include "bench/front/server.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "bench/front/arguments.h"
#include "bench/front/http_server.h"
#include "bench/front/live_session.h"
#include "bench/front/page_assets.h"
#include "bench/front/panel_api.h"
#include "bench/output/panel_layout.h"
#include "bench/output/picture_stream.h"
#include "bench/base/run_error.h"
#include "bench/front/scenario_files.h"
#include "bench/front/server_requests.h"
#include "bench/front/queries.h"
#include "bench/base/text.h"
#include "framework/panel_names.h"
#include "framework/sim_names.h"

namespace bench {

namespace {

constexpr int kMostDragSteps = 1000;
// Every request the page makes carries its values in the query string; a
// body, if any, is small.
constexpr std::size_t kLargestBody = 64 * 1024;
// Bounds one answer of /api/state; when more are waiting, the newest ones are sent.
constexpr std::size_t kMostEventsListed = 200;
constexpr std::size_t kLongestQuery = 200;

enum class MustBe { kDeclared, kOpen };

// The window a request names (ident or standard name): 400 malformed, 404
// not declared, 409 closed when it must be open.
int window_param(Host& host, const httplib::Request& req, MustBe must_be) {
  const std::string text = param(req, "window");
  std::optional<int> ident;
  for (const auto& p : gauge::kPanelNames) {
    if (text == p.name) ident = p.ident;
  }
  if (!ident) {
    const auto v = parse_whole_number(text);
    if (!v || *v < INT32_MIN || *v > INT32_MAX)
      refuse(400, "bad window " + quote_word(text) + ": a window ident or a standard name such as RADIO_STACK_PANEL");
    ident = static_cast<int>(*v);
  }
  const auto& windows = host.windows();
  if (std::none_of(windows.begin(), windows.end(), [&](const PanelWindow& w) { return w.ident == *ident; }))
    refuse(404, "no panel window " + quote_word(text) + " on this panel");
  if (must_be == MustBe::kOpen && !host.window_visible(*ident)) refuse(409, "panel window " + quote_word(text) + " is closed");
  return *ident;
}

struct WindowPoint {
  int window, x, y;
};

// A point of an open window's picture, named by the parameters `x_name`
// and `y_name`.
WindowPoint point_param(Host& host, const httplib::Request& req, int window, const char* x_name, const char* y_name) {
  // The coordinates are accepted over the whole int range first, so that a point off the picture
  // gets the message with the picture's size. In a window 640 pixels wide, x may be 0 to 639.
  const long long x = integer_param(req, x_name, INT32_MIN, INT32_MAX);
  const long long y = integer_param(req, y_name, INT32_MIN, INT32_MAX);
  const auto [w, h] = window_size(host, window);
  if (x < 0 || y < 0 || x >= w || y >= h)
    refuse(400, "point " + std::to_string(x) + "," + std::to_string(y) + " lies outside window " + std::to_string(window) +
                    "'s picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels");
  return {window, static_cast<int>(x), static_cast<int>(y)};
}

// A variable by its name in the names table or by a token listed there.
std::uint32_t variable_param(const httplib::Request& req) {
  const std::string text = param(req, "var");
  if (const sim::VariableInfo* v = sim::variable_named(text)) return v->token;
  if (const auto t = parse_whole_number(text); t && *t >= 0 && *t <= UINT32_MAX) {
    if (sim::find_variable(static_cast<std::uint32_t>(*t))) return static_cast<std::uint32_t>(*t);
  }
  refuse(400, "unknown variable " + quote_word(text) + ": a name of the variables table (Com1Frequency) or its token");
}

// ---------------------------------------------------------------------------
// Answers.

Json gauge_json(Host& host, const std::optional<GaugePoint>& g) {
  // A point on bare panel is an ordinary answer, with a null placement and no other fields, not an
  // error.
  Json j = Json::object();
  if (!g) {
    j["placement"] = nullptr;
    return j;
  }
  const Placement& p = host.placement(g->placement);
  j["placement"] = g->placement;
  j["gauge"] = p.module_name + "!" + p.gauge_name;
  j["gauge_x"] = g->x;
  j["gauge_y"] = g->y;
  return j;
}

Json windows_json(Host& host) { return windows_list(host); }

Json events_json(Host& host, std::uint64_t since) {
  const auto& log = host.event_log();
  const std::uint64_t total = host.event_total();
  // The log keeps the latest records, numbered up to the total.
  const std::uint64_t first_kept = total - log.size();
  // A reader already up to date, or one whose number lies past the total, is clamped to the total
  // and gets an empty list. The clamp needs its lower bound not above the upper, which holds while
  // the log is no longer than the total.
  std::uint64_t from = std::clamp(since, first_kept, total);
  if (total - from > kMostEventsListed) from = total - kMostEventsListed;
  Json list = Json::array();
  for (std::uint64_t seq = from; seq < total; ++seq) {
    const KeyEventRecord& e = log[static_cast<std::size_t>(seq - first_kept)];
    const sim::KeyEventInfo* info = sim::find_key_event(e.event);
    list.push_back({{"seq", seq},
                    {"event", e.event},
                    {"name", info ? std::string(info->name) : std::string()},
                    {"param", e.parameter},
                    {"by_host", e.by_host},
                    {"time", std::round(e.time * 1e6) / 1e6}});
  }
  // The total is the number the next record will have, so a reader can send it back as its next
  // starting point without missing or repeating one.
  return {{"total", total}, {"list", list}};
}

Json variables_json(Host& host) {
  Json list = Json::array();
  Variables& v = host.variables();
  for (const sim::VariableInfo& info : sim::kVariables) {
    Json row = {{"name", std::string(info.name)}, {"token", info.token}, {"unit", std::string(info.unit)}};
    // The table's type decides how a value is read, so integer variables are sent as JSON whole
    // numbers.
    if (info.type == sim::ValueType::kInteger) {
      row["value"] = v.get_int(info.token);
    } else {
      row["value"] = v.get(info.token);
    }
    row["pinned"] = v.pinned(info.token);
    list.push_back(std::move(row));
  }
  return list;
}

const char* content_type(std::string_view path) {
  if (path.ends_with(".js")) return "text/javascript; charset=utf-8";
  if (path.ends_with(".css")) return "text/css; charset=utf-8";
  // Anything that is neither script nor style sheet is sent as HTML.
  return "text/html; charset=utf-8";
}

bool loopback(std::string_view host) { return host == "127.0.0.1" || host == "localhost" || host == "::1"; }

// The host name of a Host header ("127.0.0.1:8018", "[::1]:8018",
// "localhost"); nothing when the header is no name and port: a port is
// one to five digits, and a bracketed name's bracket closes at the end or
// before ":port".
std::optional<std::string> host_name(std::string_view header) {
  std::string_view name = header;
  std::optional<std::string_view> port;
  if (header.starts_with('[')) {
    const std::size_t close = header.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    name = header.substr(1, close - 1);
    const std::string_view rest = header.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      port = rest.substr(1);
    }
  } else if (const std::size_t colon = header.find(':'); colon != std::string_view::npos) {
    name = header.substr(0, colon);
    port = header.substr(colon + 1);
  }
  if (port && (port->empty() || port->size() > 5 ||
               !std::all_of(port->begin(), port->end(), [](char c) { return c >= '0' && c <= '9'; })))
    return std::nullopt;
  return std::string(name);
}

// A Content-Length's value: digits only, at most 18 of them.
std::optional<long long> content_length(std::string_view text) {
  if (text.empty() || text.size() > 18 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::stoll(std::string(text));
}

// The methods whose requests httplib reads a body for.
bool takes_body(const std::string& method) {
  return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE" || method == "PRI";
}

}  // namespace

// ---------------------------------------------------------------------------

struct PanelServer::Impl {
  // The scenario folders are read from the options member, the parameter having been moved from,
  // so options must stay declared before scenarios: members are initialised in the order of their
  // declaration.
  Impl(LiveSession& s, Options o) : session(s), options(std::move(o)), scenarios(options.scenario_folders) {}

  LiveSession& session;
  Options options;
  ScenarioFiles scenarios;
  HttpServer http;
  // httplib's stop() does nothing before its listening loop runs: a stop
  // that comes first keeps the loop from starting, or waits for it.
  std::atomic<bool> listening{false}, stopping{false};
  std::atomic<int> streams{0};  // frame streams open

  // The last picture of each window, the session generation it shows and
  // when it was drawn.  One request at a time draws a window: those that
  // waited for it take its picture, drawn after they came, rather than
  // each drawing and encoding it again.
  struct Picture {
    std::uint64_t generation = 0;
    std::chrono::steady_clock::time_point drawn;
    std::string png;  // empty until drawn
    std::mutex drawing;
  };
  std::mutex pictures_mutex;  // taken inside the session's lock, never around it
  std::map<int, Picture> pictures;
  // The palette and its gauges' faces, made once: the modules do not
  // change while the server runs.
  std::mutex palette_mutex;
  std::string palette;
  std::map<std::string, std::string> faces;

  // Routes answering with what `f(view, request)` makes of the session: a
  // GET looks at it, a POST changes it.
  template <typename F>
  void get_inspecting(const char* path, F f) {
    // The route's function is copied into the handler, which lives on after this call returns; the
    // inner lambdas can capture by reference because they finish within the request.
    http.Get(path, [this, f](const httplib::Request& req, httplib::Response& res) {
      answer(res, [&] { return session.inspect([&](LiveSession::View v) { return f(v, req); }); });
    });
  }
  template <typename F>
  void post_changing(const char* path, F f) {
    http.Post(path, [this, f](const httplib::Request& req, httplib::Response& res) {
      answer(res, [&] { return session.change([&](LiveSession::View v) { return f(v, req); }); });
    });
  }

  // Runs a handler: its JSON on success, its refusal or failure as
  // {"error": ...}; a change the session cannot take while a scenario
  // loads, 409.
  template <typename F>
  void answer(httplib::Response& res, F&& f) {
    answer_with(res, [&] {
      const Json j = [&] {
        try {
          return f();
        } catch (const LiveSession::Busy& e) {
          refuse(409, e.what());
        }
      }();
      res.status = 200;
      res.set_content(json_text(j), "application/json");
    });
  }
  // The same for a handler that writes its own answer (a picture).
  template <typename F>
  void answer_with(httplib::Response& res, F&& f) {
    try {
      f();
    } catch (const Refusal& r) {
      res.status = r.status;
      res.set_content(error_text(r.message), "application/json");
    } catch (const std::exception& e) {
      res.status = 500;
      res.set_content(error_text(e.what()), "application/json");
    } catch (...) {
      res.status = 500;
      res.set_content(error_text("the bench failed"), "application/json");
    }
  }

  // Requests addressed to another host (a page that rebinds a name of its
  // own to this address, a Host header that is no name and port), and
  // changes posted from another origin, are refused before any route sees
  // them.
  // So are requests whose path or values are not UTF-8, and bodies the
  // server will not read: larger than any request of the page has (413),
  // of a length not given (411: a POST needs one) or given twice or
  // malformed (400), or on a GET.  Every refusal here closes the
  // connection after its answer, its body read no further.
  httplib::Server::HandlerResponse screen(const httplib::Request& req, httplib::Response& res) {
    const auto refused = [&](int status, const std::string& message) {
      res.status = status;
      res.set_content(error_text(message), "application/json");
      res.set_header("Connection", "close");
      HttpServer::close_after_answer();
      return httplib::Server::HandlerResponse::Handled;
    };
    const std::string host = req.get_header_value("Host");
    if (req.get_header_value_count("Host") > 1) return refused(400, "a request has one Host header");
    if (const auto name = host_name(host); loopback(options.host) && (!name || !loopback(*name)))
      return refused(403, "this server answers only requests addressed to 127.0.0.1 or localhost");
    if (req.method != "GET" && req.has_header("Origin") && req.get_header_value("Origin") != "http://" + host)
      return refused(403, "changes are taken only from the live panel's own page");
    const bool chunked = req.has_header("Transfer-Encoding");
    const bool has_length = req.has_header("Content-Length");
    if (req.get_header_value_count("Content-Length") > 1)
      return refused(400, "a request has at most one Content-Length header");
    const auto length = content_length(req.get_header_value("Content-Length"));
    if (has_length && !length)
      return refused(400, "Content-Length " + quote_word(req.get_header_value("Content-Length")) + " is no length");
    if (chunked || (length && *length > static_cast<long long>(kLargestBody)))
      return refused(413, "a request body is at most 64 KiB, with its Content-Length");
    if (takes_body(req.method) && !has_length) return refused(411, "a " + req.method + " needs a Content-Length, even of 0");
    if (!takes_body(req.method) && length && *length > 0) return refused(400, "a " + req.method + " carries no body");
    if (!valid_utf8(req.path)) return refused(400, "the path is not UTF-8: " + escaped(req.path));
    for (const auto& [name, value] : req.params) {
      if (!valid_utf8(name) || !valid_utf8(value))
        return refused(400, "parameter " + escaped(name) + " is not UTF-8: " + escaped(value));
    }
    return httplib::Server::HandlerResponse::Unhandled;
  }

  void routes();
  void picture(const httplib::Request& req, httplib::Response& res);
  void frames(httplib::Response& res);
  Json state(const httplib::Request& req);
};

void PanelServer::Impl::picture(const httplib::Request& req, httplib::Response& res) {
  answer_with(res, [&] {
    const auto asked = std::chrono::steady_clock::now();
    // The window's kept picture when it shows `generation`, or was drawn
    // after this request came (`since_asked`).
    Picture* kept = nullptr;
    std::optional<std::string> png;
    const auto take = [&](std::optional<std::uint64_t> generation) {
      std::lock_guard lock(pictures_mutex);
      if (!kept->png.empty() && (generation ? kept->generation == *generation : kept->drawn >= asked)) png = kept->png;
    };
    session.inspect([&](LiveSession::View v) {
      const int ident = window_param(v.host, req, MustBe::kOpen);
      {
        std::lock_guard lock(pictures_mutex);
        kept = &pictures[ident];
      }
      take(v.generation);
    });
    if (!png) {
      std::lock_guard drawing(kept->drawing);
      take(std::nullopt);  // drawn by the request this one waited for
      std::optional<Image> image;
      std::uint64_t generation = 0;
      std::chrono::steady_clock::time_point drawn;
      if (!png) {
        session.inspect([&](LiveSession::View v) {
          const int ident = window_param(v.host, req, MustBe::kOpen);
          generation = v.generation;
          drawn = std::chrono::steady_clock::now();
          take(generation);
          if (!png) image.emplace(v.renderer.window(ident));
        });
      }
      if (image) {
        // Encoded outside the session's lock: the picture is the bench's no more.
        png = image->png();
        std::lock_guard lock(pictures_mutex);
        kept->generation = generation;
        kept->drawn = drawn;
        kept->png = *png;
      }
    }
    res.status = 200;
    res.set_header("Cache-Control", "no-store");
    res.set_content(*png, "image/png");
  });
}

// What one page of the frame stream has: each open window's last picture.
struct FrameStream {
  struct Window {
    std::optional<std::uint64_t> generation;  // the session's, when it was drawn
    int width = 0, height = 0;
    PictureStream pictures;
  };
  std::map<int, Window> windows;
  std::uint64_t frame = 0;
  std::chrono::steady_clock::time_point due = std::chrono::steady_clock::now();
};

std::string base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (std::size_t k = 0; k < 4; ++k) out.push_back(k <= n ? kDigits[v >> (18 - 6 * k) & 0x3F] : '=');
  }
  return out;
}

// The next frame of a stream: for each open window, the rectangles of its
// picture that differ from what the page has, PNGs in base64; nothing for
// a window whose picture cannot have changed since (the same session
// generation).  Windows closed since are forgotten, so that one opened
// again goes whole.
std::string next_frame(LiveSession& session, FrameStream& stream) {
  std::vector<int> open;
  std::map<int, Image> drawn;
  session.inspect([&](LiveSession::View v) {
    std::erase_if(stream.windows, [&](const auto& w) {
      const PanelWindow* window = v.host.window(w.first);
      return window == nullptr || !window->visible;
    });
    for (const PanelWindow& w : v.host.windows()) {
      if (!w.visible) continue;
      open.push_back(w.ident);
      FrameStream::Window& kept = stream.windows[w.ident];
      if (kept.generation == v.generation) continue;
      drawn.emplace(w.ident, v.renderer.window(w.ident));
      kept.generation = v.generation;  // drawn: a picture that failed is tried again next frame
    }
  });
  ++stream.frame;
  Json windows = Json::array();
  for (const int ident : open) {
    FrameStream::Window& kept = stream.windows[ident];
    Json patches = Json::array();
    if (const auto image = drawn.find(ident); image != drawn.end()) {
      // Encoded outside the session's lock: the picture is the bench's no more.
      for (const PicturePatch& p : kept.pictures.next(image->second))
        patches.push_back({{"x", p.x}, {"y", p.y}, {"width", p.width}, {"height", p.height}, {"png", base64(p.png)}});
      kept.width = image->second.width();
      kept.height = image->second.height();
    }
    windows.push_back({{"window", ident}, {"width", kept.width}, {"height", kept.height}, {"patches", std::move(patches)}});
  }
  const Json frame = {{"frame", stream.frame}, {"windows", std::move(windows)}};
  return "data: " + frame.dump() + "\n\n";
}

void PanelServer::Impl::frames(httplib::Response& res) {
  // Each stream holds one of the server's workers while it is open: so many
  // and no more, so that requests always find one.
  if (++streams > PanelServer::kMostFrameStreams) {
    --streams;
    res.status = 503;
    res.set_header("Retry-After", "3");
    res.set_content(error_text("the pictures already go to " + std::to_string(PanelServer::kMostFrameStreams) +
                               " pages: close one and this page's pictures come"),
                    "application/json");
    return;
  }
  auto stream = std::make_shared<FrameStream>();
  res.set_header("Cache-Control", "no-store");
  res.set_chunked_content_provider("text/event-stream", [this, stream](std::size_t, httplib::DataSink& sink) {
    constexpr auto kFrame = std::chrono::microseconds(1000000 / PanelServer::kFramesPerSecond);
    std::this_thread::sleep_until(stream->due);
    // Late (a page that read slowly, a busy machine): the next frame a
    // whole frame from now, never a burst to catch up.
    stream->due = std::max(stream->due + kFrame, std::chrono::steady_clock::now());
    if (stopping) return false;
    std::string event;
    try {
      event = next_frame(session, *stream);
    } catch (const std::exception& e) {
      event = "event: failure\ndata: " + error_text(e.what()) + "\n\n";
    }
    return sink.write(event.data(), event.size());
  }, [this](bool) { --streams; });
}

Json PanelServer::Impl::state(const httplib::Request& req) {
  const std::uint64_t since =
      req.has_param("events_since") ? static_cast<std::uint64_t>(integer_param(req, "events_since", 0, INT64_MAX)) : 0;
  const LiveSession::Status s = session.status();
  Json j = {{"time", std::round(s.time * 1e6) / 1e6}, {"updates", s.updates},  {"paused", s.paused},
            {"speed", s.speed},                       {"error", s.error},      {"generation", s.generation},
            {"loading", s.loading}};
  session.inspect([&](LiveSession::View v) {
    j["focus"] = v.host.focused_window();
    j["windows"] = windows_json(v.host);
    j["events"] = events_json(v.host, since);
    j["variables"] = variables_json(v.host);
    if (v.editor) j["panel_revision"] = v.editor->revision();
  });
  return j;
}

void PanelServer::Impl::routes() {
  http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) { return screen(req, res); });
  http.set_payload_max_length(kLargestBody);
  http.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
    if (!res.body.empty()) return;
    // What httplib itself refused: an unknown path, or a request it could
    // not read, after which nothing on the connection can be trusted to
    // start a request: it closes after the answer.
    std::string what;
    switch (res.status) {
      case 404: what = "no such page or request"; break;
      case 413: what = "a request body is at most 64 KiB"; break;
      case 414: what = "the request line is too long"; break;
      default: what = "unreadable request (HTTP " + std::to_string(res.status) + ")"; break;
    }
    if (res.status != 404) {
      HttpServer::close_after_answer();
      res.set_header("Connection", "close");
    }
    res.set_content(error_text(what + ": " + req.method + " " + escaped(req.path)),
                    "application/json");
  });
  // Whatever a route lets escape is answered, never carried out of the
  // worker.
  http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr e) {
    std::string what = "the bench failed";
    try {
      if (e) std::rethrow_exception(e);
    } catch (const std::exception& x) {
      what = x.what();
    } catch (...) {
    }
    res.status = 500;
    res.set_content(error_text(what), "application/json");
  });

  for (const PageAsset& asset : page_assets()) {
    std::string path = "/";
    if (asset.path != "index.html") path.append(asset.path);
    http.Get(path, [asset](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(asset.body), content_type(asset.path));
    });
  }

  get_inspecting("/api/windows", [](LiveSession::View v, const httplib::Request&) { return windows_json(v.host); });
  // The panel file's warnings, as the bench printed them when it loaded it.
  get_inspecting("/api/warnings", [](LiveSession::View v, const httplib::Request&) {
    Json list = Json::array();
    for (const std::string& w : v.host.panel_warnings()) list.push_back(text_as_utf8(w));
    return Json{{"warnings", std::move(list)}};
  });
  http.Get("/api/picture", [this](const httplib::Request& req, httplib::Response& res) { picture(req, res); });
  http.Get("/api/frames", [this](const httplib::Request&, httplib::Response& res) { frames(res); });
  get_inspecting("/api/pointer", [](LiveSession::View v, const httplib::Request& req) {
    const int window = window_param(v.host, req, MustBe::kOpen);
    const WindowPoint at = point_param(v.host, req, window, "x", "y");
    const auto g = gauge_point(v.host, window, at.x, at.y);
    Json j = gauge_json(v.host, g);
    const Host::PointerInfo info = g ? v.host.pointer_at(g->placement, g->x, g->y) : Host::PointerInfo{};
    j["cursor"] = info.cursor;
    j["help"] = info.help;
    return j;
  });
  post_changing("/api/click", [](LiveSession::View v, const httplib::Request& req) {
    const int window = window_param(v.host, req, MustBe::kOpen);
    const WindowPoint at = point_param(v.host, req, window, "x", "y");
    const auto g = gauge_point(v.host, window, at.x, at.y);
    if (g) v.host.click(g->placement, g->x, g->y);
    return gauge_json(v.host, g);
  });
  post_changing("/api/press", [](LiveSession::View v, const httplib::Request& req) {
    const int window = window_param(v.host, req, MustBe::kOpen);
    const WindowPoint at = point_param(v.host, req, window, "x", "y");
    const auto g = gauge_point(v.host, window, at.x, at.y);
    v.press = LiveSession::HeldPress{};
    if (g) {
      v.host.click(g->placement, g->x, g->y);
      v.press = LiveSession::HeldPress{true, g->placement, g->x, g->y};
    }
    Json j = gauge_json(v.host, g);
    j["repeats"] = g ? v.host.repeats_at(g->placement, g->x, g->y) : false;
    return j;
  });
  post_changing("/api/release", [](LiveSession::View v, const httplib::Request&) {
    const bool was = v.press.held;
    v.press = LiveSession::HeldPress{};
    return Json{{"released", was}};
  });
  post_changing("/api/drag", [](LiveSession::View v, const httplib::Request& req) {
    const int window = window_param(v.host, req, MustBe::kOpen);
    const WindowPoint from = point_param(v.host, req, window, "x1", "y1");
    const WindowPoint to = point_param(v.host, req, window, "x2", "y2");
    const int steps = req.has_param("steps") ? static_cast<int>(integer_param(req, "steps", 1, kMostDragSteps)) : 8;
    const auto g = gauge_point(v.host, window, from.x, from.y);
    Json j = gauge_json(v.host, g);
    if (g) {
      const GaugePoint end = gauge_point_on(v.host, g->placement, to.x, to.y);
      v.host.drag(g->placement, g->x, g->y, end.x, end.y, steps);
      j["gauge_x2"] = end.x;
      j["gauge_y2"] = end.y;
    }
    return j;
  });
  post_changing("/api/window", [](LiveSession::View v, const httplib::Request& req) {
    const int window = window_param(v.host, req, MustBe::kDeclared);
    const std::string action = param(req, "action");
    unsigned slot = 0;
    if (action == "open") slot = gauge::kSlotPanelWindowOpenIdent;
    if (action == "close") slot = gauge::kSlotPanelWindowCloseIdent;
    if (action == "toggle") slot = gauge::kSlotPanelWindowToggle;
    if (slot == 0) refuse(400, "bad action " + quote_word(action) + ": open, close or toggle");
    v.host.request_window(slot, static_cast<std::uint32_t>(window));
    return windows_json(v.host);
  });
  http.Post("/api/pause", [this](const httplib::Request&, httplib::Response& res) {
    answer(res, [&] {
      session.pause();
      return Json{{"paused", true}};
    });
  });
  http.Post("/api/resume", [this](const httplib::Request&, httplib::Response& res) {
    answer(res, [&] {
      session.resume();
      return Json{{"paused", false}};
    });
  });
  http.Post("/api/step", [this](const httplib::Request& req, httplib::Response& res) {
    answer(res, [&] {
      const int count = req.has_param("count") ? static_cast<int>(integer_param(req, "count", 1, LiveSession::kLongestStep)) : 1;
      session.step(count);
      const LiveSession::Status s = session.status();
      return Json{{"time", std::round(s.time * 1e6) / 1e6}, {"updates", s.updates}};
    });
  });
  http.Post("/api/speed", [this](const httplib::Request& req, httplib::Response& res) {
    answer(res, [&] {
      const double speed = number_param(req, "value", LiveSession::kSlowest, LiveSession::kFastest);
      session.set_speed(speed);
      return Json{{"speed", speed}};
    });
  });
  http.Post("/api/set", [this](const httplib::Request& req, httplib::Response& res) {
    answer(res, [&] {
      const std::uint32_t token = variable_param(req);
      // What the variable holds: an integer one a whole number of 32 bits.
      const double value = [&] {
        try {
          return variable_value(token, param(req, "value"));
        } catch (const RunError& e) {
          refuse(400, e.what());
        }
      }();
      return session.change([&](LiveSession::View v) {
        v.host.variables().pin(token, value);
        return Json{{"token", token}, {"value", value}, {"pinned", true}};
      });
    });
  });
  http.Post("/api/unset", [this](const httplib::Request& req, httplib::Response& res) {
    answer(res, [&] {
      const std::uint32_t token = variable_param(req);
      return session.change([&](LiveSession::View v) {
        v.host.variables().unpin(token);
        return Json{{"token", token}, {"pinned", false}};
      });
    });
  });
  // The panel editor.
  get_inspecting("/api/panel", [](LiveSession::View v, const httplib::Request&) { return panel_json(v); });
  for (const std::string_view action : panel_edit_actions()) {
    const std::string path = "/api/panel/" + std::string(action);
    http.Post(path, [this, action](const httplib::Request& req, httplib::Response& res) {
      answer(res, [&] { return panel_edit(session, action, req); });
    });
  }
  http.Get("/api/palette", [this](const httplib::Request&, httplib::Response& res) {
    std::lock_guard lock(palette_mutex);
    if (palette.empty()) {
      answer(res, [&] { return session.inspect([](LiveSession::View v) { return palette_json(v); }); });
      if (res.status == 200) palette = res.body;
      return;
    }
    res.status = 200;
    res.set_content(palette, "application/json");
  });
  http.Get("/api/palette/face", [this](const httplib::Request& req, httplib::Response& res) {
    answer_with(res, [&] {
      const std::string gauge = param(req, "gauge");
      std::lock_guard lock(palette_mutex);
      auto found = faces.find(gauge);
      if (found == faces.end())
        found = faces.emplace(gauge, session.inspect([&](LiveSession::View v) { return palette_face(v, gauge); })).first;
      res.status = 200;
      res.set_header("Cache-Control", "max-age=3600");
      res.set_content(found->second, "image/png");
    });
  });
  http.Get("/api/scenarios", [this](const httplib::Request&, httplib::Response& res) {
    answer(res, [&] { return Json{{"scenarios", scenarios.list()}}; });
  });
  http.Post("/api/scenario", [this](const httplib::Request& req, httplib::Response& res) {
    answer(res, [&] {
      std::filesystem::path file;
      try {
        file = scenarios.resolve(param(req, "path"));
      } catch (const RunError& e) {
        refuse(400, e.what());
      }
      std::string output;
      try {
        output = session.restart(file.string());
      } catch (const ParseError& e) {
        // Not loaded at all (LoadError): the session goes on as it was;
        // else it has started afresh and run the script up to its fault.
        refuse(422, e.what());
      }
      return Json{{"scenario", file.string()}, {"output", output}};
    });
  });
  http.Get("/api/state", [this](const httplib::Request& req, httplib::Response& res) {
    answer(res, [&] { return state(req); });
  });
  http.Get("/api/show", [this](const httplib::Request& req, httplib::Response& res) {
    answer(res, [&] {
      const std::string text = param(req, "query");
      if (text.size() > kLongestQuery || text.find_first_of("\r\n") != std::string::npos)
        refuse(400, "a query is one line of at most 200 characters");
      // Reads only: what happened is read from the reader's own place.
      const QueryReads reads{
          static_cast<std::uint64_t>(req.has_param("since") ? integer_param(req, "since", 0, INT64_MAX) : 0)};
      return session.inspect([&](LiveSession::View v) {
        try {
          return query(v.host, words(text), reads);
        } catch (const RunError& e) {
          refuse(400, e.what());
        }
      });
    });
  });
}

// ---------------------------------------------------------------------------

PanelServer::PanelServer(LiveSession& session, Options options)
    : impl_(std::make_unique<Impl>(session, std::move(options))) {
  // The routes are in place before the port is bound, so no request can arrive ahead of them.
  impl_->routes();
}

// stop() does not wait for listen() to return, so the listening thread must be joined before the
// server is destroyed.
PanelServer::~PanelServer() { stop(); }

int PanelServer::bind() {
  Impl& i = *impl_;
  if (i.options.port == 0) {
    const int port = i.http.bind_to_any_port(i.options.host);
    if (port <= 0) throw RunError("cannot bind " + i.options.host + " to a free port");
    // The port the system chose is written back, so the options hold the real one from then on.
    i.options.port = port;
    return port;
  }
  if (i.options.port < 1 || i.options.port > 65535) throw RunError("bad port " + std::to_string(i.options.port));
  if (!i.http.bind_to_port(i.options.host, i.options.port))
    throw RunError("cannot bind " + i.options.host + ":" + std::to_string(i.options.port) + " (in use, or not an address of this machine)");
  return i.options.port;
}

void PanelServer::listen() {
  Impl& i = *impl_;
  // Set before `stopping` is read, while stop() sets `stopping` before it reads this flag. With
  // that order on both sides at least one of them sees the other: either the loop is not started,
  // or stop() waits for it. Swapping either pair would let a stop be lost.
  i.listening = true;
  if (!i.stopping) i.http.listen_after_bind();
  i.listening = false;
}

void PanelServer::stop() {
  Impl& i = *impl_;
  // Never cleared again, so a stopped server does not listen a second time. The wait below ends
  // when the loop runs and can be closed, or when listen() has given up and cleared its flag.
  i.stopping = true;
  while (i.listening && !i.http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  i.http.close_all();
}

std::string PanelServer::answer(std::string_view bytes, std::size_t most) { return impl_->http.answer(bytes, most); }

}  // namespace bench
