#include "raw_clients.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include <nlohmann/json.hpp>

namespace backend_load {

namespace {

using Clock = std::chrono::steady_clock;

// A non-blocking connect to 127.0.0.1:port; -1 when no socket could be made.
int connectTo(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
    close(fd);
    return -1;
  }
  const int yes = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  return fd;
}

void sendAll(int fd, const std::string& text) {
  // Requests are small; a full send buffer on loopback means the server is gone.
  [[maybe_unused]] const ssize_t sent = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
}

}  // namespace

long raiseDescriptorLimit() {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0) return -1;
  if (files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    getrlimit(RLIMIT_NOFILE, &files);
  }
  return files.rlim_cur == RLIM_INFINITY ? 1L << 30 : static_cast<long>(files.rlim_cur);
}

// --- Slow clients -------------------------------------------------------------

SlowClients::SlowClients(int port, int count, std::chrono::milliseconds lineEvery)
    : port_(port), count_(count), lineEvery_(lineEvery) {}

SlowClients::~SlowClients() { stop(); }

void SlowClients::start() {
  thread_ = std::thread([this] { run(); });
}

void SlowClients::stop() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
}

void SlowClients::run() {
  struct Slow {
    int fd = -1;
    Clock::time_point nextLine;
  };
  std::vector<Slow> slow(static_cast<std::size_t>(count_));
  const int epollFd = epoll_create1(EPOLL_CLOEXEC);
  auto open = [&](std::size_t i) {
    slow[i].fd = connectTo(port_);
    if (slow[i].fd < 0) {
      ++failed_;
      return;
    }
    ++held_;
    sendAll(slow[i].fd, "POST /v1/friends/list HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    slow[i].nextLine = Clock::now() + lineEvery_;
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.u64 = i;
    epoll_ctl(epollFd, EPOLL_CTL_ADD, slow[i].fd, &event);
  };
  for (std::size_t i = 0; i < slow.size() && !stopping_; ++i) open(i);
  std::vector<epoll_event> events(256);
  while (!stopping_) {
    const int n = epoll_wait(epollFd, events.data(), static_cast<int>(events.size()), 100);
    for (int k = 0; k < n; ++k) {
      const std::size_t i = events[static_cast<std::size_t>(k)].data.u64;
      if (slow[i].fd < 0) continue;
      // Whatever the server says (its 408) or a close: this one was cut off.
      epoll_ctl(epollFd, EPOLL_CTL_DEL, slow[i].fd, nullptr);
      close(slow[i].fd);
      slow[i].fd = -1;
      --held_;
      ++cut_;
      open(i);
    }
    const auto now = Clock::now();
    for (Slow& s : slow)
      if (s.fd >= 0 && now >= s.nextLine) {
        sendAll(s.fd, "X-Slowly: 1\r\n");
        s.nextLine = now + lineEvery_;
      }
  }
  for (Slow& s : slow)
    if (s.fd >= 0) close(s.fd);
  held_ = 0;
  close(epollFd);
}

// --- Long-polls ---------------------------------------------------------------

PollClients::PollClients(int port, std::vector<std::string> tokens, int count, int waitMs)
    : port_(port), count_(count), waitMs_(waitMs), tokens_(std::move(tokens)) {}

PollClients::~PollClients() { stop(); }

void PollClients::start() {
  thread_ = std::thread([this] { run(); });
}

void PollClients::stop() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
}

void PollClients::noteSent(long number) {
  std::lock_guard lock(mutex_);
  sentAt_.emplace(number, Clock::now());
}

std::vector<double> PollClients::deliveries() {
  std::lock_guard lock(mutex_);
  return deliveries_;
}

long PollClients::sent() {
  std::lock_guard lock(mutex_);
  return static_cast<long>(sentAt_.size());
}

