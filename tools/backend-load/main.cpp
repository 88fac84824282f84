// bg-backend-load: drives a backend server on loopback with a mix of the
// game's requests from many players and prints requests per second, p50
// and p99 latency per kind, and errors. Starts its own server (SQLite, or
// PostgreSQL in a throw-away cluster) unless --server names one.
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "load_report.h"
#include "platform/web/web_client.h"
#include "raw_clients.h"
#include "servers/backend/backend_process.h"

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

const char* const kUsage =
    "usage: bg-backend-load [--players N] [--seconds S] [--seed S] [--concurrency C]\n"
    "                       [--server URL | --database sqlite|postgres [--postgres CONNINFO]]\n"
    "                       [--password-cost test|interactive|moderate] [--workers N]\n"
    "                       [--slow-clients N] [--polls N]\n"
    "  --players N       players that log in and take part (default 2000)\n"
    "  --seconds S       length of the measured mix (default 30)\n"
    "  --seed S          random seed of the mix (default 1)\n"
    "  --concurrency C   requests in flight at once (default 48)\n"
    "  --server URL      a running server (loopback only); otherwise one is started\n"
    "  --database E      engine of the started server (default sqlite; postgres starts a\n"
    "                    throw-away cluster unless --postgres gives a connection string)\n"
    "  --password-cost   Argon2id cost of the started server (default interactive)\n"
    "  --workers N       HTTP workers of the started server (default 64)\n"
    "  --slow-clients N  connections that dribble a header line every 3 s during the mix\n"
    "  --polls N         push long-polls held open during the mix (the players' in turn);\n"
    "                    the mix's invitations are timed from sending to delivery\n";

// The numbers are all long so that one helper in parse can read and check them.
struct Options {
  long players = 2000, seconds = 30, seed = 1, concurrency = 48, workers = 64, slowClients = 0, polls = 0;
  std::string server, database = "sqlite", postgres, passwordCost = "interactive";
};

// Returns false for an unknown option, a missing value or a number out of range, and main then
// prints the usage. Help is handled on its own because it takes no value.
bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    }
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    auto number = [&](long& out, long low, long high) {
      // The whole text must be a number: "30s" stops at the s and is refused. The target is
      // written before the range is checked, so the options are of use only if parse returns true.
      const auto r = std::from_chars(value.data(), value.data() + value.size(), out);
      return r.ec == std::errc() && r.ptr == value.data() + value.size() && out >= low && out <= high;
    };
    if (arg == "--players") {
      // Two at least, because each player befriends another one and the draw for that divides by
      // the number of players less one.
      if (!number(o.players, 2, 100000)) return false;
    } else if (arg == "--seconds") {
      if (!number(o.seconds, 1, 3600)) return false;
    } else if (arg == "--seed") {
      if (!number(o.seed, 0, 1L << 62)) return false;
    } else if (arg == "--concurrency") {
      if (!number(o.concurrency, 1, 1000)) return false;
    } else if (arg == "--workers") {
      if (!number(o.workers, 2, 1024)) return false;
    } else if (arg == "--slow-clients") {
      if (!number(o.slowClients, 0, 100000)) return false;
    } else if (arg == "--polls") {
      if (!number(o.polls, 0, 100000)) return false;
    } else if (arg == "--server") o.server = value;
    else if (arg == "--database" && (value == "sqlite" || value == "postgres")) o.database = value;
    else if (arg == "--postgres") o.postgres = value;
    else if (arg == "--password-cost") o.passwordCost = value;
    else return false;
  }
  // Traffic goes to this machine only.
  return o.server.empty() || o.server.starts_with("http://127.") || o.server.starts_with("http://localhost:") ||
         o.server.starts_with("http://[::1]:");
}

// A player invites at most this many friends a minute, well inside the server's
// default limit per sender (20): a person does not send more, and the mix
// measures the server, not its rate limit.
constexpr std::size_t kInvitationsPerMinute = 10;

// Jobs and callbacks hold references to players, so the vector of them must not grow or shrink
// once the set-up has begun.
struct Player {
  std::string device, token, accountId, name;
  // Account ids of up to three different players, filled during the set-up and only read in the
  // mix.
  std::vector<std::string> friends;
  std::deque<std::chrono::steady_clock::time_point> invitations;  // those sent in the last minute
};

// Keeps up to `concurrency` requests in flight on one web client.
class Driver {
 public:
  // The limit is applied by runAll. post does not check it, so whoever calls post directly has to
  // keep count.
  Driver(std::string url, long concurrency) : url_(std::move(url)), concurrency_(concurrency) {}

  using Done = std::function<void(bool ok, const Json& data, double ms)>;

