/*
 * Answers each connection from a fixed set of routes, so the web client can be tested on one
 * machine. The constructor listens first and then starts the accepting thread, which gives each
 * connection a thread of its own; that thread reads one request, counts it, answers by path and
 * closes. The destructor raises stopping_, joins the accepting thread, then the connection
 * threads, and closes the listener last.
 */
#pragma once
// A small HTTP server on 127.0.0.1 for the web client's tests, on plain
// sockets in its own threads. Routes:
//   /ok        200 "hello"          /missing  404 "not here"
//   /fail      500 "oops"           /drop     closes without an answer
//   /hang      never answers        /slow     200, 3000 bytes in three parts
//   /moved     302 to /ok           /ftp      302 to an ftp:// address
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TestHttpServer {
 public:
  TestHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname below reads it back for url().
    address.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 16);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
  }

  ~TestHttpServer() {
    stopping_ = true;
    // Joined first, so that no connection can be added while the list is walked. An idle loop
    // notices stopping_ within about 20 ms.
    acceptor_.join();
    std::lock_guard lock(mutex_);
    for (auto& connection : connections_) connection.join();
    ::close(listener_);
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int requests() const { return requests_; }

 private:
  // True also when the peer has hung up, so the result of recv must still be checked for 0 or an
  // error.
  bool waitReadable(int fd, int ms) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, ms) > 0;
  }

  void acceptLoop() {
    while (!stopping_) {
      if (!waitReadable(listener_, 20)) continue;
      const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      std::lock_guard lock(mutex_);
      connections_.emplace_back([this, client] { serve(client); });
    }
  }

  // MSG_NOSIGNAL turns a write to a client that has gone into an error, here ignored, instead of a
  // SIGPIPE that would end the test program.
  void send(int fd, const std::string& bytes) { (void)!::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

  // Each header line in extra must end with its own \r\n, because the blank line that closes the
  // headers follows directly.
  static std::string answer(int status, const std::string& reason, const std::string& body,
                            const std::string& extra = "") {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extra + "\r\n" + body;
  }

  void serve(int fd) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos && waitReadable(fd, 2000)) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    ++requests_;
    // For "GET /ok HTTP/1.1" start is 4 and the next space is at 7, giving "/ok". A query stays in
    // the path, so "/missing?token=1" matches no route. Without any space start wraps to 0 and the
    // whole text is taken as the path.
    const std::size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    if (path == "/ok") {
      send(fd, answer(200, "OK", "hello"));
    } else if (path == "/missing") {
      send(fd, answer(404, "Not Found", "not here"));
    } else if (path == "/fail") {
      send(fd, answer(500, "Internal Server Error", "oops"));
    } else if (path == "/moved") {
      send(fd, answer(302, "Found", "", "Location: /ok\r\n"));
    } else if (path == "/ftp") {
      send(fd, answer(302, "Found", "", "Location: ftp://127.0.0.1/file\r\n"));
    } else if (path == "/hang") {
      for (int i = 0; i < 250 && !stopping_; ++i)  // until the client gives up (or 5 s)
        if (waitReadable(fd, 20) && ::recv(fd, buffer, sizeof buffer, 0) <= 0) break;
    } else if (path == "/slow") {
      send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 3000\r\nConnection: close\r\n\r\n");
      for (char part : {'a', 'b', 'c'}) {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        send(fd, std::string(1000, part));
      }
    }  // "/drop" and anything else: closed without an answer
    ::close(fd);
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<std::thread> connections_;
};
