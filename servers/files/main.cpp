// bg-files: serves a folder's files over HTTP on loopback (the house-ads
// documents and pictures for local play and for the tests).
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "servers/files/file_server.h"

// Exits with 2 on bad arguments, 1 when the folder, log or port cannot be opened, and 0 after help
// or a normal stop.
int main(int argc, char** argv) {
  files_server::Options options;
  bool help = false;
  std::string error;
  if (!files_server::parseOptions(argc, argv, options, help, error)) {
    std::fprintf(stderr, "bg-files: %s\n%s", error.c_str(), files_server::kUsage);
    return 2;
  }
  if (help) {
    std::fputs(files_server::kUsage, stdout);
    return 0;
  }
  const int root = ::open(options.root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (root < 0) {
    std::fprintf(stderr, "bg-files: %s is not a folder that can be read\n", options.root.c_str());
    return 1;
  }
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGINT);
  sigaddset(&stopping, SIGTERM);
  // Must come before any thread starts, because threads inherit the mask; the signals then stay
  // pending for sigwait below instead of ending the process.
  pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
  // Writing to a connection the client has closed then returns an error instead of killing the
  // process.
  signal(SIGPIPE, SIG_IGN);

  std::FILE* log = nullptr;
  if (!options.logPath.empty()) {
    log = std::fopen(options.logPath.c_str(), "ae");
    if (log == nullptr) {
      std::fprintf(stderr, "bg-files: cannot write the request log %s\n", options.logPath.c_str());
      return 1;
    }
  }
  auto server = files_server::makeFileServer(root, options.delayMs, log);
  int port = options.port;
  if (port == 0) port = server->bind_to_any_port(options.host);
  else if (!server->bind_to_port(options.host, port)) port = -1;
  // Binding is finished before the address is printed, so the line shows the real port even when 0
  // was asked for.
  if (port <= 0) {
    std::fprintf(stderr, "bg-files: cannot listen on %s:%d\n", options.host.c_str(), options.port);
    return 1;
  }
  std::thread([&] {
    int signal = 0;
    sigwait(&stopping, &signal);
    server->stop();
  }).detach();
  if (options.exitWithParent) {
    // An orphaned process gets a new parent, so a changed getppid() means the starter has ended.
    // SIGTERM then takes the same stop path as above.
    std::thread([parent = getppid()] {
      while (getppid() == parent) std::this_thread::sleep_for(std::chrono::milliseconds(200));
      kill(getpid(), SIGTERM);
    }).detach();
  }
  const bool six = options.host.find(':') != std::string::npos;
  std::printf("bg-files listening on %s%s%s:%d (%s)\n", six ? "[" : "", options.host.c_str(), six ? "]" : "", port,
              options.root.c_str());
  // Output to a pipe is buffered, and a program waiting for the port would not see it yet.
  std::fflush(stdout);
  server->listen_after_bind();
  std::printf("bg-files stopped\n");
  return 0;
}
