#pragma once
// An event-driven HTTP/1.1 server: one thread holds every connection with
// epoll (idle, slow or waiting for an answer) and hands whole requests to a
// handler that answers later from any thread, so no connection holds a worker.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace backend {

struct HttpLimits {
  std::size_t maxHeaderBytes = 16 * 1024;
  std::size_t maxBodyBytes = 64 * 1024;
  std::chrono::milliseconds headerTime{5000};  // a request's first byte (or the connect) to its header's end
  std::chrono::milliseconds bodyTime{10000};   // the header's end to the body's end
  std::chrono::milliseconds idleTime{2000};    // a kept-alive connection between requests
  std::chrono::milliseconds writeTime{5000};   // an answer's first byte to its last
  int maxConnections = 20000;
  int connectionsPerAddress = 256;
};

struct HttpRequest {
  std::string method;
  std::string path;  // without the query
  std::string body;
  std::string authorization;  // the header's value
  std::string remoteAddress;
};

struct HttpAnswer {
  int status = 200;
  std::string body;  // JSON
};

// Answers one request; may be called once, from any thread, at any later time.
// An answer for a connection that has closed meanwhile is dropped.
using HttpReply = std::function<void(HttpAnswer)>;
// Takes a whole request on the server's thread; must not block (hand the work on).
using HttpHandler = std::function<void(HttpRequest, HttpReply)>;
// The body of the server's own refusals (a bad request, too large, too slow).
using HttpRefusal = std::function<std::string(int status)>;

class EventHttpServer {
 public:
  EventHttpServer(HttpLimits limits, HttpHandler handler, HttpRefusal refusal);
  ~EventHttpServer();
  EventHttpServer(const EventHttpServer&) = delete;
  EventHttpServer& operator=(const EventHttpServer&) = delete;

  // Binds the listening socket; port 0 takes a free one. The bound port, or -1 with a reason.
  int bind(const std::string& host, int port, std::string* error);
  // Serves until stop(); call once, after bind.
  void run();
  // Ends run() soon; callable from any thread (and from a signal-waiting thread).
  void stop();
  // Calls fn on the server's thread after the delay (for long-poll time limits); any thread.
  void after(std::chrono::milliseconds delay, std::function<void()> fn);

  // Connections open now (for the load figures in the log).
  int connections() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace backend
