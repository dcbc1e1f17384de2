// The live server's HTTP layer over the loopback, as careless and hostile
// clients meet it: ranges, heads over their limits, connections that send
// nothing or send slowly, kept-alive connections, malformed requests and
// Host headers that are no host and port.  Each test talks bytes on a raw
// connection, so that what the server sends is seen as it goes on the wire.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "bench/front/http_server.h"
#include "bench/front/live_session.h"
#include "bench/front/server.h"
#include "live_server.h"
#include "tests/gauges_dir.h"

namespace {

using bench_test::parse_replies;
using bench_test::Reply;
using bench_test::Wire;

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

double seconds_since(Clock::time_point t) { return Seconds(Clock::now() - t).count(); }

// A paused live session on the example panel, served on a free port.
class ServerHttpTest : public ::testing::Test, protected bench_test::ServedSession {
 protected:
  void SetUp() override {
    bench::LiveSession::Options o;
    o.gauges_dir = test_gauges_dir();
    o.panel = GAUGE_EXAMPLES_DIR "/panel.cfg";
    o.paused = true;
    serve(o, {GAUGE_EXAMPLES_DIR});
  }
  void TearDown() override { stop_serving(); }

  std::string host() const { return "127.0.0.1:" + std::to_string(port); }
  // A GET's head with `extra` header lines (each ending in CRLF).
  std::string get_head(const std::string& path, const std::string& extra = "") const {
    return "GET " + path + " HTTP/1.1\r\nHost: " + host() + "\r\n" + extra + "\r\n";
  }
  // One request on a fresh connection and its answer.
  std::optional<Reply> exchange(const std::string& request) {
    Wire w(port);
    if (!w.connected() || !w.send(request)) return std::nullopt;
    return w.read_reply(20);
  }
};

// A Range header is ignored: every answer is the whole 200 it would be
// without one, so no range multiplies an answer in the server's memory and
// none is answered 200 with a part.
TEST_F(ServerHttpTest, RangesAreIgnoredAndEveryAnswerIsWhole) {
  std::string fifty = "bytes=0-";
  for (int i = 1; i < 50; ++i) fifty += ",0-";
  struct Case {
    const char* what;
    std::string path, range;
  };
  const Case cases[] = {
      {"the first byte of a picture", "/api/picture?window=MAIN_PANEL", "bytes=0-0"},
      {"fifty whole pictures in one answer", "/api/picture?window=MAIN_PANEL", fifty},
      {"overlapping ranges of the page", "/", "bytes=0-100,50-150"},
      {"a suffix of the page's script", "/panel.js", "bytes=-10"},
      {"a range past the end of an answer", "/api/windows", "bytes=100000000-"},
      {"a range that is no range", "/api/windows", "bytes=abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto whole = exchange(get_head(c.path));
    const auto ranged = exchange(get_head(c.path, "Range: " + c.range + "\r\n"));
    ASSERT_TRUE(whole && ranged);
    ASSERT_EQ(whole->status, 200) << whole->body;
    EXPECT_EQ(ranged->status, 200) << ranged->body.substr(0, 200);
    EXPECT_FALSE(ranged->has("content-range")) << ranged->header("content-range");
    EXPECT_EQ(ranged->header("content-type"), whole->header("content-type"));
    EXPECT_EQ(ranged->body.size(), whole->body.size());
    EXPECT_TRUE(ranged->body == whole->body);
  }
}

// A request's head is at most kMostHeadLines header lines and
// kLargestHead bytes: one over either is answered 431 and the connection
// closed; one at the limits is served.
TEST_F(ServerHttpTest, AHeadOverItsLimitsIsAnswered431AndClosed) {
  constexpr std::size_t kLines = bench::HttpServer::kMostHeadLines;
  constexpr std::size_t kBytes = bench::HttpServer::kLargestHead;
  // Header lines of `size` bytes with their CRLF, after the Host line.
  const auto lines = [](std::size_t count, std::size_t size) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
      std::string line = "X-" + std::to_string(i) + ": ";
      line.resize(size - 2, 'v');
      out += line + "\r\n";
    }
    return out;
  };
  const std::string request_line_and_host = get_head("/api/windows").substr(0, get_head("/api/windows").size() - 2);
  // Long lines filling the head to `total` bytes with its blank line
  // (each shorter than the 8 KiB httplib takes for one line).
  const auto filling = [&](std::size_t total) {
    const std::size_t left = total - request_line_and_host.size() - 2;
    const std::size_t count = (left + 5999) / 6000;
    std::string out = lines(count - 1, left / count) + lines(1, left - (count - 1) * (left / count));
    EXPECT_EQ(request_line_and_host.size() + out.size() + 2, total);
    return out;
  };
  struct Case {
    const char* what;
    std::string extra;  // header lines after Host
    int status;
  };
  const Case cases[] = {
      {"as many header lines as a head may have", lines(kLines - 1, 12), 200},
      {"a header line more", lines(kLines, 12), 431},
      {"a head of the largest size", filling(kBytes), 200},
      {"a head a byte larger", filling(kBytes + 1), 431},
      {"a head of twice the size in a few lines", filling(2 * kBytes), 431},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Wire w(port);
    ASSERT_TRUE(w.connected());
    const std::string head = request_line_and_host + c.extra + "\r\n";
    ASSERT_TRUE(w.send(head));
    if (c.status == 200) {
      EXPECT_LE(head.size(), kBytes);
    }
    bool closed = false;
    const auto started = Clock::now();
    const std::vector<Reply> replies = parse_replies(w.read_until_closed(c.status == 200 ? 0.5 : 10, &closed));
    EXPECT_EQ(replies.size(), 1u);
    if (replies.empty()) continue;
    EXPECT_EQ(replies[0].status, c.status) << replies[0].body;
    if (c.status == 431) {
      EXPECT_TRUE(closed);
      EXPECT_LT(seconds_since(started), 1.0) << "the refusal waited for the request's deadline";
      EXPECT_EQ(replies[0].error(),
                "a request's head is at most " + std::to_string(kLines) + " header lines and " +
                    std::to_string(kBytes / 1024) + " KiB");
    }
  }
}

