// bg-onlineplay: logins of many app instances against real servers. Starts
// bg-backend and bg-relay on free loopback ports (unless given), then runs N
// app instances, each in its own process and data folder, through a first
// start, a restart that registers the account and a restart that logs in by
// user name, each ending with a relay connect under the backend's ticket.
// Last line: "logins <ok>/<total> accounts <n> leaks <n>" (leaks: passwords,
// tokens, tickets or device ids found in the instances' logs).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "servers/backend/backend_process.h"
#include "tools/onlineplay/online_instance.h"

// POSIX leaves this declaration to the program; runChild passes it on so that children inherit the
// environment.
extern char** environ;

namespace {

// The flags --instance, --register, --username and --password-file are left out, since the parent
// passes them to its own children.
constexpr const char* kUsage =
    "usage: bg-onlineplay --logins N [--seed S] [--work DIR] [--backend URL --relay-port P]\n"
    "  --logins N      app instances (each: first start, registration, user-name login)\n"
    "  --seed S        the seed of user names and passwords (default 1)\n"
    "  --work DIR      the instances' data folders (default: onlineplay-work here)\n"
    "  --backend URL   a running backend (loopback) instead of starting one\n"
    "  --relay-port P  a running relay on 127.0.0.1 instead of starting one";

// Twelve digits at most fit easily in a long long, so the sum can't overflow. On failure the out
// value is left as it was.
bool parseNumber(std::string_view text, long long low, long long high, long long& out) {
  if (text.empty() || text.size() > 12) return false;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < low || value > high) return false;
  out = value;
  return true;
}

// Serves both roles of the program: a non-empty instanceFolder makes the process a child that runs
// one phase, otherwise it is the parent that counts the logins.
struct Options {
  long long logins = 0, seed = 1;
  std::string work = "onlineplay-work";
  std::string backend;
  long long relayPort = 0;
  // The child's side: one phase of one instance.
  std::string instanceFolder;
  bool registerAccount = false;
  std::string username, password;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves i on to the value it returns, so the loop doesn't read that value as a flag. Flags
    // without a value must be handled before the call below.
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (arg == "--register") {
      o.registerAccount = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      std::puts(kUsage);
      std::exit(0);
    }
    if (!(v = next())) return false;
    if (arg == "--logins") {
      if (!parseNumber(v, 1, 1000, o.logins)) return false;
    } else if (arg == "--seed") {
      if (!parseNumber(v, 0, INT_MAX, o.seed)) return false;
    } else if (arg == "--work") {
      o.work = v;
    } else if (arg == "--backend") {
      o.backend = v;
    } else if (arg == "--relay-port") {
      if (!parseNumber(v, 1, 65535, o.relayPort)) return false;
    } else if (arg == "--instance") {
      o.instanceFolder = v;
    } else if (arg == "--username") {
      o.username = v;
    } else if (arg == "--password-file") {
      // getline drops the newline the parent wrote after the password. If the file can't be read,
      // the password stays empty.
      std::ifstream in(v);
      std::getline(in, o.password);
    } else {
      return false;
    }
  }
  // A parent needs --logins and a child needs --instance; with neither there is nothing to run.
  return o.logins > 0 || !o.instanceFolder.empty();
}

// The colon is part of each prefix, so a URL without a port is refused, as is one with https.
bool loopbackUrl(const std::string& url) {
  return url.starts_with("http://127.0.0.1:") || url.starts_with("http://[::1]:") ||
         url.starts_with("http://localhost:");
}

