// bg-relay-load: many headless players in a few processes against a relay
// server on loopback. Each room holds two players who play whole matches,
// both seats' moves from the engine's computer player sent as commands.
//
//   bg-relay-load --rooms 500 --matches-per-room 1 --seed 1
//
// Without --server it starts its own bg-relay (next to this program, or
// --relay PATH) on a free loopback port with a key pair made for the run.
// The last line reads "desyncs D p99_ms P".
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/tickets/key_files.h"
#include "tools/relay_load/online_peer.h"

namespace {

using relay_load::OnlinePeer;
namespace tickets = platform::tickets;

// One bucket per millisecond, and the last one also takes everything longer: a sample of 12345 ms
// is counted in bucket 9999, so no reported figure can exceed 9999.
constexpr int kLatencyBuckets = 10000;  // whole milliseconds

struct Options {
  int rooms = 10;
  int matchesPerRoom = 1;
  uint32_t seed = 1;
  std::string host = "127.0.0.1";
  uint16_t port = 0;
  bool ownServer = true;
  std::string relayPath;
  int roomsPerProcess = 50;
  int timeoutSeconds = 900;
  int ticksPerSecond = 60;  // of the server's sessions (the game's own is 60)
};

// What a worker process reports to the parent, as one binary record.
struct WorkerReport {
  // The record crosses the pipe as raw bytes, so fields must stay plain values without pointers or
  // strings. Both ends are forks of one program and therefore agree on the layout.
  int matchesFinished = 0;
  int matchesFailed = 0;
  int desyncs = 0;
  // Summed over rooms that run side by side, so it can far exceed the wall time: 50 rooms of 60 s
  // each give 3000 s.
  double roomSeconds = 0;  // time the rooms spent in matches
  std::array<uint32_t, kLatencyBuckets> latency{};
  std::array<uint32_t, kLatencyBuckets> connect{};  // from connect() to the welcome, whole milliseconds
};

int usage(int code) {
  std::fprintf(code ? stderr : stdout,
               "usage: bg-relay-load [--rooms N] [--matches-per-room M] [--seed S] [--server HOST:PORT]\n"
               "                     [--relay PATH] [--rooms-per-process K] [--timeout-s T] [--ticks-per-second N]\n");
  return code;
}

std::string selfFolder() {
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(".") : self.parent_path().string();
}

// Binds a socket to port 0 so that the kernel picks an unused port, reads that port back and
// closes the socket, leaving the port for the relay to bind. Returns 0 when any of the calls
// fails.
uint16_t freeUdpPort() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  uint16_t port = 0;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  if (fd >= 0) ::close(fd);
  return port;
}

