// cpp-httplib's server with connections of our own, so that no client holds
// a worker longer than it should: httplib reads and answers each request
// (process_request), while this class runs each connection's life.
//
// - A request must arrive whole, its head and any body, within
//   kRequestSeconds of the moment it starts; a client that sends it slowly
//   (a header line every few seconds) is cut off then, so a few slow
//   clients cannot hold every worker for long.
// - A connection waits at most the keep-alive time for its next request.
// - Writes are sent at once (TCP_NODELAY), not held for the peer's
//   acknowledgement of the one before.
// - close_all() shuts every open connection, idle or still sending, so a
//   stop never waits for a client.
// - A route may ask for its connection to be closed after its answer
//   (close_after_answer(), from the worker thread running it): the server
//   does so when it refuses a request whose body it did not read.
#pragma once

#include <httplib.h>

#include <mutex>
#include <set>

namespace bench {

class HttpServer : public httplib::Server {
 public:
  static constexpr int kRequestSeconds = 2;

  // Shuts every open connection and stops listening; any thread may call it.
  void close_all();

  // From a route or the pre-routing handler: close this connection once the
  // answer is written.
  static void close_after_answer();

 private:
  bool process_and_close_socket(socket_t sock) override;
  bool enter(socket_t sock);
  void leave(socket_t sock);

  std::mutex mutex_;
  std::set<socket_t> connections_;
  bool closing_ = false;
};

}  // namespace bench
