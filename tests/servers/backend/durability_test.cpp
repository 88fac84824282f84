// Every write the server acknowledged survives a SIGKILL of the server in
// the middle of a write load.
#include <atomic>
#include <mutex>
#include <thread>

#include "backend_harness.h"
#include "platform/base/format.h"

using namespace backend_test;

namespace {

// Six accounts write in parallel until the server dies under them, and each thread records only
// writes answered with 200. A second server on the same storage must then hold, for each recorded
// key, that value or a newer one.
TEST(Durability, AcknowledgedWritesSurviveAKilledServer) {
  Storage storage;
  BackendProcess server;
  ASSERT_TRUE(server.start(storage));
  constexpr int kWriters = 6;
  std::vector<std::string> tokens;
  for (int w = 0; w < kWriters; ++w) {
    Api api(server.port());
    ASSERT_EQ(api.loginDevice(platform::concat("durable-device-", w)).status, 200);
    // Logging in before the load starts means a writer thread spends its time on writes alone;
    // tokens[w] belongs to device w, which logs in again after the restart.
    tokens.push_back(api.token);
  }
  std::mutex mutex;
  std::vector<std::vector<int>> acknowledged(kWriters);
  std::atomic<bool> stop{false};
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w)
    writers.emplace_back([&, w] {
      Api api(server.port());
      api.token = tokens[w];
      for (int i = 0; i < 100000 && !stop; ++i) {
        // The remainder makes keys repeat, so i = 3 and i = 93 both write k3, with the values "3"
        // and "93". Larger i is therefore the newer write of a key.
        const Answer answer =
            api.call("userdata/update", {{"data", {{platform::concat("k", i % 90), std::to_string(i)}}}});
        if (answer.status != 200) break;  // the server is gone
        std::lock_guard lock(mutex);
        acknowledged[w].push_back(i);
      }
    });
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  // SIGKILL cannot be caught, so the server gets no chance to flush or close its database. The
  // flag is set only afterwards, so that the kill meets writers that are still sending.
  server.stop(SIGKILL);
  stop = true;
  for (auto& t : writers) t.join();

  BackendProcess restarted;
  ASSERT_TRUE(restarted.start(storage));
  int checked = 0;
  for (int w = 0; w < kWriters; ++w) {
    ASSERT_FALSE(acknowledged[w].empty()) << "writer " << w << " got no answer";
    Api api(restarted.port());
    ASSERT_EQ(api.loginDevice(platform::concat("durable-device-", w)).status, 200);
    const Json data = api.call("userdata/get").data()["data"];
    // The last acknowledged write of each key is there (a later, unanswered
    // write may have landed too).
    std::map<std::string, int> last;
    // The list is in ascending order, so later entries overwrite earlier ones: after 5 and 95, k5
    // maps to 95.
    for (int i : acknowledged[w]) last[platform::concat("k", i % 90)] = i;
    for (const auto& [key, value] : last) {
      ASSERT_TRUE(data.contains(key)) << key;
      const int stored = std::stoi(data[key]["value"].get<std::string>());
      EXPECT_GE(stored, value) << "writer " << w << " key " << key;
      // Values of one key share a remainder: k5 may hold 5, 95 or 185, but 96 would belong to k6.
      EXPECT_EQ(stored % 90, value % 90);
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

TEST(Durability, AServerWhoseDatabaseIsDamagedDoesNotStart) {
  if (engine() != "sqlite") GTEST_SKIP() << "the damage is made in the SQLite file";
  Storage storage;
  {
    BackendProcess server;
    ASSERT_TRUE(server.start(storage));
    Api api(server.port());
    ASSERT_EQ(api.loginDevice("damaged-device").status, 200);
    for (int i = 0; i < 40; ++i)
      ASSERT_EQ(api.call("userdata/update", {{"data", {{platform::concat("k", i), std::string(2000, 'x')}}}}).status,
                200);
    server.stop();
  }
  // Moves pages still in the write-ahead log into the main file and empties the log. Otherwise
  // intact copies in the log could hide the damage made below.
  storage.execute("PRAGMA wal_checkpoint(TRUNCATE)");
  const auto file = storage.folder / "backend.sqlite";
  const auto size = std::filesystem::file_size(file);
  ASSERT_GT(size, 8u * 4096);
  {
    std::fstream damage(file, std::ios::in | std::ios::out | std::ios::binary);
    // The headers of every other page after the first: their b-tree structure is gone.
    for (std::uintmax_t page = 1; page * 4096 < size; page += 2) {
      // Pages count from zero here, so the first one, with SQLite's file header, stays intact and
      // the file still looks like a database.
      damage.seekp(static_cast<std::streamoff>(page * 4096));
      damage << std::string(12, '\x5A');
    }
  }
  BackendProcess restarted;
  EXPECT_FALSE(restarted.start(storage)) << "a damaged database was opened";
}

}  // namespace
