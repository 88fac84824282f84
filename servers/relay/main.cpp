// bg-relay: the relay server of online matches.
//
//   bg-relay --port 7700 --data /var/lib/bg-relay
//
// The data folder holds the backend's public ticket key ("ticket_signing.pub",
// unless --ticket-key names another file) and the log ("relay.log").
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

namespace {

std::atomic<bool> stopRequested{false};

void onSignal(int) { stopRequested = true; }

// A whole decimal number within low..high.
bool number(const std::string& text, long low, long high, long& value) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size() && value >= low &&
         value <= high;
}

int usage(int code) {
  std::fprintf(
      code == 0 ? stdout : stderr,
      "usage: bg-relay [--port P] [--host ADDRESS] [--data DIR] [--ticket-key FILE] [--timeout-ms MS] [--create-keys]\n"
      "  --port P          UDP port to listen on (default 7700; 0 picks a free one)\n"
      "  --host ADDRESS    address to bind (default 127.0.0.1)\n"
      "  --data DIR        folder of the keys and the log (default ./relay-data)\n"
      "  --ticket-key FILE the backend's public ticket key (default DIR/ticket_signing.pub)\n"
      "  --timeout-ms MS   silence after which a client counts as gone (default 10000)\n"
      "  --ticks-per-second N  lockstep ticks per second of server time (default 60; more for tests)\n"
      "  --connections-per-address N  connections one address may hold (default 32)\n"
      "  --create-keys     make a development ticket key pair in DIR (if none is there) and stop\n");
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  relay_server::ServerSettings settings;
  settings.port = 7700;
  settings.rooms.makeObserver = &relay_server::makeBackgammonMatch;
  std::string data = "relay-data", keyPath;
  bool createKeys = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--help" || arg == "-h") return usage(0);
    if (arg == "--create-keys") {
      createKeys = true;
      continue;
    }
    const char* v = value();
    if (!v) {
      std::fprintf(stderr, "bg-relay: missing value after %s\n", arg.c_str());
      return usage(2);
    }
    long n = 0;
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
    else if (arg == "--timeout-ms") {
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
  if (keyPath.empty())
    keyPath = (std::filesystem::path(data) / (std::string(platform::tickets::kTicketKeyName) + ".pub")).string();
  std::string reason;
  if (createKeys) {
    // A development key pair, made once, for a machine without the backend.
    if (!platform::tickets::loadOrCreateKeyPair(data, platform::tickets::kTicketKeyName, &reason)) {
      std::fprintf(stderr, "bg-relay: %s\n", reason.c_str());
      return 1;
    }
    std::printf("ticket keys in %s\n", data.c_str());
    return 0;
  }
  auto key = platform::tickets::readPublicKey(keyPath, &reason);
  if (!key) {
    std::fprintf(stderr, "bg-relay: %s\n", reason.c_str());
    return 1;
  }
  settings.ticketKey = *key;
  settings.usedTicketsFile = (std::filesystem::path(data) / "used_tickets").string();

  auto logFile = std::make_shared<std::ofstream>(std::filesystem::path(data) / "relay.log", std::ios::app);
  auto logMutex = std::make_shared<std::mutex>();
  platform::log::setSink([logFile, logMutex](platform::log::Level level, std::string_view line) {
    std::lock_guard lock(*logMutex);
    *logFile << platform::log::clockStamp() << ' ' << line << '\n';
    logFile->flush();
    if (level == platform::log::Level::Error) std::cerr << line << '\n';
  });

  relay_server::RelayServer server(settings);
  if (!server.start(&reason)) {
    std::fprintf(stderr, "bg-relay: %s\n", reason.c_str());
    return 1;
  }
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  std::printf("bg-relay listening on %s:%u\n", settings.host.c_str(), static_cast<unsigned>(server.port()));
  std::fflush(stdout);
  server.run(stopRequested);
  const auto& counts = server.counts();
  const auto& rooms = server.rooms().counts();
  std::printf(
      "bg-relay stopped: malformed %llu, over limit %llu, bad tickets %llu, refused %llu, desyncs %llu, "
      "matches finished %llu\n",
      static_cast<unsigned long long>(counts.malformed), static_cast<unsigned long long>(counts.overLimit),
      static_cast<unsigned long long>(counts.badTickets), static_cast<unsigned long long>(rooms.refused),
      static_cast<unsigned long long>(rooms.desyncs), static_cast<unsigned long long>(rooms.matchesFinished));
  return 0;
}
