#include "bench/front/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <thread>
#include <vector>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// One flag per thread is enough: a route runs inside process_request on its connection's worker,
// which reads the flag right after the answer.
thread_local bool close_requested = false;

// Waits for `events` on `sock` until `until`; false on time-out, error or
// hang-up without data.  Once `until` has passed it still looks once, so
// that bytes already there are taken.
bool wait_for(socket_t sock, short events, Clock::time_point until) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
    pollfd p{sock, events, 0};
    const int r = ::poll(&p, 1, static_cast<int>(std::clamp<long long>(left, 0, 1000)));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return false;
    if (r > 0) return (p.revents & (events | POLLHUP | POLLERR)) != 0;
    if (left <= 0) return false;
  }
}

void address_of(socket_t sock, bool peer, std::string& ip, int& port) {
  sockaddr_storage a{};
  socklen_t len = sizeof a;
  const int r = peer ? ::getpeername(sock, reinterpret_cast<sockaddr*>(&a), &len)
                     : ::getsockname(sock, reinterpret_cast<sockaddr*>(&a), &len);
  ip.clear();
  // An empty address with port -1 is what the caller gets when the lookup fails or the family is
  // neither IPv4 nor IPv6.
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

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// An answer the server writes itself, before httplib has parsed a request;
// the connection then closes.
std::string refusal(int status, const char* reason, const std::string& message) {
  const std::string body = "{\"error\":\"" + message + "\"}";
  return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Type: application/json\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

// A connection's bytes as httplib reads them: each request's head read
// whole into the buffer first, within its limits, then handed out; a body
// read as httplib asks, until the request's time is up.  Where the bytes
// come from and go to is the subclass's.
class HttpConnectionStream : public httplib::Stream {
 public:
  enum class Head { kWhole, kTooLarge, kLate, kEnded };

  // The present request must have arrived whole by `due`.
  void start_request(Clock::time_point due) { due_ = due; }
  // Whether a read found the request's time up, the connection's end or an
  // error: the connection is done, whatever httplib answered.
  bool failed() const { return failed_; }
  // Whether a next request begins (or the connection ends) by `until`.
  bool next_request_by(Clock::time_point until) const { return begin_ < end_ || wait_readable(until); }

  // Reads the next request's head into the buffer: its request line and
  // header lines up to the blank one (as httplib finds it: a line of CRLF
  // alone), dropping Range lines.  kTooLarge past kMostHeadLines header
  // lines or kLargestHead bytes; kLate when the request's time is up with
  // a part of the head read; kEnded when the connection ends or fails, or
  // the time is up before any of it.
  Head read_head() {
    std::size_t scanned = 0, line_start = 0, header_lines = 0;
    bool request_line = true;
    for (;;) {
      for (; begin_ + scanned < end_; ++scanned) {
        if (buffer_[begin_ + scanned] != '\n') continue;
        const std::size_t length = scanned + 1 - line_start;
        const bool blank = !request_line && length == 2 && buffer_[begin_ + line_start] == '\r';
        line_start = scanned + 1;
        if (blank) {
          if (line_start > HttpServer::kLargestHead) return Head::kTooLarge;
          drop_ranges(line_start);
          return Head::kWhole;
        }
        if (!request_line && ++header_lines > HttpServer::kMostHeadLines) return Head::kTooLarge;
        request_line = false;
      }
      if (scanned >= HttpServer::kLargestHead) return Head::kTooLarge;
      if (fill() <= 0) return timed_out_ && begin_ < end_ ? Head::kLate : Head::kEnded;
    }
  }

  // Writes an answer of the server's own (the connection then closes).
  void refuse(const std::string& answer) {
    for (std::size_t sent = 0; sent < answer.size();) {
      const ssize_t n = write(answer.data() + sent, answer.size() - sent);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }

  bool is_readable() const override { return begin_ < end_ || wait_readable(due_); }

  ssize_t read(char* ptr, size_t size) override {
    if (begin_ == end_) {
      const ssize_t n = fill();
      if (n <= 0) return n;
    }
    const std::size_t n = std::min(size, end_ - begin_);
    std::memcpy(ptr, buffer_.data() + begin_, n);
    begin_ += n;
    return static_cast<ssize_t>(n);
  }

 protected:
  // Whether bytes (or the connection's end) can be read by `until`.
  virtual bool wait_readable(Clock::time_point until) const = 0;
  // Up to `size` bytes; 0 at the end, -1 on error.
  virtual ssize_t receive(char* into, std::size_t size) = 0;

 private:
  // More bytes after those buffered, by the request's time: their count,
  // 0 at the end, -1 on error or time-out.
  ssize_t fill() {
    if (begin_ > 0) {
      std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
      end_ -= begin_;
      begin_ = 0;
    }
    if (!wait_readable(due_)) {
      failed_ = timed_out_ = true;
      return -1;
    }
    const ssize_t n = receive(buffer_.data() + end_, buffer_.size() - end_);
    if (n <= 0) {
      failed_ = true;
      return n;
    }
    end_ += static_cast<std::size_t>(n);
    return n;
  }

  // Takes the Range lines out of the head, the buffer's first `head_end`
  // bytes after begin_.
  void drop_ranges(std::size_t head_end) {
    std::size_t line = std::find(buffer_.data() + begin_, buffer_.data() + begin_ + head_end, '\n') -
                       (buffer_.data() + begin_) + 1;
    while (line < head_end) {
      char* start = buffer_.data() + begin_ + line;
      const std::size_t length = std::find(start, buffer_.data() + begin_ + head_end, '\n') - start + 1;
      const std::string_view text(start, length);
      if (same_name(text.substr(0, text.find(':')), "Range") && text.find(':') != std::string_view::npos) {
        std::memmove(start, start + length, end_ - (begin_ + line + length));
        end_ -= length;
        head_end -= length;
      } else {
        line += length;
      }
    }
  }

  // Room for the largest head and a read after it.
  std::array<char, HttpServer::kLargestHead + 4096> buffer_;
  std::size_t begin_ = 0, end_ = 0;
  bool failed_ = false, timed_out_ = false;
  Clock::time_point due_ = Clock::now();
};

namespace {

// A connection's socket: reads only until the request's time is up, each
// write waiting at most the write time-out.
class SocketStream final : public HttpConnectionStream {
 public:
  SocketStream(socket_t sock, std::chrono::seconds write_timeout) : sock_(sock), write_timeout_(write_timeout) {}

  bool is_writable() const override { return wait_for(sock_, POLLOUT, Clock::now() + write_timeout_); }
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

 protected:
  bool wait_readable(Clock::time_point until) const override { return wait_for(sock_, POLLIN, until); }
  ssize_t receive(char* into, std::size_t size) override {
    ssize_t n;
    do {
      n = ::recv(sock_, into, size, 0);
    } while (n < 0 && errno == EINTR);
    return n;
  }

 private:
  socket_t sock_;
  std::chrono::seconds write_timeout_;
};

// A connection from memory: its bytes all there, its answers kept, up to
// a limit past which writes fail.
class MemoryStream final : public HttpConnectionStream {
 public:
  MemoryStream(std::string_view input, std::size_t most) : input_(input), most_(most) {}
  const std::string& output() const { return output_; }

  bool is_writable() const override { return output_.size() < most_; }
  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    const std::size_t n = std::min(size, most_ - output_.size());
    output_.append(ptr, n);
    return static_cast<ssize_t>(n);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 50000;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 8018;
  }
  socket_t socket() const override { return INVALID_SOCKET; }

 protected:
  bool wait_readable(Clock::time_point) const override { return true; }
  ssize_t receive(char* into, std::size_t size) override {
    const std::size_t n = std::min(size, input_.size());
    std::memcpy(into, input_.data(), n);
    input_.remove_prefix(n);
    return static_cast<ssize_t>(n);
  }

 private:
  std::string_view input_;
  std::size_t most_;
  std::string output_;
};

}  // namespace

// The server's threads while it listens: the waiting room, polling every
// connection that waits for a request, and the workers, each serving a
// connection whose request has begun.  httplib hands it each connection
// it accepts (through process_and_close_socket).
class HttpServer::Dispatcher final : public httplib::TaskQueue {
 public:
  static constexpr auto kLinger = std::chrono::milliseconds(10);

  explicit Dispatcher(HttpServer& server) : server_(server), wake_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    server_.dispatcher_ = this;
    room_ = std::thread([this] { wait_in_room(); });
    for (std::size_t i = 0; i < workers(); ++i) workers_.emplace_back([this] { work(); });
  }
  ~Dispatcher() override {
    shutdown();
    ::close(wake_);
    server_.dispatcher_ = nullptr;
  }

  // From httplib's accept loop, which has just accepted a connection:
  // `fn` gives it to accept() at once.
  void enqueue(std::function<void()> fn) override { fn(); }

  void shutdown() override {
    {
      std::lock_guard lock(mutex_);
      if (stopped_) return;
      stopped_ = true;
    }
    wake();
    ready_to_serve_.notify_all();
    room_.join();
    for (std::thread& t : workers_) t.join();
    for (const Connection& c : waiting_) server_.leave_and_close(c.sock);
    for (const Connection& c : ready_) server_.leave_and_close(c.sock);
  }

  // A fresh connection: it waits for its first request.
  void accept(socket_t sock) {
    if (!server_.enter(sock)) {
      ::close(sock);
      return;
    }
    // Each answer, and each frame of a stream, goes out as it is written:
    // small writes held back for the peer's delayed acknowledgement would
    // wait tens of milliseconds each.
    const int one = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    const auto due = Clock::now() + std::chrono::seconds(kRequestSeconds);
    wait_for_request({sock, server_.keep_alive_max_count_, due, due, true});
  }

  // How long a worker keeps a kept-alive connection after an answer, for
  // its next request, before it leaves it to the waiting room: a client
  // that asks again at once is answered without the room's hop, as long as
  // another worker is free for whoever else comes.
  Clock::duration linger() const { return idle_workers_ > 0 ? kLinger : Clock::duration::zero(); }

  void wait_for_request(const Connection& c) {
    {
      std::lock_guard lock(mutex_);
      waiting_.push_back(c);
    }
    wake();
  }

 private:
  void wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
  }

  // Polls the waiting connections: one whose request begins goes to a
  // worker, one whose time is up is closed.
  void wait_in_room() {
    std::vector<pollfd> polled;
    for (;;) {
      std::size_t count;
      Clock::time_point next = Clock::time_point::max();
      {
        std::lock_guard lock(mutex_);
        if (stopped_) return;
        count = waiting_.size();
        polled.assign(1, pollfd{wake_, POLLIN, 0});
        for (const Connection& c : waiting_) {
          polled.push_back({c.sock, POLLIN, 0});
          next = std::min(next, c.idle_until);
        }
      }
      const long long left = next == Clock::time_point::max()
                                 ? -1
                                 : std::max<long long>(0, std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count());
      // On an error (EINTR) no connection is found ready: they are polled again.
      if (::poll(polled.data(), polled.size(), static_cast<int>(std::min<long long>(left, 60000))) < 0)
        for (pollfd& p : polled) p.revents = 0;
      std::uint64_t woken;
      [[maybe_unused]] const ssize_t n = ::read(wake_, &woken, sizeof woken);
      const auto now = Clock::now();
      std::vector<socket_t> ended;
      {
        std::lock_guard lock(mutex_);
        if (stopped_) return;
        // The first `count` are those polled; others came since.
        std::vector<Connection> still;
        for (std::size_t i = 0; i < waiting_.size(); ++i) {
          Connection c = waiting_[i];
          if (i < count && polled[i + 1].revents != 0) {
            if (!c.fresh) c.due = now + std::chrono::seconds(kRequestSeconds);
            ready_.push_back(c);
            ready_to_serve_.notify_one();
          } else if (i < count && c.idle_until <= now) {
            ended.push_back(c.sock);
          } else {
            still.push_back(c);
          }
        }
        if (still.size() > kMostWaiting) {
          std::nth_element(still.begin(), still.begin() + (still.size() - kMostWaiting), still.end(),
                           [](const Connection& a, const Connection& b) { return a.idle_until < b.idle_until; });
          for (auto c = still.begin(); c != still.begin() + (still.size() - kMostWaiting); ++c) ended.push_back(c->sock);
          still.erase(still.begin(), still.begin() + (still.size() - kMostWaiting));
        }
        waiting_.swap(still);
      }
      for (const socket_t sock : ended) server_.leave_and_close(sock);
    }
  }

  void work() {
    for (;;) {
      Connection c;
      {
        std::unique_lock lock(mutex_);
        ++idle_workers_;
        ready_to_serve_.wait(lock, [&] { return stopped_ || !ready_.empty(); });
        --idle_workers_;
        if (stopped_) return;
        c = ready_.front();
        ready_.pop_front();
      }
      server_.serve_socket(c, *this);
    }
  }

  HttpServer& server_;
  const int wake_;  // an eventfd: written to wake the waiting room
  std::mutex mutex_;
  std::condition_variable ready_to_serve_;
  std::vector<Connection> waiting_;
  std::deque<Connection> ready_;
  bool stopped_ = false;
  std::atomic<int> idle_workers_{0};
  std::thread room_;
  std::vector<std::thread> workers_;
};

