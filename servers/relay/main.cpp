// bg-relay: the relay server of online matches.
//
//   bg-relay --port 7700 --data /var/lib/bg-relay --backend http://127.0.0.1:8470
//
// The data folder holds the backend's public ticket key ("ticket_signing.pub",
// unless --ticket-key names another file), the relay's own report key
// ("report_signing.key", unless --report-key names another file), the queue
// of match reports ("match_reports.queue") and the log ("relay.log").
#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>

#include "platform/base/log.h"
#include "platform/tickets/key_files.h"
#include "servers/relay/backgammon_match.h"
#include "servers/relay/relay_server.h"
#include "servers/relay/report_key.h"
#include "servers/relay/report_queue.h"

namespace {

// Set by the signal handler and polled by RelayServer::run, which is how a signal ends the server
// loop.
std::atomic<bool> stopRequested{false};

// Does nothing but set the flag, because very little else is allowed inside a signal handler; the
// actual shutdown happens on the main thread.
void onSignal(int) { stopRequested = true; }

// A whole decimal number within low..high.
bool number(const std::string& text, long low, long high, long& value) {
  // from_chars stops at the first character that does not fit, so the end pointer must be checked
  // as well: "77x" parses as 77 but is refused. Leading spaces and a plus sign are refused too,
  // and a number too large for long comes back as an error.
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size() && value >= low &&
         value <= high;
}

// Returns the code it is given, so that callers can print the help and leave main in one
// statement. Code 0 prints to stdout, as the help was asked for; other codes print to stderr.
int usage(int code) {
  std::fprintf(code == 0 ? stdout : stderr,
               "usage: bg-relay [--port P] [--host ADDRESS] [--data DIR] [--ticket-key FILE] [--report-key FILE]\n"
               "                [--backend URL] [--timeout-ms MS] [--create-keys]\n"
               "  --port P          UDP port to listen on (default 7700; 0 picks a free one)\n"
               "  --host ADDRESS    address to bind (default 127.0.0.1)\n"
               "  --data DIR        folder of the keys and the log (default ./relay-data)\n"
               "  --ticket-key FILE the backend's public ticket key (default DIR/ticket_signing.pub)\n"
               "  --report-key FILE the relay's secret key that signs match reports, owner-only\n"
               "                    (default DIR/report_signing.key; give the backend the .pub beside it)\n"
               "  --backend URL     the backend that books the match reports (http://host:port);\n"
               "                    without it the reports wait in DIR/match_reports.queue\n"
               "  --timeout-ms MS   silence after which a client counts as gone (default 10000)\n"
               "  --ticks-per-second N  lockstep ticks per second of server time (default 60; more for tests)\n"
               "  --connections-per-address N  connections one address may hold (default 32)\n"
               "  --create-keys     make the report key pair and a development ticket key pair in DIR\n"
               "                    (each only if none is there) and stop\n");
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  relay_server::ServerSettings settings;
  settings.port = 7700;
  // A plain function pointer, matching MatchObserverFactory, so the server itself need not know
  // which game it carries.
  settings.rooms.makeObserver = &relay_server::makeBackgammonMatch;
  std::string data = "relay-data", keyPath, reportKeyPath, backendUrl;
  bool createKeys = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves i on to the value it returns, so the loop's own ++i then lands on the next option.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--help" || arg == "-h") return usage(0);
    if (arg == "--create-keys") {
      createKeys = true;
      continue;
    }
    // Options without a value must be handled above this point, since from here on the next
    // argument is consumed, even for an option that turns out to be unknown.
    const char* v = value();
    if (!v) {
      std::fprintf(stderr, "bg-relay: missing value after %s\n", arg.c_str());
      return usage(2);
    }
    long n = 0;
    // Captures v and arg by reference and gives back exit code 2, the code for every command line
    // error here; failures with keys or the network return 1.
    auto bad = [&] {
      std::fprintf(stderr, "bg-relay: bad option %s %s\n", arg.c_str(), v);
      return usage(2);
    };
    if (arg == "--port") {
      if (!number(v, 0, 65535, n)) return bad();
      settings.port = static_cast<uint16_t>(n);
    } else if (arg == "--host") settings.host = v;
    else if (arg == "--data") data = v;
    else if (arg == "--ticket-key") keyPath = v;
    else if (arg == "--report-key") reportKeyPath = v;
    else if (arg == "--backend") {
      // Only the scheme is checked here; rfind with position 0 matches at the start of the text
      // and nowhere else.
      const std::string url = v;
      if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return bad();
      backendUrl = url;
    } else if (arg == "--timeout-ms") {
      if (!number(v, 100, 3'600'000, n)) return bad();
      settings.peerTimeoutMs = static_cast<uint32_t>(n);
    } else if (arg == "--connections-per-address") {
      if (!number(v, 1, 100'000, n)) return bad();
      settings.maxConnectionsPerAddress = static_cast<size_t>(n);
    } else if (arg == "--ticks-per-second") {
      if (!number(v, 1, 2000, n)) return bad();
      settings.rooms.ticksPerSecond = static_cast<int>(n);
    } else {
      std::fprintf(stderr, "bg-relay: unknown option %s\n", arg.c_str());
      return usage(2);
    }
  }
  std::error_code error;
  std::filesystem::create_directories(data, error);
  // Filled in after the loop because the default depends on --data, which may come after the other
  // options.
  if (keyPath.empty())
    keyPath = (std::filesystem::path(data) / (std::string(platform::tickets::kTicketKeyName) + ".pub")).string();
  std::string reason;
  // Runs before any key is read, so that it works in a folder that has none yet.
  if (createKeys) {
    // The report key pair, and a development ticket key pair for a machine
    // without the backend, each made once.
    for (const char* name : {relay_server::kReportKeyName, platform::tickets::kTicketKeyName})
      if (!platform::tickets::loadOrCreateKeyPair(data, name, &reason)) {
        std::fprintf(stderr, "bg-relay: %s\n", reason.c_str());
        return 1;
      }
    std::printf("report and ticket keys in %s\n", data.c_str());
    return 0;
  }
  // The report key: the one named, else the data folder's when it is there.
  std::optional<platform::tickets::KeyPair> reportKeys;
  // Must be noted before the default path is filled in below, which would make every path look
  // named.
  const bool reportKeyNamed = !reportKeyPath.empty();
  if (!reportKeyNamed)
    reportKeyPath = (std::filesystem::path(data) / (std::string(relay_server::kReportKeyName) + ".key")).string();
  // A named key file has to be readable, so a missing one ends in an error. The default file may
  // be absent, and the relay then runs without report keys, but only if no backend was given.
  if (reportKeyNamed || std::filesystem::exists(reportKeyPath, error)) {
    reportKeys = relay_server::ReadReportKey(reportKeyPath, &reason);
    if (!reportKeys) {
      std::fprintf(stderr, "bg-relay: %s\n", reason.c_str());
      return 1;
    }
  } else if (!backendUrl.empty()) {
    std::fprintf(stderr, "bg-relay: --backend needs a report key (bg-relay --create-keys --data %s)\n", data.c_str());
    return 2;
  }
  // Unlike the report key, the ticket key is required in every case: tickets of connecting clients
  // are checked with it.
  auto key = platform::tickets::readPublicKey(keyPath, &reason);
  if (!key) {
    std::fprintf(stderr, "bg-relay: %s\n", reason.c_str());
    return 1;
  }
  settings.ticketKey = *key;
  settings.usedTicketsFile = (std::filesystem::path(data) / "used_tickets").string();

  // Opened for appending, so the log of earlier runs stays. The sink shares ownership of the file
  // and the mutex, which keeps both alive for as long as the sink is set.
  auto logFile = std::make_shared<std::ofstream>(std::filesystem::path(data) / "relay.log", std::ios::app);
  auto logMutex = std::make_shared<std::mutex>();
  platform::log::setSink([logFile, logMutex](platform::log::Level level, std::string_view line) {
    // Keeps lines whole when several threads log at the same time.
    std::lock_guard lock(*logMutex);
    *logFile << platform::log::clockStamp() << ' ' << line << '\n';
    // Flushed after every line, so that the log is current even if the process ends abruptly.
    logFile->flush();
    if (level == platform::log::Level::Error) std::cerr << line << '\n';
  });

  // Declared before the server, and so destroyed after it: the rooms hold only a plain pointer to
  // this queue.
  relay_server::ReportQueue reports((std::filesystem::path(data) / "match_reports.queue").string(), reportKeys,
                                    backendUrl);
  settings.rooms.reporter = &reports;
  relay_server::RelayServer server(settings);
  if (!server.start(&reason)) {
    std::fprintf(stderr, "bg-relay: %s\n", reason.c_str());
    return 1;
  }
  // Installed once the server has started; a signal before that ends the process in the default
  // way.
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  std::printf("bg-relay listening on %s:%u\n", settings.host.c_str(), static_cast<unsigned>(server.port()));
  // When stdout is a pipe or a file it is buffered, and a program waiting for this line to learn
  // the chosen port would not see it yet.
  std::fflush(stdout);
  // Blocks until a signal sets the flag, and has shut the server down when it returns. The
  // counters stay readable, as the server object still exists.
  server.run(stopRequested);
  const auto& counts = server.counts();
  const auto& rooms = server.rooms().counts();
  std::printf(
      "bg-relay stopped: malformed %llu, over limit %llu, bad tickets %llu, refused %llu, desyncs %llu, "
      "games finished %llu, reports waiting %zu\n",
      static_cast<unsigned long long>(counts.malformed), static_cast<unsigned long long>(counts.overLimit),
      static_cast<unsigned long long>(counts.badTickets), static_cast<unsigned long long>(rooms.refused),
      static_cast<unsigned long long>(rooms.desyncs), static_cast<unsigned long long>(rooms.matchesFinished),
      reports.waiting());
  return 0;
}