  // Sends one request and returns without waiting; done is called once the answer or a failure is
  // in. The callback changes the counters without a lock, so it has to run on the thread that
  // calls pump.
  void post(const std::string& operation, const Json& body, const std::string& token, Done done) {
    platform::web::WebOptions options;
    options.timeoutMs = 20000;
    options.headers = {"Content-Type: application/json"};
    if (!token.empty()) options.headers.push_back("Authorization: Bearer " + token);
    // Taken before the request is handed over, so the latency includes any time spent inside the
    // client.
    const auto started = Clock::now();
    ++inFlight_;
    web_.post(
        url_ + "/v1/" + operation, body.dump(),
        [this, started, done = std::move(done)](const platform::web::WebResponse& r) {
          // Has to happen for failures as well, or the loops that wait for zero requests in flight
          // would not end.
          --inFlight_;
          const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
          // With false as its last argument the parser does not throw on bad text but returns a
          // value that is no object, and the request then counts as failed.
          const Json parsed = r.ok ? Json::parse(r.body, nullptr, false) : Json();
          // Success takes more than a good status: the body must be an object with a "data"
          // member.
          const bool ok = parsed.is_object() && parsed.contains("data");
          // Prints only the first five failures, so that a server that is down does not flood the
          // terminal.
          if (!ok && failures_++ < 5)
            std::fprintf(stderr, "bg-backend-load: request failed: %s %s\n", r.error.c_str(),
                         r.errorBody.substr(0, 200).c_str());
          // On failure the data is null, so callbacks must look at ok before they read a field.
          done(ok, ok ? parsed["data"] : Json(), ms);
        },
        options);
  }

  // Runs jobs (each issues one request) with the set concurrency until all are done.
  bool runAll(std::vector<std::function<void(Done)>> jobs) {
    std::size_t next = 0;
    long failed = 0;
    // An upper limit for one whole batch, so that a server that hangs cannot hold the set-up
    // forever.
    const auto deadline = Clock::now() + std::chrono::minutes(10);
    while ((next < jobs.size() || inFlight_ > 0) && Clock::now() < deadline) {
      // Fills the free places, then lets answers arrive. Each job must send exactly one request
      // and pass on done, since that is how failures are counted.
      while (next < jobs.size() && inFlight_ < concurrency_)
        jobs[next++]([&](bool ok, const Json&, double) { failed += ok ? 0 : 1; });
      pump();
    }
    // True only if each job was started, has ended and succeeded; running into the deadline gives
    // false.
    return failed == 0 && next == jobs.size() && inFlight_ == 0;
  }

  void pump() {
    web_.poll();
    web_.wait(5);
  }
  long inFlight() const { return inFlight_; }
  long concurrency() const { return concurrency_; }

 private:
  platform::web::WebClient web_;
  std::string url_;
  long concurrency_;
  long inFlight_ = 0;
  long failures_ = 0;
};

