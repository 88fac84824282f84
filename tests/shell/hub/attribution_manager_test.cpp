/*
 * Starts the app on prepared store values and checks what attribution does at a start: the events
 * it sends, the push request, and what becomes of a push token. Each case fills the store before
 * the start, goes on to the main menu and then reads the event log, the store or the captured text
 * log. The cases of one test share a data folder, so every loop pass ends with endAndWipe.
 */
#include "shell/hub/attribution_manager.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"
#include "usage_fixture.h"

namespace {

class AttributionManagerTest : public UsageApp {};

}  // namespace

TEST_F(AttributionManagerTest, StartsSendTheOpenEventAndTheUpdateEventOnlyWhenTheVersionChanged) {
  struct Case {
    const char* what;
    const char* storedVersion;  // nullptr: first start ever
    // An update needs an older version to compare with, so the first start sends only the open
    // event.
    bool update;
    bool newUser;
  };
  const Case cases[] = {
      {"first start", nullptr, false, true},
      {"after an update", "0.9.0", true, false},
      {"same version", "1.0.0", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made before the start so that lines written while the app comes up are captured too.
    LogCapture log;
    start([&](platform::App& a) {
      // On a first start the key has to be missing altogether.
      if (c.storedVersion) a.store().setString("prevs_version", c.storedVersion);
    });
    ASSERT_TRUE(reachMainMenu());
    const auto all = events();
    ASSERT_GE(all.size(), 1u);
    EXPECT_EQ(all[0].name, "custom_open");
    EXPECT_EQ(all[0].route, "attribution");
    EXPECT_EQ(all[0].parameters, (platform::analytics::Parameters{{"value_open", "1"}}));
    ASSERT_EQ(all.size(), c.update ? 2u : 1u);  // nothing else at start
    if (c.update) {
      EXPECT_EQ(all[1].name, "custom_update");
      EXPECT_EQ(all[1].parameters, (platform::analytics::Parameters{{"value_update", "1.0.0"}}));
    }
    EXPECT_EQ(store().getString("prevs_version"), "1.0.0");
    EXPECT_EQ(store().hasKey("new_user_0"), c.newUser);
    EXPECT_TRUE(log.contains("Attribution: no attribution on this platform"));
    endAndWipe();
  }
}

TEST_F(AttributionManagerTest, ThePermissionRequestStartsAtCreationOnlyAfterTheHintWasAccepted) {
  for (int hint : {0, 1}) {
    LogCapture log;
    start([&](platform::App& a) { a.store().setInt("prevs_PnHint", hint); });
    ASSERT_TRUE(reachMainMenu());
    EXPECT_EQ(log.contains("Starte Push..."), hint == 1);
    endAndWipe();
  }
}

TEST_F(AttributionManagerTest, TheAttributedShareLinkIsEmptyAndTheUninstallTokenIsNeverLoggedOrKept) {
  LogCapture log;
  start();
  ASSERT_TRUE(reachMainMenu());
  world().OnTokenReceived("push-token-SECRET-123");
  EXPECT_EQ(app->attribution().shareLink(), "");
  // The search is for a piece from the middle of the token, so it would also be found inside a
  // longer line or a shortened copy.
  EXPECT_FALSE(log.contains("SECRET"));
  for (const auto& event : events())
    for (const auto& [key, value] : event.parameters) EXPECT_EQ(value.find("SECRET"), std::string::npos);
  EXPECT_FALSE(app->analytics().uploader().enabled());  // the upload is off at every start
}