void PollClients::run() {
  struct Poll {
    int fd = -1;
    std::string in;
    nlohmann::json acks = nlohmann::json::array();
    Clock::time_point retryAt{};  // reconnect then, while fd < 0
  };
  std::vector<Poll> polls(static_cast<std::size_t>(count_));
  std::unordered_set<long> delivered;
  const int epollFd = epoll_create1(EPOLL_CLOEXEC);
  auto ask = [&](std::size_t i) {
    const std::string body = nlohmann::json{{"waitMs", waitMs_}, {"ack", polls[i].acks}}.dump();
    polls[i].acks = nlohmann::json::array();
    sendAll(polls[i].fd, "POST /v1/push/poll HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
                             tokens_[i % tokens_.size()] + "\r\nContent-Type: application/json\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\n\r\n" + body);
  };
  auto open = [&](std::size_t i) {
    polls[i].fd = connectTo(port_);
    if (polls[i].fd < 0) {
      polls[i].retryAt = Clock::now() + std::chrono::milliseconds(200);
      ++errors_;
      return;
    }
    ++open_;
    polls[i].in.clear();
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.u64 = i;
    epoll_ctl(epollFd, EPOLL_CTL_ADD, polls[i].fd, &event);
    ask(i);  // queued in the socket until the connection is made
  };
  auto drop = [&](std::size_t i) {
    epoll_ctl(epollFd, EPOLL_CTL_DEL, polls[i].fd, nullptr);
    close(polls[i].fd);
    polls[i].fd = -1;
    --open_;
    polls[i].retryAt = Clock::now() + std::chrono::milliseconds(100);
  };
  // Takes one whole answer from the buffer, if there is one.
  auto answer = [&](std::size_t i) {
    Poll& p = polls[i];
    const std::size_t headerEnd = p.in.find("\r\n\r\n");
    if (headerEnd == std::string::npos) return false;
    const std::size_t lengthAt = p.in.find("Content-Length: ");
    if (lengthAt == std::string::npos || lengthAt > headerEnd) {
      ++errors_;
      drop(i);
      return false;
    }
    const std::size_t length = std::strtoul(p.in.c_str() + lengthAt + 16, nullptr, 10);
    if (p.in.size() < headerEnd + 4 + length) return false;
    const std::string status = p.in.substr(0, 12);
    const bool ok = status == "HTTP/1.1 200";
    const nlohmann::json parsed = nlohmann::json::parse(p.in.substr(headerEnd + 4, length), nullptr, false);
    p.in.erase(0, headerEnd + 4 + length);
    if (!ok || !parsed.is_object() || !parsed.contains("data")) {
      if (errors_++ < 3)
        std::fprintf(stderr, "bg-backend-load: a long-poll failed: %s %s\n", status.c_str(),
                     parsed.is_object() ? parsed.dump().substr(0, 160).c_str() : "");
      drop(i);
      p.retryAt = Clock::now() + std::chrono::seconds(1);
      return false;
    }
    ++answered_;
    const auto now = Clock::now();
    for (const auto& message : parsed["data"].value("messages", nlohmann::json::array())) {
      if (!message.is_object()) continue;
      p.acks.push_back(message.value("id", ""));
      const std::string text = message.value("body", "");
      const std::size_t mark = text.find('#');
      if (mark == std::string::npos) continue;
      const long number = std::strtol(text.c_str() + mark + 1, nullptr, 10);
      if (!delivered.insert(number).second) continue;
      std::lock_guard lock(mutex_);
      if (auto sent = sentAt_.find(number); sent != sentAt_.end())
        deliveries_.push_back(std::chrono::duration<double, std::milli>(now - sent->second).count());
    }
    if (parsed["data"].contains("retryMs")) {  // the server parks no more polls now: ask again later
      drop(i);
      p.retryAt = Clock::now() + std::chrono::milliseconds(parsed["data"].value("retryMs", 1000));
      return false;
    }
    return true;
  };
  std::size_t opened = 0;
  std::vector<epoll_event> events(512);
  while (!stopping_) {
    // Connections are opened a few hundred at a time, as players come online.
    for (int k = 0; k < 400 && opened < polls.size(); ++k) open(opened++);
    const int n = epoll_wait(epollFd, events.data(), static_cast<int>(events.size()), 50);
    for (int k = 0; k < n; ++k) {
      const std::size_t i = events[static_cast<std::size_t>(k)].data.u64;
      if (polls[i].fd < 0) continue;
      char chunk[16 * 1024];
      bool closed = false;
      for (;;) {
        const ssize_t got = ::recv(polls[i].fd, chunk, sizeof chunk, 0);
        if (got > 0) {
          polls[i].in.append(chunk, static_cast<std::size_t>(got));
          continue;
        }
        closed = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
        break;
      }
      while (polls[i].fd >= 0 && answer(i))
        if (polls[i].fd >= 0) ask(i);
      if (closed && polls[i].fd >= 0) drop(i);
    }
    const auto now = Clock::now();
    for (std::size_t i = 0; i < opened; ++i)
      if (polls[i].fd < 0 && now >= polls[i].retryAt) open(i);
  }
  for (Poll& p : polls)
    if (p.fd >= 0) close(p.fd);
  open_ = 0;
  close(epollFd);
}

}  // namespace backend_load