HttpServer::HttpServer() {
  new_task_queue = [this] { return new Dispatcher(*this); };
  set_keep_alive_max_count(kMostRequests);
}

std::size_t HttpServer::workers() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::max(8u, cores > 0 ? cores - 1 : 0);
}

void HttpServer::close_after_answer() { close_requested = true; }

bool HttpServer::enter(socket_t sock) {
  std::lock_guard lock(mutex_);
  // Checked under the lock that close_all holds while it sets the flag, so a socket is either in
  // the set to be shut or refused here.
  if (closing_) return false;
  connections_.insert(sock);
  return true;
}

void HttpServer::leave_and_close(socket_t sock) {
  {
    std::lock_guard lock(mutex_);
    connections_.erase(sock);
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
}

void HttpServer::close_all() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
    // Shut, not closed: each connection's worker, or the waiting room,
    // closes its own socket.
    for (const socket_t sock : connections_) ::shutdown(sock, SHUT_RDWR);
  }
  // Called with the mutex released, so workers can go on to leave while the server stops.
  stop();
}

bool HttpServer::process_and_close_socket(socket_t sock) {
  // Called by httplib's accept loop through the dispatcher's enqueue.
  if (dispatcher_ == nullptr) {
    ::close(sock);
    return false;
  }
  dispatcher_->accept(sock);
  return true;
}

