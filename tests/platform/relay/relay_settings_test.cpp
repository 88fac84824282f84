// Where the relay is: the environment over the data folder's relay.conf,
// bad values reported and left out, nothing configured without a port.
#include "platform/relay/relay_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/temp_folder.h"

namespace {

using platform::relay::readRelaySettings;

// Environment variables belong to the whole process, so they are removed before each test, against
// what the shell or an earlier test left, and again afterwards. The folder is new for each test
// and starts without a relay.conf.
class RelaySettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  static void clear() {
    for (const char* name : {"BG_RELAY_HOST", "BG_RELAY_PORT", "BG_RELAY_PLAYER_TTL", "BG_TICKET_KEYS"})
      ::unsetenv(name);
  }
  TempFolder folder;
};

TEST_F(RelaySettingsTest, NothingIsConfiguredWithoutAFileOrVariables) {
  std::string problems;
  const auto settings = readRelaySettings(folder.path(), &problems);
  EXPECT_FALSE(settings.configured());
  // The host has a value even when nothing is set up, so callers must ask configured() and not
  // look at the host.
  EXPECT_EQ(settings.host, "127.0.0.1");
  EXPECT_TRUE(problems.empty());
}

TEST_F(RelaySettingsTest, TheFileIsReadAndTheEnvironmentWins) {
  folder.write("relay.conf", "# our relay\nhost = 10.0.0.5\nport=7700  # default\nkeys=/srv/keys\n");
  std::string problems;
  auto settings = readRelaySettings(folder.path(), &problems);
  EXPECT_TRUE(settings.configured());
  EXPECT_EQ(settings.host, "10.0.0.5");
  EXPECT_EQ(settings.port, 7700);
  // An old key folder line is left out with a note: the game reads no ticket keys.
  EXPECT_NE(problems.find("line 4: keys is not read"), std::string::npos) << problems;
  ::setenv("BG_TICKET_KEYS", "/srv/keys", 1);
  // Emptied so that the note from the first read cannot fail the next check.
  problems.clear();
  // The temporary folder lives until the end of this statement, so it exists during the read. It
  // has no file, so a note could only come from the ticket variable, which is passed over
  // silently.
  readRelaySettings(TempFolder().path(), &problems);
  EXPECT_TRUE(problems.empty()) << problems;
  ::setenv("BG_RELAY_PORT", "7811", 1);
  ::setenv("BG_RELAY_HOST", "127.0.0.1", 1);
  settings = readRelaySettings(folder.path());
  EXPECT_EQ(settings.port, 7811);
  EXPECT_EQ(settings.host, "127.0.0.1");
}

TEST_F(RelaySettingsTest, ValuesThatDoNotReadAreReportedAndLeftOut) {
  // 70000 is above the highest port, 65535, and 12ab is refused as a whole instead of being read
  // as 12. Reading goes on after a bad line, so all four are reported.
  folder.write("relay.conf", "port=70000\ncolour=blue\njust words\nport=12ab\n");
  std::string problems;
  const auto settings = readRelaySettings(folder.path(), &problems);
  EXPECT_FALSE(settings.configured());
  EXPECT_NE(problems.find("line 1: not a port: 70000"), std::string::npos) << problems;
  EXPECT_NE(problems.find("line 2: unknown setting colour"), std::string::npos) << problems;
  EXPECT_NE(problems.find("line 3: not a setting"), std::string::npos) << problems;
  EXPECT_NE(problems.find("line 4: not a port: 12ab"), std::string::npos) << problems;
}

TEST_F(RelaySettingsTest, ThePlayersTimeToLiveIsWholeSecondsUpToTheRelaysFiveMinutes) {
  EXPECT_EQ(readRelaySettings(folder.path()).playerTtlSeconds, 0) << "a dropped player keeps no seat by default";
  struct Case {
    const char* value;
    int seconds;  // -1: refused, the default stays
  };
  for (const Case& c : {Case{"20", 20}, Case{"0", 0}, Case{"300", 300}, Case{"301", -1}, Case{"-5", -1},
                        Case{"2.5", -1}, Case{"", -1}}) {
    SCOPED_TRACE(c.value);
    folder.write("relay.conf", std::string("port=7700\nplayer_ttl=") + c.value + "\n");
    std::string problems;
    const auto settings = readRelaySettings(folder.path(), &problems);
    // A refused value and a valid "0" both give 0 seconds; only the note tells them apart. "301"
    // gives 0 with a note, "0" gives 0 without one.
    EXPECT_EQ(settings.playerTtlSeconds, c.seconds < 0 ? 0 : c.seconds);
    EXPECT_EQ(problems.find("line 2: not a player time to live") != std::string::npos, c.seconds < 0) << problems;
  }
  ::setenv("BG_RELAY_PLAYER_TTL", "45", 1);
  // The file still holds the empty player_ttl of the last case, and the variable overrides that
  // too.
  EXPECT_EQ(readRelaySettings(folder.path()).playerTtlSeconds, 45) << "the environment wins";
}

}  // namespace