// A client sending header lines without end is answered 431 as soon as its
// head is over the limit, and cut off; it never gets to grow the server.
TEST_F(ServerHttpTest, AHeaderFloodIsRefusedAtTheLimit) {
  Wire w(port);
  ASSERT_TRUE(w.connected());
  ASSERT_TRUE(w.send("GET /api/windows HTTP/1.1\r\nHost: " + host() + "\r\n"));
  std::atomic<bool> refused{false};
  std::string chunk;
  for (int i = 0; i < 1000; ++i) chunk += "a:b\r\n";
  const auto started = Clock::now();
  std::thread flood([&] {
    while (!refused && seconds_since(started) < 3 && w.send(chunk)) {
    }
  });
  bool closed = false;
  const std::string answer = w.read_until_closed(10, &closed);
  const double took = seconds_since(started);
  refused = true;
  flood.join();
  EXPECT_EQ(answer.rfind("HTTP/1.1 431 ", 0), 0u) << answer.substr(0, 200);
  EXPECT_TRUE(closed);
  EXPECT_LT(took, 1.0) << "the flood went on until the request's deadline";
}

// A connection's first request must start and arrive whole within
// kRequestSeconds of its accept, not of its first byte: a connection that
// sends nothing holds the server no longer than that.
TEST_F(ServerHttpTest, TheFirstRequestIsDueWithinTheDeadlineFromAccept) {
  constexpr double kDeadline = bench::HttpServer::kRequestSeconds;
  struct Case {
    const char* what;
    double first_at, rest_at;  // when the request line and the rest go, from connecting (< 0: never)
    int status;                // the answer; 0 for none
  };
  const Case cases[] = {
      {"nothing sent", -1, -1, 0},
      {"the request line late, the rest after the deadline", kDeadline * 0.75, kDeadline * 1.25, 408},
      {"the whole request late but in time", kDeadline * 0.5, kDeadline * 0.5, 200},
  };
  struct Seen {
    std::vector<Reply> replies;
    bool closed = false;
    double closed_at = 0;
  };
  std::vector<Seen> seen(std::size(cases));
  std::vector<std::thread> clients;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    clients.emplace_back([&, i] {
      const Case& c = cases[i];
      Wire w(port);
      const auto connected = Clock::now();
      const auto at = [&](double s) {
        std::this_thread::sleep_until(connected + std::chrono::duration_cast<Clock::duration>(Seconds(s)));
      };
      const std::string head = get_head("/api/windows");
      const std::size_t line = head.find("\r\n") + 2;
      if (c.first_at >= 0) {
        at(c.first_at);
        w.send(head.substr(0, line));
        at(c.rest_at);
        w.send(head.substr(line));
      }
      if (c.status == 200) {
        if (auto r = w.read_reply(kDeadline * 4)) seen[i].replies.push_back(*r);
        return;
      }
      const std::string bytes = w.read_until_closed(kDeadline * 4, &seen[i].closed);
      seen[i].closed_at = seconds_since(connected);
      seen[i].replies = parse_replies(bytes);
    });
  }
  for (std::thread& t : clients) t.join();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    if (cases[i].status == 0) {
      EXPECT_TRUE(seen[i].replies.empty()) << seen[i].replies[0].status;
    } else {
      ASSERT_EQ(seen[i].replies.size(), 1u);
      EXPECT_EQ(seen[i].replies[0].status, cases[i].status) << seen[i].replies[0].body;
    }
    if (cases[i].status != 200) {
      EXPECT_TRUE(seen[i].closed);
      EXPECT_LT(seen[i].closed_at, kDeadline + 1) << "held past the deadline from accept";
    }
  }
}

