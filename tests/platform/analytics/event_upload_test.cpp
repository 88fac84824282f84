// The event upload through the backend client against the real bg-backend.
#include "platform/analytics/event_upload.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/analytics/backend_upload.h"
#include "servers/backend/backend_harness.h"

using namespace platform::analytics;

namespace {

// Events pass from the uploader through the channel and the client to the server. The results are
// read straight from the server's database, so that the uploader's own count is checked against
// what was really stored.
class EventUpload : public backend_test::BackendTest {
 protected:
  void SetUp() override {
    // The server must be up first, since config() asks for its port.
    BackendTest::SetUp();
    client.emplace(config());
    channel.emplace(*client);
    uploader.setChannel(&*channel);
  }
  platform::backend::BackendConfig config() const {
    platform::backend::BackendConfig c;
    c.baseUrl = "http://127.0.0.1:" + std::to_string(server.port());
    c.timeoutMs = 2000;
    return c;
  }
  // Polls like a frame loop until done() holds (at most 15 s).
  bool frames(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      poll();
    }
    return true;
  }
  // The client and the uploader are both driven from here, so a test decides when anything moves;
  // the short sleep gives the server real time to answer.
  void poll() {
    client->poll();
    uploader.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  void pollFor(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) poll();
  }
  void login() {
    // Both outcomes set done, so a refused login ends the wait at once and does not use up the 15
    // s.
    bool done = false;
    client->loginWithDevice(
        "upload-device-" + backend_test::randomSuffix(), true, [&](const auto&) { done = true; },
        [&](const auto& e) {
          ADD_FAILURE() << e.message;
          done = true;
        });
    ASSERT_TRUE(frames([&] { return done; }));
  }
  void offer(int count, const std::string& tag = "e") {
    for (int i = 0; i < count; ++i)
      uploader.offer({1798578000000 + i,
                      "ddata_GetData",
                      {{"ddata_sampleNr", tag + std::to_string(i)}, {"ddata_sizeW", "10"}, {"ddata_sizeB", "10"}},
                      "analytics"});
  }
  // A count read from the server's database.
  long long count(const std::string& sql) const {
    // A connection string means the server stores in PostgreSQL; otherwise its SQLite file is
    // opened.
    if (!storage.connection.empty()) {
      pqxx::connection direct(storage.connection);
      return pqxx::nontransaction(direct).exec1(sql)[0].as<long long>();
    }
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open((storage.folder / "backend.sqlite").c_str(), &db), SQLITE_OK);
    // The server may be writing to the same file, so a lock is waited out for up to 5 s.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* statement = nullptr;
    // Remains -1 if the query fails, which no expected count can match.
    long long value = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
  }
  long long stored() const { return count("SELECT COUNT(*) FROM usage_events"); }

  // The order matters: the channel is built on the client and the uploader points to the channel,
  // so destruction in reverse order takes the uploader first.
  std::optional<platform::backend::BackendClient> client;
  std::optional<BackendUpload> channel;
  // Short retry times let several tries fit into the 300 ms in which a test watches a server that
  // is down.
  EventUploader uploader{{.firstRetry = std::chrono::milliseconds(20), .maxRetry = std::chrono::milliseconds(200)}};
};

}  // namespace

TEST_F(EventUpload, NothingLeavesBeforeTheSwitchAndAfterItBatchesOfAtMostAHundredArriveInOrder) {
  login();
  offer(5, "before");
  // Events offered while the uploader is off are not even queued, so switching on later cannot
  // send them.
  EXPECT_EQ(uploader.queued(), 0u);
  pollFor(std::chrono::milliseconds(100));
  EXPECT_EQ(stored(), 0);
  uploader.setEnabled(true);
  offer(250);
  ASSERT_TRUE(frames([&] { return uploader.uploaded() == 250; }));
  EXPECT_EQ(stored(), 250);
  // 250 events make batches of 100, 100 and 50. Positions start at 0 in each batch, so the highest
  // is 99.
  EXPECT_EQ(count("SELECT COUNT(*) FROM event_batches"), 3);
  EXPECT_EQ(count("SELECT MAX(position) FROM usage_events"), 99);
  EXPECT_EQ(count("SELECT COUNT(*) FROM usage_events WHERE parameters LIKE '%before%'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM usage_events WHERE parameters = "
                  "'[[\"ddata_sampleNr\",\"e7\"],[\"ddata_sizeW\",\"10\"],[\"ddata_sizeB\",\"10\"]]'"),
            1);
}

