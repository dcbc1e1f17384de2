// cpp-httplib's server with connections of our own, so that no client holds
// a worker longer than it should: httplib parses and answers each request
// (process_request), while this class runs each connection's life.
//
// - A connection waiting for a request holds no worker: fresh connections
//   and kept-alive ones between requests wait together in one waiting
//   room (a thread polling them all), and go to a worker when their bytes
//   come.  However many connections sit idle, a request that comes is
//   answered at once.  At most kMostWaiting wait; past that the one
//   nearest its time-out is closed.  After an answer a worker keeps its
//   connection 10 ms for the next request while another worker is free,
//   so a client asking again at once skips the waiting room.
// - A connection's first request must start and arrive whole, its head
//   and any body, within kRequestSeconds of the connection's accept; each
//   later one within kRequestSeconds of its first byte, which must come
//   within the keep-alive time (5 s) of the answer before.  A client that
//   sends slowly (a header line every few seconds) is cut off then, so a
//   few slow clients cannot hold every worker for long; one whose head is
//   still partial then is answered 408.
// - A request's head (its request line and header lines) is read whole
//   before httplib parses it, at most kMostHeadLines header lines and
//   kLargestHead bytes: a head over either is answered 431 and the
//   connection closed, having kept no more than that.  Browsers send some
//   ten to twenty lines and a few KiB (cookies of other servers on this
//   host included), so the limits are those of common servers: Apache's
//   100 lines, Node's 16 KiB.
// - A Range header is dropped from the head as it is read, so every answer
//   is whole (200), as HTTP lets a server ignore ranges: a range never
//   multiplies an answer in memory, nor cuts one short under a 200.
// - A connection takes up to kMostRequests requests.  Writes are sent at
//   once (TCP_NODELAY), not held for the peer's acknowledgement of the one
//   before.
// - close_all() shuts every open connection, idle or still sending, so a
//   stop never waits for a client.
// - A route, the pre-routing handler or the error handler may ask for its
//   connection to be closed after its answer (close_after_answer(), from
//   the worker thread running it): the server does so when it refuses a
//   request it cannot read to its end (a malformed one, a body it did not
//   read).
// - answer() runs one connection's bytes from memory through the same
//   steps (head, parser, routes), for the request fuzzer.
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace bench {

class HttpConnectionStream;  // a connection's bytes, read a head at a time

class HttpServer : public httplib::Server {
 public:
  static constexpr int kRequestSeconds = 2;
  static constexpr std::size_t kMostHeadLines = 100;
  static constexpr std::size_t kLargestHead = 16 * 1024;
  static constexpr std::size_t kMostRequests = 100;
  static constexpr std::size_t kMostWaiting = 256;

  HttpServer();

  // The threads answering requests: as many as the machine has cores less
  // one, at least 8.
  static std::size_t workers();

  // Shuts every open connection and stops listening; any thread may call it.
  void close_all();

  // From a route or a handler: close this connection once the answer is
  // written.
  static void close_after_answer();

  // What the server sends back to a connection that sends `bytes` and then
  // closes, its answers in order (cut at `most` bytes: a stream of frames
  // never ends by itself).
  std::string answer(std::string_view bytes, std::size_t most);

 private:
  class Dispatcher;
  using Clock = std::chrono::steady_clock;

  // A connection between its requests.
  struct Connection {
    socket_t sock;
    std::size_t requests_left;
    // Until then it is waited for; the request it then starts must have
    // arrived whole by `due`.
    Clock::time_point idle_until, due;
    bool fresh;  // no request yet: its first is due from the accept
  };

  bool process_and_close_socket(socket_t sock) override;
  // Answers the connection's requests until it closes (false) or waits for
  // its next request with nothing of it read (true: `c` says until when).
  // After an answer it waits up to `linger` for the next request itself.
  bool serve(HttpConnectionStream& stream, Connection& c, Clock::duration linger);
  // Serves `c` on this thread, leaving it to `dispatcher` to wait for its
  // next request, or closing it.
  void serve_socket(Connection c, Dispatcher& dispatcher);
  bool enter(socket_t sock);
  void leave_and_close(socket_t sock);

  std::mutex mutex_;
  std::set<socket_t> connections_;
  bool closing_ = false;
  Dispatcher* dispatcher_ = nullptr;  // while listening
};

}  // namespace bench
