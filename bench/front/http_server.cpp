#include "bench/front/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

thread_local bool close_requested = false;

// Waits for `events` on `sock` until `deadline`; false on time-out, error
// or hang-up without data.
bool wait_for(socket_t sock, short events, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{sock, events, 0};
    const int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000)));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return false;
    if (r > 0) return (p.revents & (events | POLLHUP | POLLERR)) != 0;
  }
}

void address_of(socket_t sock, bool peer, std::string& ip, int& port) {
  sockaddr_storage a{};
  socklen_t len = sizeof a;
  const int r = peer ? ::getpeername(sock, reinterpret_cast<sockaddr*>(&a), &len)
                     : ::getsockname(sock, reinterpret_cast<sockaddr*>(&a), &len);
  ip.clear();
  port = -1;
  if (r != 0) return;
  char text[INET6_ADDRSTRLEN] = {};
  if (a.ss_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&a);
    ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    port = ntohs(v4->sin_port);
  } else if (a.ss_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&a);
    ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    port = ntohs(v6->sin6_port);
  }
  ip = text;
}

// A connection's stream: reads buffered and only until the present
// request's deadline; writes each wait at most the write time-out.
class DeadlineStream final : public httplib::Stream {
 public:
  DeadlineStream(socket_t sock, std::chrono::seconds write_timeout) : sock_(sock), write_timeout_(write_timeout) {}

  // The next request must have arrived by `deadline`.
  void start_request(Clock::time_point deadline) { deadline_ = deadline; }
  // Whether a read found the deadline passed, the connection's end or an
  // error: the connection is done, whatever httplib answered.
  bool failed() const { return failed_; }
  // Whether a next request starts by `deadline` (something to read, or the
  // client closing, which the read then finds).
  bool wait_request(Clock::time_point deadline) const {
    return begin_ < end_ || wait_for(sock_, POLLIN, deadline);
  }

  bool is_readable() const override { return wait_request(deadline_); }
  bool is_writable() const override { return wait_for(sock_, POLLOUT, Clock::now() + write_timeout_); }

  ssize_t read(char* ptr, size_t size) override {
    if (begin_ == end_) {
      if (!wait_for(sock_, POLLIN, deadline_)) {
        failed_ = true;
        return -1;
      }
      ssize_t n;
      do {
        n = ::recv(sock_, buffer_, sizeof buffer_, 0);
      } while (n < 0 && errno == EINTR);
      if (n <= 0) {
        failed_ = true;
        return n;
      }
      begin_ = 0;
      end_ = static_cast<std::size_t>(n);
    }
    const std::size_t n = std::min(size, end_ - begin_);
    std::memcpy(ptr, buffer_ + begin_, n);
    begin_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    ssize_t n;
    do {
      n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    return n;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { address_of(sock_, true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { address_of(sock_, false, ip, port); }
  socket_t socket() const override { return sock_; }

 private:
  socket_t sock_;
  std::chrono::seconds write_timeout_;
  Clock::time_point deadline_ = Clock::now();
  char buffer_[4096];
  std::size_t begin_ = 0, end_ = 0;
  bool failed_ = false;
};

}  // namespace

void HttpServer::close_after_answer() { close_requested = true; }

bool HttpServer::enter(socket_t sock) {
  std::lock_guard lock(mutex_);
  if (closing_) return false;
  connections_.insert(sock);
  return true;
}

void HttpServer::leave(socket_t sock) {
  std::lock_guard lock(mutex_);
  connections_.erase(sock);
}

void HttpServer::close_all() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
    // Shut, not closed: each connection's worker closes its own socket.
    for (const socket_t sock : connections_) ::shutdown(sock, SHUT_RDWR);
  }
  stop();
}

bool HttpServer::process_and_close_socket(socket_t sock) {
  bool ok = false;
  // Each answer, and each frame of a stream, goes out as it is written:
  // small writes held back for the peer's delayed acknowledgement would
  // wait tens of milliseconds each.
  const int one = 1;
  ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  if (enter(sock)) {
    DeadlineStream stream(sock, std::chrono::seconds(std::max<time_t>(write_timeout_sec_, 1)));
    for (std::size_t left = keep_alive_max_count_; left > 0; --left) {
      if (!stream.wait_request(Clock::now() + std::chrono::seconds(keep_alive_timeout_sec_))) break;
      stream.start_request(Clock::now() + std::chrono::seconds(kRequestSeconds));
      close_requested = false;
      bool closed = false;
      bool last;
      {
        std::lock_guard lock(mutex_);
        last = left == 1 || closing_;
      }
      ok = process_request(stream, last, closed, nullptr);
      if (!ok || closed || close_requested || last || stream.failed()) break;
    }
    leave(sock);
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return ok;
}

}  // namespace bench