// Runs a command and returns its standard output, or none when it did not end well.
std::optional<std::string> runChild(std::vector<std::string> args) {
  // These pointers lead into the strings of args, which is why args is taken by value and must not
  // change before the spawn. The closing null marks the end of the list.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  // Close-on-exec keeps the pipe's own descriptors out of the child. The copy that adddup2 makes
  // as descriptor 1 doesn't inherit the flag, so standard output stays open there; standard error
  // is shared with the parent.
  if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  pid_t pid = -1;
  // posix_spawn returns the error number itself and doesn't search PATH, so args[0] must be a path
  // to the program.
  const int spawned = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string text;
  if (spawned == 0) {
    char buffer[512];
    // Reads until end of file, which comes only when no write end is open; that is why the
    // parent's own copy is closed first. Reading before waitpid matters too: a child with more
    // output than the pipe holds would block, and neither side would go on.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child killed by a signal gives none, even if it had printed something. The exit code is not
  // looked at, so callers judge by the text.
  if (!WIFEXITED(status)) return std::nullopt;
  return text;
}

// Finds the value after "name=" up to the next space or newline: in "login=1 username=0", "login"
// gives "1". The first match counts, and a missing name gives an empty string.
std::string field(const std::string& text, const std::string& name) {
  const auto at = text.find(name + "=");
  if (at == std::string::npos) return {};
  const auto start = at + name.size() + 1;
  return text.substr(start, text.find_first_of(" \n", start) - start);
}

// Prints the single line that the parent takes apart with field(). It returns 0 even when the
// login failed, because the outcome is in the fields. The failure text comes last, as it may
// contain spaces and would otherwise get in the way of later fields.
int runInstanceProcess(const Options& o) {
  onlineplay::InstanceOptions options;
  options.folder = o.instanceFolder;
  options.backendUrl = o.backend;
  options.relayPort = static_cast<int>(o.relayPort);
  options.registerAccount = o.registerAccount;
  options.username = o.username;
  options.email = o.username + "@example.org";
  options.password = o.password;
  const auto r = onlineplay::runInstance(options);
  std::printf("login=%d username=%d relay=%d registered=%d account=%s failure=%s\n", r.loggedIn, r.byUsername,
              r.relayIn, r.registered, r.accountId.empty() ? "-" : r.accountId.c_str(),
              r.failure.empty() ? "-" : r.failure.c_str());
  return 0;
}

// A file that can't be opened reads as an empty string, so a missing log counts as one without
// leaks.
std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr, "bg-onlineplay: bad arguments\n%s\n", kUsage);
    return 2;
  }
  if (!o.backend.empty() && !loopbackUrl(o.backend)) {
    std::fprintf(stderr, "bg-onlineplay: the backend must be on loopback\n");
    return 2;
  }
  // Children must branch off before the work folder is cleared below: they aren't given --work, so
  // they would remove the default folder, perhaps the one they are running in.
  if (!o.instanceFolder.empty()) return runInstanceProcess(o);

  // Made absolute because the paths built from it are handed to other processes. Whatever the
  // folder held is removed, so no instance starts with data from an earlier run.
  const std::filesystem::path work = std::filesystem::absolute(o.work);
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work);
  // Declared at this level so that both objects last through all the phases.
  backend::BackendProcess backendServer, relayServer;
  if (o.backend.empty()) {
    if (!backendServer.start(BG_BACKEND_PROGRAM, {"--data", (work / "backend").string(), "--password-cost", "test"})) {
      std::fprintf(stderr, "bg-onlineplay: bg-backend did not start\n");
      return 1;
    }
    o.backend = backendServer.url();
  }
  // Comes after the backend, because the relay is given the public key from the backend's data
  // folder to check tickets with. Port 0 lets the system choose a free one, which port() then
  // reports.
  if (o.relayPort == 0) {
    if (!relayServer.startCommand({BG_RELAY_PROGRAM, "--port", "0", "--data", (work / "relay").string(), "--ticket-key",
                                   (work / "backend" / "ticket_signing.pub").string()})) {
      std::fprintf(stderr, "bg-onlineplay: bg-relay did not start\n");
      return 1;
    }
    o.relayPort = relayServer.port();
  }
  std::printf("backend %s relay 127.0.0.1:%lld\n", o.backend.c_str(), o.relayPort);

  std::mt19937_64 random(static_cast<std::uint64_t>(o.seed));
  int ok = 0, total = 0;
  std::set<std::string> accounts;
  std::vector<std::filesystem::path> folders;
  // The children run this same executable; the resolved path is needed because runChild does no
  // PATH search.
  const std::string self = std::filesystem::canonical("/proc/self/exe").string();
  for (long long i = 0; i < o.logins; ++i) {
    const std::filesystem::path folder = work / ("instance-" + std::to_string(i));
    folders.push_back(folder);
    std::filesystem::create_directories(folder);
    // Seed 1234567 and instance 3 give "op34567_3". The remainder keeps names short, so seeds that
    // differ by a multiple of 100000 share their names.
    const std::string username = "op" + std::to_string(o.seed % 100000) + "_" + std::to_string(i);
    // Two 64-bit numbers of 16 hex digits each, and the closing zero.
    char password[33];
    std::snprintf(password, sizeof password, "%016llx%016llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    // The password reaches the child in a file of its folder, never on a command line.
    const auto passwordFile = folder / "password.txt";
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // child opens it.
    std::ofstream(passwordFile) << password << '\n';
    std::string firstAccount;
    // The phases share one folder and must run in this order. Phase 2 gets the same arguments as
    // phase 0, so a login by user name there can only come from what phase 1 left in the folder.
    for (int phase = 0; phase < 3; ++phase) {
      std::vector<std::string> args = {
          self, "--instance", folder.string(), "--backend", o.backend, "--relay-port", std::to_string(o.relayPort)};
      if (phase == 1)
        args.insert(args.end(), {"--register", "--username", username, "--password-file", passwordFile.string()});
      ++total;
      const auto output = runChild(args);
      // A child that gave no output yields empty fields, so the phase counts as failed instead of
      // stopping the run.
      const std::string text = output.value_or("");
      const std::string account = field(text, "account");
      bool good = field(text, "login") == "1" && field(text, "relay") == "1";
      if (phase == 0) firstAccount = account;
      if (phase == 1) good = good && field(text, "registered") == "1";
      if (phase == 2) good = good && field(text, "username") == "1";
      // Registering and logging in by name must lead back to the account of the first start; a
      // login to a new account is a failure here.
      if (phase > 0) good = good && account == firstAccount;
      if (good) ++ok;
      // If every instance keeps its one account, --logins 5 ends with 15 logins and 5 accounts.
      if (!account.empty() && account != "-") accounts.insert(account);
      std::printf("instance %lld phase %d %s %s", i, phase, good ? "ok" : "FAILED", text.empty() ? "\n" : text.c_str());
    }
    std::filesystem::remove(passwordFile);
  }
  // Every secret any instance held, looked for in every instance's log.
  std::vector<std::string> secrets;
  // All secrets are gathered before any log is searched, so one instance's secret in another's log
  // is found too. Lines under 8 characters are skipped, since they could match by chance.
  for (const auto& folder : folders) {
    std::ifstream in(folder / "secrets.txt");
    for (std::string line; std::getline(in, line);)
      if (line.size() >= 8) secrets.push_back(line);
  }
  // Counts pairs of a log and a listed secret, not places in the log. A secret that three phases
  // wrote down is listed three times and adds three for each log that holds it.
  int leaks = 0;
  for (const auto& folder : folders) {
    const std::string log = readAll(folder / "app.log");
    for (const auto& secret : secrets)
      if (log.find(secret) != std::string::npos) ++leaks;
  }
  std::printf("logins %d/%d accounts %zu leaks %d\n", ok, total, accounts.size(), leaks);
  return ok == total && leaks == 0 ? 0 : 1;
}