TEST_F(EventUpload, EventsWaitUntilTheClientIsLoggedIn) {
  uploader.setEnabled(true);
  offer(3);
  pollFor(std::chrono::milliseconds(100));
  EXPECT_EQ(uploader.uploaded(), 0u);
  EXPECT_EQ(uploader.queued(), 3u);
  login();
  ASSERT_TRUE(frames([&] { return uploader.uploaded() == 3; }));
  EXPECT_EQ(stored(), 3);
}

TEST_F(EventUpload, WithTheServerDownTheBatchWaitsAndOnceItIsBackEveryEventIsStoredOnce) {
  login();
  uploader.setEnabled(true);
  // The client's base URL was fixed in SetUp(), so the server has to come back on the same port,
  // and with the same storage.
  const int port = server.port();
  server.stop();
  offer(120);
  pollFor(std::chrono::milliseconds(300));  // several tries without an answer
  EXPECT_EQ(uploader.uploaded(), 0u);
  EXPECT_EQ(uploader.queued(), 120u);
  ASSERT_TRUE(server.start(storage, {"--port", std::to_string(port)}));
  ASSERT_TRUE(frames([&] { return uploader.uploaded() == 120; }));
  EXPECT_EQ(stored(), 120);
  // 120 events make a batch of 100 and one of 20; the failed tries before add no batch.
  EXPECT_EQ(count("SELECT COUNT(*) FROM event_batches"), 2);
}

TEST_F(EventUpload, SwitchingOffMidwayDropsTheQueueAndNothingRecordedWhileOffIsEverSent) {
  login();
  uploader.setEnabled(true);
  offer(150);
  // Only the uploader is polled here, so the first batch is handed over but its answer cannot yet
  // have been taken in.
  uploader.poll();  // the first hundred are on their way
  EXPECT_TRUE(uploader.busy());
  uploader.setEnabled(false);
  EXPECT_EQ(uploader.queued(), 0u);
  offer(10, "off");
  pollFor(std::chrono::milliseconds(300));
  const long long afterOff = stored();
  EXPECT_TRUE(afterOff == 0 || afterOff == 100) << afterOff;  // the request already sent may land
  // Even if the server stored the hundred, a batch dropped by switching off is not counted as
  // uploaded.
  EXPECT_EQ(uploader.uploaded(), 0u);
  uploader.setEnabled(true);
  offer(5, "again");
  ASSERT_TRUE(frames([&] { return uploader.uploaded() == 5; }));
  EXPECT_EQ(stored(), afterOff + 5);
  EXPECT_EQ(count("SELECT COUNT(*) FROM usage_events WHERE parameters LIKE '%off%'"), 0);
}

TEST_F(EventUpload, ABatchTheServerRefusesIsDroppedAndTheNextOneGoesOn) {
  login();
  uploader.setEnabled(true);
  uploader.offer({1, "not_an_event_of_the_game", {}, "analytics"});
  // The queue empties without an upload: a refused batch is given up and not retried, or it would
  // block the two events that follow.
  ASSERT_TRUE(frames([&] { return uploader.queued() == 0 && !uploader.busy(); }));
  offer(2);
  ASSERT_TRUE(frames([&] { return uploader.uploaded() == 2; }));
  EXPECT_EQ(stored(), 2);
}
