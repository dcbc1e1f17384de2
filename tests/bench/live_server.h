// A live session served on a free port of the loopback, and a raw
// connection to the server for what no well-behaved client sends: the
// tests of the live server and its pages talk to it through these.
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "bench/front/live_session.h"
#include "bench/front/server.h"

namespace bench_test {

// A session and the server serving it, scenarios from `folders`, until
// stop_serving().
struct ServedSession {
  void serve(const bench::LiveSession::Options& options, std::vector<std::filesystem::path> folders) {
    session = std::make_unique<bench::LiveSession>(options, script_output);
    server = std::make_unique<bench::PanelServer>(*session,
                                                  bench::PanelServer::Options{"127.0.0.1", 0, std::move(folders)});
    port = server->bind();
    listening = std::thread([this] { server->listen(); });
    session->start();
  }
  void stop_serving() {
    if (server) server->stop();
    if (listening.joinable()) listening.join();
    server.reset();
    session.reset();
  }

  std::ostringstream script_output;
  std::unique_ptr<bench::LiveSession> session;
  std::unique_ptr<bench::PanelServer> server;
  std::thread listening;
  int port = 0;
};

// One answer as it came: status, headers (names in lower case), body.
struct Reply {
  int status = 0;
  std::map<std::string, std::string> headers;
  std::string body;
  bool has(const std::string& name) const { return headers.count(name) != 0; }
  std::string header(const std::string& name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
  }
  // The message of an {"error": ...} body; empty for any other body.
  std::string error() const {
    const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    return j.is_object() && j.contains("error") && j["error"].is_string() ? j["error"].get<std::string>() : "";
  }
};

// The answer at the start of `bytes` (its body by its Content-Length);
// nothing while it is not there whole.  `used` is how many bytes it took.
inline std::optional<Reply> parse_reply(const std::string& bytes, std::size_t& used) {
  const std::size_t head_end = bytes.find("\r\n\r\n");
  if (head_end == std::string::npos || bytes.rfind("HTTP/1.1 ", 0) != 0) return std::nullopt;
  Reply r;
  r.status = std::atoi(bytes.c_str() + 9);
  std::istringstream lines(bytes.substr(0, head_end));
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    r.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
  }
  const std::size_t length = r.has("content-length") ? std::stoul(r.header("content-length")) : 0;
  if (bytes.size() < head_end + 4 + length) return std::nullopt;
  r.body = bytes.substr(head_end + 4, length);
  used = head_end + 4 + length;
  return r;
}

// Every answer in `bytes`, in order.
inline std::vector<Reply> parse_replies(std::string bytes) {
  std::vector<Reply> out;
  std::size_t used = 0;
  while (const auto r = parse_reply(bytes, used)) {
    out.push_back(*r);
    bytes.erase(0, used);
  }
  return out;
}

// A raw connection to the server, for what no well-behaved client sends
// and for watching when the server closes it.
class Wire {
 public:
  explicit Wire(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  }
  ~Wire() { ::close(fd_); }
  Wire(const Wire&) = delete;
  Wire& operator=(const Wire&) = delete;

  bool connected() const { return connected_; }
  bool send(const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
      const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }
  // What the server sends until it closes the connection or `seconds`
  // pass; `closed` says which.
  std::string read_until_closed(double seconds, bool* closed = nullptr) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    std::string out;
    for (;;) {
      const int r = wait(until);
      if (r == 0) break;
      char buffer[65536];
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) {
        if (closed) *closed = true;
        return out;
      }
      out.append(buffer, static_cast<std::size_t>(n));
    }
    if (closed) *closed = false;
    return out;
  }
  // Whether the server has closed the connection: reading what it sent
  // finds the end, or the connection was reset.
  bool closed_by_server() {
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n == 0) return true;
      if (n < 0) return errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
    }
  }
  // The next answer, waiting at most `seconds` for it.
  std::optional<Reply> read_reply(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
      std::size_t used = 0;
      if (auto r = parse_reply(pending_, used)) {
        pending_.erase(0, used);
        return r;
      }
      if (wait(until) == 0) return std::nullopt;
      char buffer[65536];
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) return std::nullopt;
      pending_.append(buffer, static_cast<std::size_t>(n));
    }
  }

 private:
  // 1 when something can be read (or the end), 0 when `until` passed.
  int wait(std::chrono::steady_clock::time_point until) {
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
      if (left <= 0) return 0;
      pollfd p{fd_, POLLIN, 0};
      const int r = ::poll(&p, 1, static_cast<int>(left));
      if (r < 0 && errno == EINTR) continue;
      return r < 0 ? 1 : r;
    }
  }

  int fd_;
  bool connected_ = false;
  std::string pending_;
};

}  // namespace bench_test