// Prefers the program in this tool's own folder. If argv0 has no folder, the parent path is empty
// and the name is looked up in the working directory.
std::string program(const char* argv0, const char* name) {
  const auto beside = std::filesystem::path(argv0).parent_path() / name;
  if (std::filesystem::exists(beside)) return beside.string();
  return BG_BACKEND_PROGRAM;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr, "bg-backend-load: bad arguments (the server must be on loopback)\n%s", kUsage);
    return 2;
  }
  // The server, unless one was given.
  backend::BackendProcess server;
  // The process id keeps runs at the same time from sharing a folder.
  const auto scratch = std::filesystem::temp_directory_path() / ("bg-backend-load-" + std::to_string(getpid()));
  const std::string pgDir = (scratch / "pg").string();
  bool clusterStarted = false;
  // Each return from here on calls this first. The server stops before its database cluster, and
  // the files go last, when neither uses them any more. With a given server there is no folder,
  // and removing a missing one is no error.
  auto cleanUp = [&] {
    server.stop();
    // A database named by --postgres was not started here and is left running.
    if (clusterStarted) std::system(("'" + std::string(BG_PG_SCRIPT) + "' stop '" + pgDir + "' >/dev/null").c_str());
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
  };
  std::string url = o.server;
  if (url.empty()) {
    std::filesystem::create_directories(scratch);
    // The limits per address and per recipient are set far above what a run needs, because
    // otherwise the refusals would be measured instead of the work.
    std::vector<std::string> args = {
        "--data", (scratch / "data").string(), "--database", o.database, "--workers", std::to_string(o.workers),
        "--password-cost", o.passwordCost, "--login-failures", "100000",
        // every simulated player comes from this one address
        "--accounts-per-address", "1000000", "--push-per-recipient", "100000",
        // and holds every connection of the run
        "--connections-per-address", "1000000", "--max-connections", "1000000", "--max-polls", "1000000"};
    if (o.database == "postgres") {
      std::string connection = o.postgres;
      if (connection.empty()) {
        if (std::system(("'" + std::string(BG_PG_SCRIPT) + "' start '" + pgDir + "' >/dev/null").c_str()) != 0) {
          std::fprintf(stderr, "bg-backend-load: the PostgreSQL cluster did not start\n");
          cleanUp();
          return 1;
        }
        clusterStarted = true;
        // The script leaves the connection string in this file, and its first line is all that is
        // used.
        std::ifstream in(pgDir + "/conninfo");
        std::getline(in, connection);
        connection += " dbname=postgres";
      }
      ::setenv("BG_BACKEND_POSTGRES", connection.c_str(), 1);  // not on the command line: it holds the password
    }
    if (!server.start(program(argv[0], "bg-backend"), args)) {
      std::fprintf(stderr, "bg-backend-load: the server did not start\n");
      cleanUp();
      return 1;
    }
    url = server.url();
  }
  // Only held connections can need more descriptors than usual, so a plain run leaves the limit
  // alone.
  if (o.slowClients + o.polls > 0) {
    const long limit = backend_load::raiseDescriptorLimit();
    // Besides the held connections it needs room for the requests in flight and 64 more: 500 slow
    // clients, 1000 polls and 48 requests need 1612.
    if (limit < o.slowClients + o.polls + o.concurrency + 64) {
      std::fprintf(stderr, "bg-backend-load: %ld connections need more descriptors than the limit (%ld)\n",
                   o.slowClients + o.polls, limit);
      cleanUp();
      return 1;
    }
  }
  const int port = std::atoi(url.substr(url.rfind(':') + 1).c_str());
  std::printf("bg-backend-load: %ld players, %ld s, seed %ld, %ld in flight, server %s (%s)\n", o.players, o.seconds,
              o.seed, o.concurrency, url.c_str(), o.server.empty() ? o.database.c_str() : "given");
  std::fflush(stdout);

  // One generator serves the set-up and the mix. A seed repeats the sequence of draws, but the
  // timing of the answers decides when each is used.
  std::mt19937_64 random(static_cast<std::uint64_t>(o.seed));
  // An index from 0 to n - 1; n must not be 0.
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  Driver driver(url, o.concurrency);
  std::vector<Player> players(static_cast<std::size_t>(o.players));
  // Seed and process id together keep a later run on the same server from meeting the devices of
  // an earlier one.
  const std::string run = std::to_string(o.seed) + "-" + std::to_string(getpid());
  for (std::size_t i = 0; i < players.size(); ++i) {
    players[i].device = "load-" + run + "-" + std::to_string(i);
    // The remainder keeps names short: process 41234 and player 7 give P234_7.
    players[i].name = "P" + std::to_string(getpid() % 1000) + "_" + std::to_string(i);
  }

  // Set-up: every player logs in, takes a name and a push token, and adds three friends.
  const auto setupStarted = Clock::now();
  std::vector<std::function<void(Driver::Done)>> jobs;
  for (Player& p : players)
    jobs.push_back([&](Driver::Done done) {
      // Token and account id are stored before done is called, so they are in place when runAll
      // returns.
      driver.post("login/device", {{"deviceId", p.device}}, "", [&p, done](bool ok, const Json& data, double ms) {
        if (ok) {
          p.token = data["sessionToken"];
          p.accountId = data["accountId"];
        }
        done(ok, data, ms);
      });
    });
  // This batch must be finished before the next is built, because that one copies account ids into
  // the friend lists and sends the tokens.
  bool ready = driver.runAll(std::move(jobs));
  // A vector that was moved from has no specified content, so it is emptied before it is filled
  // again.
  jobs.clear();
  for (Player& p : players) {
    jobs.push_back([&](Driver::Done done) {
      driver.post("account/display-name", {{"displayName", p.name}}, p.token, done);
    });
    jobs.push_back([&](Driver::Done done) {
      driver.post("push/register", {{"token", "tok-" + p.device}}, p.token, done);
    });
    for (int f = 0; f < 3; ++f) {
      // Starts at the next player and goes on by 0 to n - 2 places, so it never lands on the
      // player itself. With 5 players, player 3 and a draw of 2, it is (3 + 1 + 2) % 5 = 1.
      Player& other = players[(&p - players.data() + 1 + pick(players.size() - 1)) % players.size()];
      // The same friend can be drawn twice, in which case the player ends up with fewer than
      // three; with two players in all, each has one.
      if (std::find(p.friends.begin(), p.friends.end(), other.accountId) != p.friends.end()) continue;
      p.friends.push_back(other.accountId);
      jobs.push_back([&p, &other, &driver](Driver::Done done) {
        driver.post("friends/add", {{"accountId", other.accountId}}, p.token, done);
      });
    }
  }
  // The second batch is not started if a login failed, since its requests need the token.
  ready = ready && driver.runAll(std::move(jobs));
  if (!ready) {
    std::fprintf(stderr, "bg-backend-load: the set-up failed\n");
    cleanUp();
    return 1;
  }
  std::printf("set-up: %zu players in %.1f s\n", players.size(),
              std::chrono::duration<double>(Clock::now() - setupStarted).count());
  std::fflush(stdout);

  // The mix: kinds by weight, each for a random player.
  struct Kind {
    const char* name;
    int weight;
  };
  // Weights are relative and need not add up to 100. Here they make 94, so an invitation comes up
  // in 6 of 94 draws, before the limit per minute.
  const Kind kinds[] = {
      {"login", 4},           {"statistics_read", 18}, {"statistics_booking", 8}, {"leaderboard_page", 16},
      {"userdata_write", 20}, {"friends_read", 22},    {"invitation", 6}};
  int totalWeight = 0;
  for (const Kind& k : kinds) totalWeight += k.weight;
  const char* boards[] = {"PointsWeekly", "PointsMonthly", "wins"};
  // The connections held beside the mix.
  backend_load::SlowClients slow(port, static_cast<int>(o.slowClients), std::chrono::seconds(3));
  // Collected after the set-up, when each player has a token.
  std::vector<std::string> tokens;
  for (const Player& p : players) tokens.push_back(p.token);
  backend_load::PollClients polls(port, tokens, static_cast<int>(o.polls), 25000);
  long invitationNumber = 0;
  if (o.slowClients > 0) slow.start();
  if (o.polls > 0) {
    polls.start();
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    // Waits until each poll is either open or has failed, for a minute at most, so that opening
    // them does not fall into the measured time.
    while (polls.open() + polls.errors() < o.polls && Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::printf("long-polls: %d open\n", polls.open());
    std::fflush(stdout);
  }
  backend_load::LoadReport report;
  const auto started = Clock::now();
  const auto end = started + std::chrono::seconds(o.seconds);
  // Sends one request of the mix, and its callback calls issue again. It needs a std::function
  // because it refers to itself, and it must live until the last answer is in, which the loop
  // after the first calls sees to.
  std::function<void()> issue = [&] {
    // Walks through the weights: a roll of 25 less 4 is 21, less 18 is 3, and 3 < 8 picks
    // statistics_booking.
    int roll = static_cast<int>(pick(static_cast<std::size_t>(totalWeight)));
    std::size_t k = 0;
    while (roll >= kinds[k].weight) roll -= kinds[k++].weight;
    // A copy, because an invitation may be turned into another kind below and the report has to
    // use the kind that was sent.
    std::string kind = kinds[k].name;
    Player& p = players[pick(players.size())];
    if (kind == "invitation") {
      // A sliding window: entries older than a minute drop off the front, which works because they
      // are added in order of time.
      const auto now = Clock::now();
      while (!p.invitations.empty() && now - p.invitations.front() > std::chrono::minutes(1)) p.invitations.pop_front();
      if (p.invitations.size() >= kInvitationsPerMinute) {
        kind = "friends_read";  // this player has invited enough for now: a look at the friend list instead
      } else {
        p.invitations.push_back(now);
      }
    }
    // kind is captured by value since it ends with this call; the references are to things that
    // live in main.
    auto done = [&report, &issue, &p, kind, &end](bool ok, const Json& data, double ms) {
      report.record(kind, ms, ok);
      // Later requests of this player use the new token; those already sent carry the old one.
      if (kind == "login" && ok) p.token = data["sessionToken"];
      // One answer leads to one new request, which keeps the number in flight steady. After the
      // end the chains stop one by one.
      if (Clock::now() < end) issue();
    };
    if (kind == "login") {
      driver.post("login/device", {{"deviceId", p.device}}, "", done);
    } else if (kind == "statistics_read") {
      driver.post("statistics/get", Json::object(), p.token, done);
    } else if (kind == "statistics_booking") {
      // The extra braces make an array of one object: {"statistics": [{"name": "losses", "value":
      // 1}]}.
      driver.post("statistics/update", {{"statistics", {{{"name", "losses"}, {"value", 1}}}}}, p.token, done);
    } else if (kind == "leaderboard_page") {
      driver.post("leaderboard/get", {{"statistic", boards[pick(3)]}, {"start", 0}, {"count", 20}}, p.token, done);
    } else if (kind == "userdata_write") {
      const Json record = {{"datum", "12/20/2026 3:05:09 PM"},
                           {"abort", true},
                           {"me", 0},
                           {"name1", p.name},
                           {"avatar1", 3},
                           {"points1", 0},
                           {"pid1", p.accountId},
                           {"name2", "Bot"},
                           {"avatar2", 4},
                           {"points2", 0},
                           {"pid2", ""}};
      // Keys run from S_00 to S_19, so a player has at most twenty records and the writes soon
      // overwrite old ones.
      char key[8];
      std::snprintf(key, sizeof key, "S_%02d", static_cast<int>(pick(20)));
      // The record is sent as a string that holds JSON, not as a nested object.
      driver.post("userdata/update", {{"data", {{key, record.dump()}}}}, p.token, done);
    } else if (kind == "friends_read") {
      driver.post("friends/list", Json::object(), p.token, done);
    } else {
      // A player without friends invites itself, because pick must not be called with 0.
      const std::string& to = p.friends.empty() ? p.accountId : p.friends[pick(p.friends.size())];
      const long number = ++invitationNumber;
      // Noted before the request goes out, so that a delivery cannot come in ahead of its sending
      // time. The same number ends the text of the invitation.
      if (o.polls > 0) polls.noteSent(number);
      driver.post("push/send",
                  {{"recipientId", to}, {"title", "Backgammon"}, {"text", "Play with me #" + std::to_string(number)}},
                  p.token, done);
    }
  };
  // Starts as many chains as there may be requests in flight; from then on the callbacks keep them
  // going.
  for (long i = 0; i < o.concurrency; ++i) issue();
  while (driver.inFlight() > 0) driver.pump();
  // Includes the time for the last answers after the end, as the report counts those requests too.
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  if (o.slowClients > 0) {
    std::printf("slow clients: %d held at the end, cut off by the server %ld times, %ld could not connect\n",
                slow.held(), slow.cut(), slow.failed());
    slow.stop();
  }
  if (o.polls > 0) {
    // An invitation can be answered before it reaches its recipient, so the missing deliveries get
    // up to three seconds.
    const auto settle = Clock::now() + std::chrono::seconds(3);  // the last invitations' deliveries
    while (static_cast<long>(polls.deliveries().size()) < polls.sent() && Clock::now() < settle)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Taken once, so that the count, the p99 and the maximum speak of the same deliveries.
    const std::vector<double> delivered = polls.deliveries();
    std::printf(
        "long-polls: %d open, %ld answered, %ld errors; invitations delivered %zu/%ld, p99 %.1f ms, max %.1f ms\n",
        polls.open(), polls.answered(), polls.errors(), delivered.size(), polls.sent(),
        backend_load::LoadReport::quantile(delivered, 0.99),
        delivered.empty() ? 0.0 : *std::max_element(delivered.begin(), delivered.end()));
    polls.stop();
  }

  // Password logins apart: Argon2id is slow on purpose.
  double passwordMs = 0;
  int passwordLogins = 0;
  {
    Player& p = players[0];
    bool registered = false;
    // The callback writes to a local variable, so the loop below has to wait for the answer before
    // it is read.
    driver.post("account/register",
                {{"username", "load_" + std::to_string(getpid())},
                 {"email", "load@example.org"},
                 {"password", "load-password"}},
                p.token, [&](bool ok, const Json&, double) { registered = ok; });
    while (driver.inFlight() > 0) driver.pump();
    // One login at a time, so that the figure is the cost of a single one without queueing;
    // skipped if the registration failed.
    for (int i = 0; registered && i < 5; ++i) {
      bool ok = false;
      driver.post("login/password", {{"username", "load_" + std::to_string(getpid())}, {"password", "load-password"}},
                  "", [&](bool answered, const Json&, double ms) {
                    ok = answered;
                    passwordMs += ms;
                  });
      while (driver.inFlight() > 0) driver.pump();
      passwordLogins += ok ? 1 : 0;
    }
  }
  std::printf("password login (Argon2id, %s cost): %.1f ms each, over %d\n", o.passwordCost.c_str(),
              passwordLogins ? passwordMs / passwordLogins : 0.0, passwordLogins);
  std::fputs(report.format(seconds).c_str(), stdout);
  std::fflush(stdout);
  cleanUp();
  // Failed requests of the mix give exit code 1; the password logins have no say in it.
  return report.errors() == 0 ? 0 : 1;
}