// Connections that wait (fresh ones that have sent nothing yet, kept-alive
// ones between requests) hold no worker: however many there are, a request
// is answered at once.
TEST_F(ServerHttpTest, WaitingConnectionsHoldNoWorker) {
  const std::size_t workers = bench::HttpServer::workers();
  struct Case {
    const char* what;
    std::size_t connections;
    bool kept_alive;  // each made a request first and keeps the connection
  };
  const Case cases[] = {
      {"twice as many fresh connections as workers, sending nothing", 2 * workers + 2, false},
      {"as many kept-alive connections as workers, between requests", workers, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::unique_ptr<Wire>> idle;
    for (std::size_t i = 0; i < c.connections; ++i) {
      idle.push_back(std::make_unique<Wire>(port));
      ASSERT_TRUE(idle.back()->connected());
      if (c.kept_alive) {
        ASSERT_TRUE(idle.back()->send(get_head("/api/windows")));
        const auto r = idle.back()->read_reply(10);
        ASSERT_TRUE(r);
        ASSERT_EQ(r->header("connection"), "") << "the server closes kept-alive connections";
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto asked = Clock::now();
    const auto r = exchange(get_head("/api/windows"));
    const double waited = seconds_since(asked);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_LT(waited, 1.0) << "a request waited behind connections that sent nothing";
  }
}

// Requests on one kept-alive connection are answered as quickly as on a
// fresh one: an answer's small writes are not held back for the client's
// delayed acknowledgement (some 40 ms each), and the connection takes
// many requests.
TEST_F(ServerHttpTest, AKeptAliveConnectionAnswersEachRequestAtOnce) {
  Wire w(port);
  ASSERT_TRUE(w.connected());
  std::vector<double> took;
  for (int i = 0; i < 20; ++i) {
    const auto asked = Clock::now();
    ASSERT_TRUE(w.send(get_head("/api/windows")));
    const auto r = w.read_reply(10);
    took.push_back(seconds_since(asked));
    ASSERT_TRUE(r) << "request " << i + 1 << " had no answer on the connection";
    EXPECT_EQ(r->status, 200);
    ASSERT_NE(r->header("connection"), "close") << "request " << i + 1;
  }
  std::nth_element(took.begin(), took.begin() + 10, took.end());
  EXPECT_LT(took[10], 0.020) << "the median request on a kept-alive connection";
}

// A request the server cannot read is answered once, with the server's
// own message, and the connection closed at once: nothing after it is
// taken as another request.
TEST_F(ServerHttpTest, AMalformedRequestIsAnsweredOnceAndTheConnectionClosed) {
  const std::string good = get_head("/api/windows");
  const std::string host_line = "Host: " + host() + "\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    int status;
    const char* error;  // a part of the message
  };
  const Case cases[] = {
      {"a line that is no request line", "NONSENSE\r\n" + good, 400, "unreadable request"},
      {"a header line longer than 8 KiB", "GET /api/windows HTTP/1.1\r\n" + host_line + "X-Long: " +
                                              std::string(9000, 'v') + "\r\n\r\n" + good,
       400, "unreadable request"},
      {"a POST without a Content-Length", "POST /api/resume HTTP/1.1\r\n" + host_line + "\r\n", 411,
       "a POST needs a Content-Length"},
      {"two Content-Length headers that differ",
       "POST /api/resume HTTP/1.1\r\n" + host_line + "Content-Length: 0\r\nContent-Length: 5\r\n\r\nhello" + good, 400,
       "one Content-Length"},
      {"two Content-Length headers alike",
       "POST /api/resume HTTP/1.1\r\n" + host_line + "Content-Length: 5\r\nContent-Length: 5\r\n\r\nhello" + good, 400,
       "one Content-Length"},
      {"a GET with a body", "GET /api/windows HTTP/1.1\r\n" + host_line + "Content-Length: 5\r\n\r\nhello" + good, 400,
       "a GET carries no body"},
      {"two Host headers", "GET /api/windows HTTP/1.1\r\n" + host_line + "Host: evil.com\r\n\r\n" + good, 400,
       "one Host header"},
      {"a Content-Length that is no number",
       "POST /api/resume HTTP/1.1\r\n" + host_line + "Content-Length: 5x\r\n\r\nhello" + good, 400,
       "Content-Length \"5x\" is no length"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Wire w(port);
    ASSERT_TRUE(w.connected());
    const auto sent = Clock::now();
    ASSERT_TRUE(w.send(c.bytes));
    bool closed = false;
    const std::vector<Reply> replies = parse_replies(w.read_until_closed(10, &closed));
    const double took = seconds_since(sent);
    EXPECT_EQ(replies.size(), 1u) << "what followed was taken as another request";
    if (replies.empty()) continue;
    EXPECT_EQ(replies[0].status, c.status) << replies[0].body;
    EXPECT_NE(replies[0].error().find(c.error), std::string::npos)
        << replies[0].body;
    EXPECT_EQ(replies[0].header("connection"), "close");
    EXPECT_TRUE(closed);
    EXPECT_LT(took, 1.0) << "the answer or the close waited";
  }
  EXPECT_TRUE(session->status().paused) << "a refused resume resumed the session";
}

// The Host header of a server bound to the loopback names the loopback, with
// a port of digits or none; anything else is refused.
TEST_F(ServerHttpTest, AHostHeaderMustBeALoopbackNameAndAPort) {
  const std::string p = std::to_string(port);
  struct Case {
    std::string host;
    int status;
  };
  const Case cases[] = {
      {"127.0.0.1:" + p, 200},
      {"127.0.0.1", 200},
      {"localhost:" + p, 200},
      {"[::1]:" + p, 200},
      {"[::1]", 200},
      {"127.0.0.1:evil.com", 403},
      {"127.0.0.1:" + p + "@evil.com", 403},
      {"127.0.0.1:" + p + ":80", 403},
      {"127.0.0.1:", 403},
      {"127.0.0.1:123456", 403},
      {"[::1]evil", 403},
      {"[::1]:evil", 403},
      {"[::1", 403},
      {"::1", 403},
      {"evil.com:" + p, 403},
      {"", 403},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("Host: " + c.host);
    const auto r = exchange("GET /api/windows HTTP/1.1\r\nHost: " + c.host + "\r\n\r\n");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status) << r->body;
  }
}

}  // namespace
