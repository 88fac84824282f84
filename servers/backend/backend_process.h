#pragma once
// Starts a bg-backend program as a child process on a free loopback port and
// ends it: for tests, the load tool and local play.
#include <sys/types.h>

#include <string>
#include <vector>

namespace backend {

class BackendProcess {
 public:
  BackendProcess() = default;
  ~BackendProcess() { stop(9); }  // SIGKILL: nothing is left running
  BackendProcess(const BackendProcess&) = delete;
  BackendProcess& operator=(const BackendProcess&) = delete;

  // Runs program with "--port 0 --exit-with-parent" and the arguments, and
  // waits (at most 20 s) for its "listening on 127.0.0.1:P" line. False when
  // it did not start.
  bool start(const std::string& program, const std::vector<std::string>& arguments);
  // Runs a server program with exactly this command line (program first) and
  // waits for its "127.0.0.1:P" line the same way (the relay, for one).
  bool startCommand(std::vector<std::string> command);
  // Ends the program with the signal and waits for it.
  void stop(int signal = 15);
  bool running() const;
  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace backend
