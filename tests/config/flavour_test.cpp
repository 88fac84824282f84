/*
 * Runs ApplyBuildFlavour against chosen marker names and checks the global switches and the
 * outcome it leaves behind. The parameterised cases answer the marker question from a set, while a
 * later test answers it from real files in a temporary folder. Because the results land in
 * process-wide state, a GlobalsSnapshot surrounds the body of each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "config/debug.h"
#include "config/flavour.h"
#include "config/globals.h"
#include "platform/files/resources.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace {

// Globals is process-wide state; every case starts from the class defaults.
struct GlobalsSnapshot {
  // Earlier values are not saved: construction and destruction write the same fixed defaults, so a
  // test also leaves those defaults to the next one.
  GlobalsSnapshot() { reset(); }
  ~GlobalsSnapshot() { reset(); }
  static void reset() {
    Globals::IS_LIVE_VERSION = true;
    Globals::IS_VOSK = false;
    Globals::IS_APP = false;
    Globals::TIME_MULTIPLAYER = 40;
    Globals::LOG_STANDARD = true;
    Globals::LOG_APP = false;
    Globals::LOG_VOSK = false;
    Globals::LOG_KI = false;
    Globals::LOG_FREMDSDKS = true;
    Globals::LOG_SIMULATION = false;
    Globals::DEBUG_POSITION = false;
    Globals::FORCE_DICE0 = 0;
    Globals::FORCE_DICE1 = 0;
    Globals::FORCE_COLOR = -1;
    Globals::debug_pos = Globals::default_debug_pos;
    // LOG_FREMDSDKS alone does not open the outside channels; this second gate has to be closed
    // again too, or an earlier ApplyBuildFlavour would leave it open.
    Debug::CloseOutsideServiceChannels();
  }
};

// The markers are the input and the remaining fields the expected result; outside is compared with
// LOG_FREMDSDKS, expertCleared with the returned outcome.
struct FlavourCase {
  const char* name;
  std::set<std::string> markers;
  bool live, standard, app, vosk, outside;
  int onlineTurnTime;
  bool expertCleared;
};

void PrintTo(const FlavourCase& c, std::ostream* out) { *out << c.name; }

class FlavourTest : public ::testing::TestWithParam<FlavourCase> {
  GlobalsSnapshot snapshot_;
};

TEST_P(FlavourTest, SetsChannelsAndProductValues) {
  const FlavourCase& c = GetParam();
  Globals::FORCE_DICE0 = 3;  // a test value a live build must clear
  FlavourOutcome outcome =
      ApplyBuildFlavour([&](std::string_view name) { return c.markers.count(std::string(name)) > 0; });
  EXPECT_EQ(Globals::IS_LIVE_VERSION, c.live);
  EXPECT_EQ(Globals::LOG_STANDARD, c.standard);
  EXPECT_EQ(Globals::LOG_APP, c.app);
  EXPECT_EQ(Globals::LOG_VOSK, c.vosk);
  EXPECT_EQ(Globals::LOG_FREMDSDKS, c.outside);
  EXPECT_FALSE(Globals::LOG_KI);
  EXPECT_FALSE(Globals::LOG_SIMULATION);
  EXPECT_EQ(Globals::TIME_MULTIPLAYER, c.onlineTurnTime);
  EXPECT_TRUE(Globals::ORVEX_AN);
  EXPECT_EQ(outcome.clearExpertMode, c.expertCleared);
  if (c.live) {
    EXPECT_FALSE(Globals::DEBUG_POSITION);
    EXPECT_EQ(Globals::FORCE_DICE0, 0);
    EXPECT_EQ(Globals::FORCE_COLOR, -1);
    EXPECT_TRUE(outcome.hideFps);
  }
}

// With both markers present the app values win: live stays true and the turn time 40, where vosk
// alone gives 999. The names become part of the test names, so they may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Markers, FlavourTest,
    ::testing::Values(FlavourCase{"product", {}, true, true, true, false, false, 40, false},
                      FlavourCase{"app", {"app"}, true, true, true, false, false, 40, false},
                      FlavourCase{"vosk", {"vosk"}, false, false, false, true, false, 999, true},
                      FlavourCase{"app_wins_over_vosk", {"app", "vosk"}, true, true, true, false, false, 40, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Flavour, AppMarkerKeepsItsDebugPosition) {
  GlobalsSnapshot snapshot;
  ApplyBuildFlavour([](std::string_view name) { return name == "app"; });
  EXPECT_EQ(Globals::debug_pos, Globals::app_debug_pos);
}

// The markers are packaged files whose names are checked without extension.
TEST(Flavour, ReadsTheMarkersFromTheAssetsFolder) {
  GlobalsSnapshot snapshot;
  TempFolder assets;
  platform::files::Resources resources(assets.path());
  auto exists = [&](std::string_view name) { return resources.exists(name); };
  ApplyBuildFlavour(exists);
  EXPECT_TRUE(Globals::IS_LIVE_VERSION);

  GlobalsSnapshot::reset();
  assets.write("vosk.txt", "");
  const FlavourOutcome outcome = ApplyBuildFlavour(exists);
  EXPECT_FALSE(Globals::IS_LIVE_VERSION);
  EXPECT_TRUE(Globals::IS_VOSK);
  EXPECT_TRUE(outcome.clearExpertMode);

  GlobalsSnapshot::reset();
  // The vosk file is still in the folder, so this step also shows the app marker taking precedence
  // when both files exist.
  assets.write("app", "");
  ApplyBuildFlavour(exists);
  EXPECT_TRUE(Globals::IS_LIVE_VERSION);
  EXPECT_EQ(Globals::debug_pos, Globals::app_debug_pos);
}

TEST(Flavour, NoOutsideServiceLineBeforeTheDecision) {
  GlobalsSnapshot snapshot;
  Globals::LOG_FREMDSDKS = true;
  LogCapture log;
  // The switch is on, yet nothing is written until ApplyBuildFlavour has run. LogFormat waits
  // behind the same gate, although LOG_STANDARD is on as well.
  Debug::LogFremdSDK("before");
  Debug::LogFormat("format {0}", 1);
  EXPECT_TRUE(log.lines.empty());
  ApplyBuildFlavour([](std::string_view name) { return name == "vosk"; });
  Globals::LOG_FREMDSDKS = true;  // a channel opened later writes again
  Debug::LogFremdSDK("after");
  EXPECT_TRUE(log.contains("after"));
}

}  // namespace
