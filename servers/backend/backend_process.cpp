/*
 * Spawns a server program with its standard output on a pipe and reads the pipe until the first
 * full line tells which port the program took. start() only builds the command line;
 * startCommand() does the work, and ends the child through stop() when no port could be read.
 */
#include "servers/backend/backend_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

extern char** environ;

namespace backend {

bool BackendProcess::start(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> args = {program, "--port", "0", "--exit-with-parent"};
  args.insert(args.end(), arguments.begin(), arguments.end());
  return startCommand(std::move(args));
}

bool BackendProcess::startCommand(std::vector<std::string> args) {
  const std::string program = args.empty() ? std::string() : args.front();
  std::vector<char*> argv;
  // argv points into the strings of args, so args must stay unchanged until the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy on descriptor 1 loses the close-on-exec flag, while both original pipe ends close in
  // the child.
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (spawned != 0) {
    ::close(out[0]);
    pid_ = -1;
    return false;
  }
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd entry{out[0], POLLIN, 0};
    // The short wait lets the loop check the deadline again; a timeout or an interrupted poll just
    // goes round.
    if (::poll(&entry, 1, 100) <= 0) continue;
    char buffer[256];
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    line.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(out[0]);  // later output of the program goes nowhere (it only writes its stop line there)
  const std::size_t at = line.find("127.0.0.1:");
  port_ = at == std::string::npos ? 0 : std::atoi(line.c_str() + at + 10);
  if (port_ <= 0) stop(SIGKILL);
  return port_ > 0;
}

void BackendProcess::stop(int signal) {
  // Without this check kill() would get -1, which signals every process it may reach.
  if (pid_ <= 0) return;
  ::kill(pid_, signal);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
}

bool BackendProcess::running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

}  // namespace backend