// Plays the matches of rooms [first, last) and fills the report.
void runWorker(const Options& options, const tickets::SecretKey& key, int first, int last, WorkerReport& report) {
  struct Room {
    // Held by pointer because a peer's link wrapper and event handlers refer back to the peer, so
    // it must not move. It also lets each match start with fresh peers.
    std::unique_ptr<OnlinePeer> a, b;
    int match = 0;
    bool done = false;
    std::chrono::steady_clock::time_point aAsked, bAsked;  // when each connect was asked for
    bool aWelcomed = false, bWelcomed = false;
  };
  // Called after every step of a peer and counts each connection once, on the first pass that
  // finds it ready. The time is seen by polling, so it includes the wait for that pass.
  auto timeWelcome = [&](OnlinePeer& peer, std::chrono::steady_clock::time_point asked, bool& welcomed) {
    if (welcomed || !peer.client().isConnectedAndReady()) return;
    welcomed = true;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
    ++report.connect[std::min<uint32_t>(static_cast<uint32_t>(ms.count()), kLatencyBuckets - 1)];
  };
  std::vector<Room> rooms(static_cast<size_t>(last - first));
  const int64_t expiry = tickets::unixNow() + 3600;
  // A fresh ticket for each connection: the relay lets each ticket in once.
  auto ticketFor = [&](const std::string& account, const std::string& name) {
    return tickets::sign({account, name, expiry}, key);
  };
  // The room number counts across all workers, so names do not clash: with first = 50, index 7 and
  // seed 1, the first match is played in "load-1-57-0". Replacing the pointers destroys the peers
  // of the match before.
  auto makePair = [&](int index, Room& room) {
    const int number = first + index;
    const std::string name = platform::concat("load-", options.seed, "-", number, "-", room.match);
    OnlinePeer::Plan plan;
    plan.room = name;
    plan.create = true;
    // Each room has 16 seeds, enough for eight matches of two seeds. With seed 1, room 3 and match
    // 2 the host gets 100003 + 48 + 4 = 100055 and the guest 100056.
    plan.driverSeed = options.seed * 100003u + static_cast<uint32_t>(number * 16 + room.match * 2);
    room.a = std::make_unique<OnlinePeer>(plan);
    plan.create = false;
    plan.driverSeed += 1;
    room.b = std::make_unique<OnlinePeer>(plan);
    room.aAsked = std::chrono::steady_clock::now();
    // Cleared for each match, or the connects of later matches would not be timed. Only the host
    // connects here; the loop in runWorker connects the guest.
    room.aWelcomed = room.bWelcomed = false;
    room.a->connect(options.host, options.port,
                    ticketFor(platform::concat("a", number), platform::concat("A", number)));
  };
  for (size_t i = 0; i < rooms.size(); ++i) makePair(static_cast<int>(i), rooms[i]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
  int open = static_cast<int>(rooms.size());
  while (open > 0 && std::chrono::steady_clock::now() < deadline) {
    for (size_t i = 0; i < rooms.size(); ++i) {
      Room& room = rooms[i];
      if (room.done) continue;
      room.a->step();
      timeWelcome(*room.a, room.aAsked, room.aWelcomed);
      // The guest comes once the room exists.
      if (room.b->client().state() == platform::relay::ClientState::Disconnected && room.a->client().inRoom()) {
        // The guest's clock starts here and not in makePair, so that its connect time leaves out
        // the wait for the host to create the room.
        room.bAsked = std::chrono::steady_clock::now();
        room.b->connect(options.host, options.port,
                        ticketFor(platform::concat("b", first + i), platform::concat("B", first + i)));
      }
      room.b->step();
      timeWelcome(*room.b, room.bAsked, room.bWelcomed);
      // Collected on every pass, before the code below can destroy the peers, because the samples
      // are held by each peer's link.
      for (auto* peer : {room.a.get(), room.b.get()})
        for (uint32_t ms : peer->link().takeLatencies()) ++report.latency[std::min<uint32_t>(ms, kLatencyBuckets - 1)];
      const bool failed = room.a->failed() || room.b->failed();
      // One peer can compute the final tick before the other, so both are stepped until each has
      // its own end frame or one has failed.
      if (!failed && !(room.a->endFrame && room.b->endFrame)) continue;
      if (failed) ++report.matchesFailed;
      else {
        ++report.matchesFinished;
        // The pair holds tick and checksum, so ending on different ticks counts as a desync just
        // as different checksums on the same tick do.
        if (room.a->endFrame != room.b->endFrame) ++report.desyncs;
        // The host's times stand for the room. The subtraction is unsigned, so it stays right if
        // the millisecond clock wraps between start and end; 5000 to 95000 gives 90 s.
        report.roomSeconds += (room.a->endedAt - room.a->startedAt) / 1000.0;
      }
      room.a->client().disconnect();
      room.b->client().disconnect();
      // Both branches below destroy these clients, so the disconnects must be serviced before
      // that.
      for (int n = 0; n < 20; ++n) {  // a moment for the goodbyes
        room.a->client().service();
        room.b->client().service();
      }
      // A failed match uses up its turn too, so a room goes on to its next match instead of
      // repeating the failed one.
      if (++room.match >= options.matchesPerRoom) {
        room.done = true;
        --open;
        room.a.reset();
        room.b.reset();
      } else {
        makePair(static_cast<int>(i), room);
      }
    }
    // Keeps the worker from spinning on a whole core, which would take processor time from the
    // relay being measured on the same machine.
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  // Adds one per open room, not the matches that room had yet to begin. The exit code still shows
  // those, as it compares the finished matches with the expected number.
  report.matchesFailed += open;  // still running at the deadline
  // Only rooms marked done have released their peers, so both pointers are valid for each room
  // reported here.
  for (size_t i = 0; i < rooms.size(); ++i)
    if (!rooms[i].done)
      for (auto* peer : {rooms[i].a.get(), rooms[i].b.get()})
        std::fprintf(stderr, "bg-relay-load: room %d match %d unfinished: state %d, tick %d, %s%s\n",
                     first + static_cast<int>(i), rooms[i].match, static_cast<int>(peer->client().state()),
                     peer->tick(), peer->describe().c_str(), peer->failed() ? (", " + peer->failure()).c_str() : "");
}

}  // namespace

// Makes the keys, starts the relay, forks the workers, merges their reports, and only then stops
// the relay and prints. Exit codes are 2 for bad arguments, 1 for a failed run and 0 for a full
// run without desyncs.
int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") return usage(0);
    // Apart from help, each option takes a value, so a last argument standing alone is an error
    // whatever its name.
    if (i + 1 >= argc) return usage(2);
    const std::string v = argv[++i];
    if (arg == "--rooms") options.rooms = std::atoi(v.c_str());
    else if (arg == "--matches-per-room") options.matchesPerRoom = std::atoi(v.c_str());
    else if (arg == "--seed") options.seed = static_cast<uint32_t>(std::strtoul(v.c_str(), nullptr, 10));
    else if (arg == "--relay") options.relayPath = v;
    else if (arg == "--rooms-per-process") options.roomsPerProcess = std::max(1, std::atoi(v.c_str()));
    else if (arg == "--timeout-s") options.timeoutSeconds = std::max(1, std::atoi(v.c_str()));
    else if (arg == "--ticks-per-second") options.ticksPerSecond = std::max(1, std::atoi(v.c_str()));
    else if (arg == "--server") {
      // Splits at the last colon: "relayhost:7777" gives host "relayhost" and port 7777.
      const auto colon = v.rfind(':');
      if (colon == std::string::npos) return usage(2);
      options.host = v.substr(0, colon);
      options.port = static_cast<uint16_t>(std::atoi(v.c_str() + colon + 1));
      options.ownServer = false;
    } else return usage(2);
  }
  if (options.rooms < 1 || options.matchesPerRoom < 1) return usage(2);
  // Set before any fork so that the workers inherit it. The line is a string_view without a
  // promised terminating zero, hence the explicit length in the format.
  platform::log::setSink([](platform::log::Level level, std::string_view line) {
    if (level == platform::log::Level::Error || std::getenv("BG_LOAD_VERBOSE"))
      std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  });

  // The key pair of this run: the relay checks the tickets the workers sign.
  const auto folder = std::filesystem::temp_directory_path() / platform::concat("bg-relay-load-", ::getpid());
  std::string reason;
  // Must come before the forks: the workers inherit the secret key in memory, while the relay is
  // pointed at the same folder through --data. The process id in the folder name keeps
  // simultaneous runs apart.
  auto keys = tickets::loadOrCreateKeyPair(folder.string(), tickets::kTicketKeyName, &reason);
  if (!keys) {
    std::fprintf(stderr, "bg-relay-load: %s\n", reason.c_str());
    return 1;
  }

  // Stays -1 with an outside server, which later skips both the shutdown and the processor time
  // measurement.
  pid_t relay = -1;
  if (options.ownServer) {
    // Chosen before the fork because the relay gets it as an argument and the workers connect to
    // it.
    options.port = freeUdpPort();
    if (options.relayPath.empty()) options.relayPath = selfFolder() + "/../../servers/relay/bg-relay";
    relay = ::fork();
    if (relay == 0) {
      const std::string port = std::to_string(options.port);
      const std::string rate = std::to_string(options.ticksPerSecond);
      // Every simulated player comes from this one address.
      ::execl(options.relayPath.c_str(), "bg-relay", "--port", port.c_str(), "--data", folder.c_str(),
              "--ticks-per-second", rate.c_str(), "--connections-per-address", "100000", static_cast<char*>(nullptr));
      // Reached only if exec failed. The child then leaves through _exit, so it neither runs on
      // into the parent's code nor flushes output buffers copied from the parent.
      std::perror("bg-relay-load: cannot start bg-relay");
      ::_exit(127);
    }
    // Gives the relay time to open its port before the first worker connects.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }

  const auto started = std::chrono::steady_clock::now();
  std::vector<std::pair<pid_t, int>> workers;  // pid, read end of its pipe
  // Splits the rooms into half-open ranges, the last one cut short: 120 rooms at 50 per process
  // give [0, 50), [50, 100) and [100, 120).
  for (int firstRoom = 0; firstRoom < options.rooms; firstRoom += options.roomsPerProcess) {
    int fds[2];
    if (::pipe(fds) != 0) return 1;
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      auto report = std::make_unique<WorkerReport>();
      runWorker(options, keys->secretKey, firstRoom, std::min(options.rooms, firstRoom + options.roomsPerProcess),
                *report);
      const auto* bytes = reinterpret_cast<const char*>(report.get());
      // A write may take only part of the record. At over 80000 bytes it exceeds the usual Linux
      // pipe buffer of 64 KiB, so a worker can block here until the parent reads.
      for (size_t done = 0; done < sizeof(WorkerReport);) {
        const ssize_t n = ::write(fds[1], bytes + done, sizeof(WorkerReport) - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
      }
      ::_exit(0);
    }
    ::close(fds[1]);
    // The parent has closed its write end by now, before the next fork can copy it. Otherwise a
    // worker that died early would not produce an end of file and the read below would hang.
    workers.emplace_back(pid, fds[0]);
  }
  WorkerReport total;
  for (auto [pid, fd] : workers) {
    auto report = std::make_unique<WorkerReport>();
    auto* bytes = reinterpret_cast<char*>(report.get());
    size_t done = 0;
    // Reading comes before waitpid: a worker blocked on a full pipe cannot exit, so waiting for it
    // first would deadlock. Later workers may block meanwhile until their turn comes.
    while (done < sizeof(WorkerReport)) {
      const ssize_t n = ::read(fd, bytes + done, sizeof(WorkerReport) - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::close(fd);
    ::waitpid(pid, nullptr, 0);
    // A short record means that the worker ended early; none of its partial numbers are used.
    if (done != sizeof(WorkerReport)) {
      total.matchesFailed += options.roomsPerProcess * options.matchesPerRoom;
      continue;
    }
    total.matchesFinished += report->matchesFinished;
    total.matchesFailed += report->matchesFailed;
    total.desyncs += report->desyncs;
    total.roomSeconds += report->roomSeconds;
    // Adding bucket by bucket keeps the percentiles exact to the millisecond over all workers,
    // which averaging each worker's percentiles would not.
    for (int i = 0; i < kLatencyBuckets; ++i) total.latency[i] += report->latency[i];
    for (int i = 0; i < kLatencyBuckets; ++i) total.connect[i] += report->connect[i];
  }
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  double serverCpu = -1;
  if (relay > 0) {
    ::kill(relay, SIGTERM);
    int status = 0;
    rusage usage{};
    ::wait4(relay, &status, 0, &usage);
    // wait4 gives the usage of this one child, so the workers' processor time stays out. User and
    // system time are added over the relay's whole life, including its start.
    serverCpu =
        usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
  }
  std::error_code error;
  // Runs after the relay has exited, since the folder is its data folder. The error argument keeps
  // a failed removal from throwing away the report.
  std::filesystem::remove_all(folder, error);

  auto countOf = [](const std::array<uint32_t, kLatencyBuckets>& histogram) {
    uint64_t count = 0;
    for (uint32_t n : histogram) count += n;
    return count;
  };
  const uint64_t samples = countOf(total.latency);
  // Returns the first bucket whose running count passes the rank, or -1 without samples. For ten
  // samples of 1 to 10 ms, p = 0.5 gives rank 4 (4.5 cut off) and so 5 ms; p = 1.0 gives rank 9,
  // the maximum of 10 ms.
  auto percentileOf = [&](const std::array<uint32_t, kLatencyBuckets>& histogram, double p) {
    const uint64_t count = countOf(histogram);
    if (count == 0) return -1;
    const uint64_t rank = static_cast<uint64_t>(p * static_cast<double>(count - 1));
    uint64_t seen = 0;
    for (int i = 0; i < kLatencyBuckets; ++i)
      if ((seen += histogram[i]) > rank) return i;
    return kLatencyBuckets - 1;
  };
  auto percentile = [&](double p) { return percentileOf(total.latency, p); };
  const int expected = options.rooms * options.matchesPerRoom;
  std::printf("rooms %d peers %d processes %zu wall_s %.1f\n", options.rooms, options.rooms * 2, workers.size(),
              wallSeconds);
  std::printf("matches finished %d of %d, failed %d\n", total.matchesFinished, expected, total.matchesFailed);
  std::printf("connects %llu p50_ms %d p99_ms %d max_ms %d (connect to welcome)\n",
              static_cast<unsigned long long>(countOf(total.connect)), percentileOf(total.connect, 0.5),
              percentileOf(total.connect, 0.99), percentileOf(total.connect, 1.0));
  std::printf("commands %llu p50_ms %d p99_ms %d max_ms %d\n", static_cast<unsigned long long>(samples),
              percentile(0.5), percentile(0.99), percentile(1.0));
  if (serverCpu >= 0) {
    // Relates the cost to play time: 30 cpu seconds for 500 rooms of 2 minutes are 1000 room
    // minutes, or 0.03 each.
    const double roomMinutes = total.roomSeconds / 60.0;
    std::printf("server cpu_s %.2f over %.1f s (%.2f cores), room_minutes %.1f, cpu_s_per_room_minute %.4f\n",
                serverCpu, wallSeconds, serverCpu / wallSeconds, roomMinutes,
                roomMinutes > 0 ? serverCpu / roomMinutes : 0.0);
  } else {
    std::printf("server cpu not measured (an outside server)\n");
  }
  std::printf("desyncs %d p99_ms %d\n", total.desyncs, percentile(0.99));
  // Latency does not affect the exit code; a caller that wants a limit has to read it from the
  // last line.
  return total.desyncs == 0 && total.matchesFinished == expected ? 0 : 1;
}
