#pragma once
// The backend's HTTP face: POST routes with JSON bodies on the event-driven
// server, the operations on a worker pool, push long-polls parked without a
// thread. Every answer is JSON: {"data": ...} on success,
// {"error": {"code", "message", "details"}} with a 4xx or 5xx status otherwise.
#include <memory>
#include <string>

#include "servers/backend/event_http_server.h"
#include "servers/backend/worker_pool.h"

namespace backend {

class Service;

struct HttpOptions {
  int workers = 32;              // threads running the operations
  std::size_t maxQueued = 4096;  // requests waiting for a worker; more answer 1199 at once
  HttpLimits limits;
};

class HttpApi {
 public:
  HttpApi(Service& service, const HttpOptions& options);
  ~HttpApi();

  // Binds the listening socket (port 0: a free one); the port, or -1 with a reason.
  int bind(const std::string& host, int port, std::string* error) { return server_.bind(host, port, error); }
  // Serves until stop().
  void run() { server_.run(); }
  // Ends run() soon; any thread.
  void stop() { server_.stop(); }

 private:
  struct Poll;
  void take(HttpRequest request, HttpReply reply);
  void pollStep(const std::shared_ptr<Poll>& poll);

  Service& service_;
  EventHttpServer server_;
  WorkerPool pool_;  // after the server: ends first, while replies still have somewhere to go
};

}  // namespace backend
