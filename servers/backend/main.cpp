// bg-backend: the game's backend service (accounts, statistics, friends,
// push inbox) over HTTP with JSON, on SQLite or PostgreSQL.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/tickets/key_files.h"
#include "servers/backend/http_api.h"
#include "servers/backend/server_options.h"

int main(int argc, char** argv) {
  backend::ServerOptions options;
  bool help = false;
  std::string error;
  if (!backend::parseServerOptions(argc, argv, options, help, error)) {
    std::fprintf(stderr, "bg-backend: %s\n%s", error.c_str(), backend::kServerUsage);
    return 2;
  }
  if (help) {
    std::fputs(backend::kServerUsage, stdout);
    return 0;
  }
  if (!backend::initialiseCrypto()) {
    std::fprintf(stderr, "bg-backend: libsodium could not start\n");
    return 1;
  }
  // Termination signals are taken by a thread of their own (below).
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGINT);
  sigaddset(&stopping, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
  signal(SIGPIPE, SIG_IGN);

  // One connection per worker for PostgreSQL (a worker waits on the network);
  // SQLite readers are CPU-bound, half as many serve.
  const int connections = options.database == "postgres" ? options.workers : std::max(2, options.workers / 2);
  std::unique_ptr<backend::Database> database =
      options.database == "postgres" ? backend::openPostgres(options.postgres, connections, &error)
                                     : backend::openSqlite(options.dataFolder + "/backend.sqlite", connections, &error);
  if (!database || !backend::migrate(*database, &error)) {
    std::fprintf(stderr, "bg-backend: %s\n", error.c_str());
    return 1;
  }
  // The relay checks the tickets with the public half of this pair.
  const auto ticketKeys =
      platform::tickets::loadOrCreateKeyPair(options.ticketKeyFolder, platform::tickets::kTicketKeyName, &error);
  if (!ticketKeys) {
    std::fprintf(stderr, "bg-backend: %s\n", error.c_str());
    return 1;
  }
  backend::Service service(*database, ticketKeys->secretKey, options.service);
  // Every open connection is a descriptor: allow as many as the system lets this process have.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY &&
      static_cast<rlim_t>(options.http.limits.maxConnections) + 64 > files.rlim_cur) {
    options.http.limits.maxConnections = std::max(16, static_cast<int>(files.rlim_cur) - 64);
    std::fprintf(stderr, "bg-backend: at most %d connections (the descriptor limit)\n",
                 options.http.limits.maxConnections);
  }
  backend::HttpApi server(service, options.http);
  const int port = server.bind(options.host, options.port, &error);
  if (port <= 0) {
    std::fprintf(stderr, "bg-backend: %s\n", error.c_str());
    return 1;
  }
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopping, &signal);
    service.stop();
    server.stop();
  });
  stopper.detach();
  if (options.exitWithParent) {
    std::thread([parent = getppid()] {
      while (getppid() == parent) std::this_thread::sleep_for(std::chrono::milliseconds(200));
      kill(getpid(), SIGTERM);
    }).detach();
  }
  std::printf("bg-backend listening on %s:%d (%s)\n", options.host.c_str(), port, database->engine().c_str());
  std::fflush(stdout);
  server.run();
  std::printf("bg-backend stopped\n");
  return 0;
}