bool HttpServer::serve(HttpConnectionStream& stream, Connection& c, Clock::duration linger) {
  for (;;) {
    stream.start_request(c.due);
    const HttpConnectionStream::Head head = stream.read_head();
    switch (head) {
      case HttpConnectionStream::Head::kWhole: break;
      case HttpConnectionStream::Head::kTooLarge:
        stream.refuse(refusal(431, "Request Header Fields Too Large",
                              "a request's head is at most " + std::to_string(kMostHeadLines) + " header lines and " +
                                  std::to_string(kLargestHead / 1024) + " KiB"));
        return false;
      case HttpConnectionStream::Head::kLate:
        stream.refuse(refusal(408, "Request Timeout",
                              "a request must arrive whole within " + std::to_string(kRequestSeconds) + " s"));
        return false;
      case HttpConnectionStream::Head::kEnded: return false;
    }
    bool last;
    {
      std::lock_guard lock(mutex_);
      last = c.requests_left <= 1 || closing_;
    }
    close_requested = false;
    bool closed = false;
    const bool ok = process_request(stream, last, closed, nullptr);
    --c.requests_left;
    if (!ok || closed || close_requested || last || stream.failed()) return false;
    c.fresh = false;
    if (!stream.next_request_by(Clock::now() + linger)) {
      c.idle_until = Clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
      return true;
    }
    c.due = Clock::now() + std::chrono::seconds(kRequestSeconds);
  }
}

void HttpServer::serve_socket(Connection c, Dispatcher& dispatcher) {
  SocketStream stream(c.sock, std::chrono::seconds(std::max<time_t>(write_timeout_sec_, 1)));
  if (serve(stream, c, dispatcher.linger())) {
    dispatcher.wait_for_request(c);
    return;
  }
  leave_and_close(c.sock);
}

std::string HttpServer::answer(std::string_view bytes, std::size_t most) {
  MemoryStream stream(bytes, most);
  const auto due = Clock::now() + std::chrono::seconds(kRequestSeconds);
  Connection c{INVALID_SOCKET, keep_alive_max_count_, due, due, true};
  serve(stream, c, Clock::duration::zero());
  return stream.output();
}

}  // namespace bench
