#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "platform/store/settings_store.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

using platform::store::SettingsStore;

namespace {

class Store : public ::testing::Test {
 protected:
  TempFolder folder;
  std::filesystem::path file = folder / "app/settings.sqlite";
};

TEST_F(Store, ValuesAreReadableAtOnceAndPersistOnlyOnceSaved) {
  {
    SettingsStore store(file);
    store.setInt("prevs_gameSound", 1);
    store.setFloat("played", 12.5f);
    store.setString("prevs_saveGame", R"({"playercolor":0})");
    EXPECT_EQ(store.getInt("prevs_gameSound", -1), 1);
    EXPECT_EQ(store.getFloat("played"), 12.5f);
    EXPECT_TRUE(store.save());
    store.setInt("unsaved", 7);
    EXPECT_TRUE(store.hasKey("unsaved"));
  }
  SettingsStore reopened(file);
  EXPECT_EQ(reopened.getInt("prevs_gameSound", -1), 1);
  EXPECT_EQ(reopened.getFloat("played"), 12.5f);
  EXPECT_EQ(reopened.getString("prevs_saveGame"), R"({"playercolor":0})");
  EXPECT_FALSE(reopened.hasKey("unsaved"));
}

TEST_F(Store, KindsDefaultsAndDeletes) {
  SettingsStore store(file);
  store.setString("name", "Liam");
  EXPECT_EQ(store.getInt("name", 4), 4);  // another kind reads as the default
  EXPECT_EQ(store.getFloat("missing", 0.5f), 0.5f);
  EXPECT_EQ(store.getString("missing", "-"), "-");
  store.setInt("name", 3);  // a key can change its kind
  EXPECT_EQ(store.getInt("name"), 3);
  store.setInt("gone", 1);
  store.save();
  store.deleteKey("gone");
  EXPECT_FALSE(store.hasKey("gone"));
  store.save();
  SettingsStore reopened(file);
  EXPECT_FALSE(reopened.hasKey("gone"));
  EXPECT_EQ(reopened.getInt("name"), 3);
  reopened.deleteAll();
  reopened.setInt("after", 1);
  reopened.save();
  SettingsStore cleared(file);
  EXPECT_FALSE(cleared.hasKey("name"));
  EXPECT_TRUE(cleared.hasKey("after"));
}

TEST_F(Store, KeysAndTextsAreStoredVerbatim) {
  const std::string key = "x'); DROP TABLE settings; --";
  const std::string text = std::string("quote ' \" nul \0 end", 19) + " ünïcode";
  {
    SettingsStore store(file);
    store.setString(key, text);
    store.setInt("", -2147483647 - 1);
    ASSERT_TRUE(store.save());
  }
  SettingsStore reopened(file);
  EXPECT_EQ(reopened.getString(key), text);
  EXPECT_EQ(reopened.getInt("", 0), -2147483647 - 1);
}

TEST_F(Store, ADamagedFileIsSetAsideAndAFreshStoreStarts) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << std::string(4096, '\x5a');
  LogCapture log;
  SettingsStore store(file);
  EXPECT_TRUE(store.isPersistent());
  EXPECT_TRUE(log.contains("damaged"));
  int asides = 0;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
    asides += entry.path().filename().string().starts_with("settings.sqlite.damaged-");
  EXPECT_EQ(asides, 1);
  store.setInt("fresh", 1);
  EXPECT_TRUE(store.save());
  EXPECT_EQ(SettingsStore(file).getInt("fresh"), 1);
}

TEST_F(Store, AFolderThatCannotHoldTheFileKeepsValuesInMemory) {
  folder.write("app", "a file where the store's folder should be");
  LogCapture log;
  SettingsStore store(file);
  EXPECT_FALSE(store.isPersistent());
  store.setInt("x", 1);
  EXPECT_EQ(store.getInt("x"), 1);
  EXPECT_FALSE(store.save());
}

// A child process saves over and over and is killed in the middle; every
// save it reported complete must be readable, and the store never torn: each
// save writes a counter with a matching entry, both or neither.
TEST_F(Store, SurvivesAKillDuringSaves) {
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(report[0]);
    SettingsStore store(file);
    for (int i = 1;; ++i) {
      store.setInt("counter", i);
      store.setString("entry" + std::to_string(i), "value " + std::to_string(i));
      store.setString("big", std::string(2000 + i % 100, static_cast<char>('a' + i % 26)));
      if (!store.save()) ::_exit(3);
      if (::write(report[1], &i, sizeof i) != sizeof i) ::_exit(4);
    }
  }
  ::close(report[1]);
  int lastReported = 0, value = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (lastReported < 40 && std::chrono::steady_clock::now() < deadline && ::read(report[0], &value, sizeof value) == sizeof value)
    lastReported = value;
  ::kill(child, SIGKILL);
  while (::read(report[0], &value, sizeof value) == sizeof value) lastReported = value;
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << WEXITSTATUS(status);
  ASSERT_GE(lastReported, 40);

  LogCapture log;
  SettingsStore store(file);
  EXPECT_FALSE(log.contains("damaged"));
  const int counter = store.getInt("counter");
  EXPECT_GE(counter, lastReported);
  EXPECT_LE(counter, lastReported + 1);  // killed after the commit, before the report
  for (int i = 1; i <= counter; ++i) ASSERT_EQ(store.getString("entry" + std::to_string(i)), "value " + std::to_string(i));
  EXPECT_FALSE(store.hasKey("entry" + std::to_string(counter + 1)));
  EXPECT_EQ(store.getString("big"), std::string(2000 + counter % 100, static_cast<char>('a' + counter % 26)));
}

}  // namespace
