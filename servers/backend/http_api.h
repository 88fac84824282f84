#pragma once
// The backend's HTTP face: POST routes with JSON bodies on a cpp-httplib
// server with a bounded worker pool. Every answer is JSON: {"data": ...} on
// success, {"error": {"code", "message", "details"}} with a 4xx or 5xx
// status otherwise.
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace backend {

class Service;

struct HttpOptions {
  int workers = 32;
  std::size_t maxBodyBytes = 64 * 1024;
  int keepAliveSeconds = 2;
};

// A server with every route; listen on it with bind_to_port/listen_after_bind.
std::unique_ptr<httplib::Server> makeHttpServer(Service& service, const HttpOptions& options);

}  // namespace backend
