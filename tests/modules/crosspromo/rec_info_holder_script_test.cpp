// The rate-this-game prompt over runs of the panel: launches, play time,
// retention, force and votes decide the page; a vote raises the low- or the
// high-rating event and ends the prompt; the stored counters are range-checked.
#include "modules/crosspromo/rec_info_holder_script.h"

#include <gtest/gtest.h>

#include "support/crosspromo_server.h"

namespace {

using Json = nlohmann::json;
using RidAzuroModule::GUI::RidAzuroPanel;
using RidAzuroModule::Logic::RecInfoHolderScript;

constexpr int Apps = RidAzuroPanel::kAppsPage, Rate = RidAzuroPanel::kRatePage;

// Sets the stored play time of earlier runs before a run.
void StorePlaytime(const std::filesystem::path& data, float seconds) {
  platform::AppConfig config;
  config.dataFolder = data;
  config.assetsFolder = platform::files::findAssetsFolder();
  platform::App app(config);
  app.store().setFloat("RidAzuroPlaytime", seconds);
  app.store().save();
}

struct RunStep {
  float playtime;  // stored play time before the run (-1: as the last run left it)
  int page;        // the page shown
  int vote = 0;    // stars chosen and accepted in this run (0: none)
};

// One row per story. The name becomes part of the test's name, and the runs follow each other on
// one data folder.
struct PromptCase {
  const char* name;
  Json conditions;
  bool force;
  std::vector<RunStep> runs;
};

class RatePromptRuns : public ::testing::TestWithParam<PromptCase> {};

TEST_P(RatePromptRuns, EachRunShowsTheExpectedPage) {
  const PromptCase& c = GetParam();
  TempFolder data;
  CrossPromoServer server;
  ASSERT_TRUE(server.start());
  server.serve("1", "x", CrossPromoServer::document("x", c.conditions, c.force));
  // Each pass makes a new run and destroys it at the end of the pass, like starting and closing
  // the game. Only the data folder carries the counters from one pass to the next.
  for (std::size_t i = 0; i < c.runs.size(); ++i) {
    const RunStep& step = c.runs[i];
    SCOPED_TRACE("run " + std::to_string(i + 1));
    if (step.playtime >= 0) StorePlaytime(data.path(), step.playtime);
    CrossPromoRun run(data.path(), server.base());
    ASSERT_TRUE(run.fetchEnded());
    // The count begins at 1 and rises once per run. The app opened by StorePlaytime() does not
    // raise it.
    EXPECT_EQ(run.holder().launchNr, int(i) + 1);
    EXPECT_EQ(run.panel().ShownPage(), step.page);
    if (step.vote > 0) {
      run.panel().OnRateStarClick(step.vote);
      run.panel().OnRateAcceptClick();
      // After a vote the same run still shows the rating page, with the stars kept and the button
      // locked. The apps page returns only from the next run on.
      run.panel().ShowRidAzuro();  // shown again in the same run: the after-vote state
      EXPECT_EQ(run.panel().ShownPage(), Rate);
      EXPECT_EQ(run.panel().currentActiveStars, step.vote);
      EXPECT_FALSE(run.panel().acceptRateButton->interactable());
      EXPECT_EQ(run.panel().rateTopText->text(), "Thanks x");
    }
  }
}

// 1.5 minutes are 90 s, so a stored time of 100 or 95 s is enough and 30 s is not.
const Json kThree = {{"appOpens", 3}, {"activeMins", 1.5}, {"retention", 3}};

// In the first row, runs 1 and 2 lack launches, run 3 has three launches and 100 s and shows the
// prompt, and runs 3 to 5 use up the retention of 3, so run 6 is back at the apps. In the second
// row run 3 has the launches but only 30 s, so the prompt waits for run 4. With force it comes in
// run 1 at 0 s, yet still ends after three offers. An empty document behaves like kThree for these
// runs.
INSTANTIATE_TEST_SUITE_P(
    Runs, RatePromptRuns,
    ::testing::Values(
        PromptCase{"ThreeLaunchesThenThreeOffersThenNoMore",
                   kThree,
                   false,
                   {{0, Apps}, {100, Apps}, {100, Rate}, {-1, Rate}, {-1, Rate}, {-1, Apps}, {-1, Apps}}},
        PromptCase{"TooLittlePlayTimeWaits", kThree, false, {{0, Apps}, {10, Apps}, {30, Apps}, {95, Rate}}},
        PromptCase{
            "AVoteEndsThePrompt", kThree, false, {{0, Apps}, {100, Apps}, {100, Rate, 5}, {-1, Apps}, {-1, Apps}}},
        PromptCase{"ALowVoteEndsItToo", kThree, false, {{0, Apps}, {100, Apps}, {100, Rate, 2}, {-1, Apps}}},
        PromptCase{"ForceWaivesLaunchesAndPlayTimeButNotTheRetention",
                   kThree,
                   true,
                   {{0, Rate}, {0, Rate}, {0, Rate}, {0, Apps}}},
        PromptCase{"ForceDoesNotAskAgainAfterAVote", kThree, true, {{0, Rate, 4}, {0, Apps}, {0, Apps}}},
        PromptCase{"RetentionZeroNeverAsks",
                   {{"appOpens", 0}, {"activeMins", 0}, {"retention", 0}},
                   false,
                   {{0, Apps}, {0, Apps}}},
        PromptCase{"MissingNumbersKeepTheDefaults", Json::object(), false, {{0, Apps}, {100, Apps}, {100, Rate}}}),
    [](const ::testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

// A prompt due at once: no launches or play time asked for, offered three times.
const Json kAtOnce = {{"appOpens", 0}, {"activeMins", 0}, {"retention", 3}};

// A fresh data folder and a served set "x" whose prompt is due at once.
struct PromptDueAtOnce : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(server.start());
    server.serve("1", "x", CrossPromoServer::document("x", kAtOnce));
  }
  TempFolder data;
  CrossPromoServer server;
};

TEST_F(PromptDueAtOnce, ALaterDocumentWithALargerRetentionDoesNotAskAVoterAgain) {
  {
    // The braces end this run before the next one opens the same data folder, so the later run
    // finds the stored vote.
    CrossPromoRun run(data.path(), server.base());
    ASSERT_TRUE(run.fetchEnded());
    ASSERT_EQ(run.panel().ShownPage(), Rate);
    run.panel().OnRateStarClick(5);
    run.panel().OnRateAcceptClick();
  }
  // Retention rises from 3 to 50. If a vote were kept as a plain count of used offers, such as 3,
  // the larger limit would bring the prompt back; the separate mark kVoted prevents that.
  server.serve("2", "y", CrossPromoServer::document("y", {{"appOpens", 0}, {"activeMins", 0}, {"retention", 50}}));
  CrossPromoRun later(data.path(), server.base());
  ASSERT_TRUE(later.fetchEnded());
  EXPECT_EQ(later.panel().ShownPage(), Apps);
  EXPECT_EQ(later.holder().ignoredRates, RecInfoHolderScript::kVoted);
}

TEST_F(PromptDueAtOnce, AVoteBelowTheThresholdIsLowFromItHighAndAcceptNeedsAStar) {
  struct Case {
    int stars;
    bool low;
  };
  // 3 and 4 stars lie on either side of the threshold, and 1 and 5 are the ends of the scale.
  for (const Case c : {Case{3, true}, Case{4, false}, Case{5, false}, Case{1, true}}) {
    SCOPED_TRACE(c.stars);
    // Each case needs its own folder, because a stored vote ends the prompt and the next case
    // would find no rating page.
    TempFolder fresh;
    CrossPromoRun run(fresh.path(), server.base());
    ASSERT_TRUE(run.fetchEnded());
    int lows = 0, highs = 0;
    std::string url;
    run.panel().EventLowRating.add([&](const std::string&, const std::string&, const std::string&) { ++lows; });
    run.panel().EventHighRating.add(
        [&](const std::string&, const std::string&, const std::string&, const std::string& address) {
          ++highs;
          url = address;
        });
    EXPECT_FALSE(run.panel().acceptRateButton->interactable()) << "no star chosen yet";
    // The handler is called directly although the button is locked, to show that it checks for a
    // star itself and does not rely on the button.
    run.panel().OnRateAcceptClick();
    EXPECT_EQ(lows + highs, 0) << "accept before a star records nothing";
    EXPECT_FALSE(run.holder().GetHasUserRated());
    run.panel().OnRateStarClick(c.stars);
    EXPECT_TRUE(run.panel().acceptRateButton->interactable());
    run.panel().OnRateAcceptClick();
    EXPECT_EQ(lows, c.low ? 1 : 0);
    EXPECT_EQ(highs, c.low ? 0 : 1);
    if (!c.low) {
      // Only the high-rating event hands over an address, the page where the rating can be given.
      EXPECT_EQ(url, "https://play.example.org/rate");
    }
    EXPECT_EQ(run.holder().lastlyRatedStars, c.stars);
    EXPECT_TRUE(run.holder().hasRatedThisLaunch);
  }
}

TEST(RatePrompt, StoredCountersOutOfRangeAreReadAsTheirDefaults) {
  TempFolder data;
  {
    platform::AppConfig config;
    config.dataFolder = data.path();
    config.assetsFolder = platform::files::findAssetsFolder();
    platform::App app(config);
    // Each value lies outside what the counter can hold: negative counts and time, a huge number
    // of ignored offers, and 9 stars. The app is closed before the run below reads them.
    app.store().setInt("RidAzuroLaunchNr", -5);
    app.store().setFloat("RidAzuroPlaytime", -1e30f);
    app.store().setInt("RidAzuroIgnoredRates", 999999999);
    app.store().setInt("RidAzuroLastStars", 9);
    app.store().setInt("RidAzuroIgnoreMaxValue", -3);
    app.store().save();
  }
  CrossPromoRun run(data.path(), "");
  ASSERT_TRUE(run.fetchEnded());
  EXPECT_EQ(run.holder().launchNr, 1) << "the default 0, raised by this run";
  // The huge number falls back to 0 and is not cut to some upper limit; a large value kept here
  // would look like used-up offers and silence the prompt.
  EXPECT_EQ(run.holder().ignoredRates, 0);
  EXPECT_EQ(run.holder().lastlyRatedStars, 5);
  // A negative time left in place would have to be played off before the prompt could ever come
  // due.
  EXPECT_GE(run.holder().previousGamesPlaytime, 0.0f);
}

}  // namespace
