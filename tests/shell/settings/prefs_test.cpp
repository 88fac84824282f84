/*
 * Runs Prefs against an in-memory store: first start, round trip, repair of bad values, save game,
 * Crawford state, turn clock, aggression and match counters. The fixture empties the store and
 * calls Prefs::Init, so a case begins with first-run values. Tests then either put raw keys into
 * the store and load them, or set Prefs fields, make a call and look at the fields and the store.
 * Prefs is static and keeps its values in memory, so a test that reads back first spoils or clears
 * what it wants to see loaded.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include "config/globals.h"
#include "engine/engine.h"
#include "shell/hub/match_flags.h"
#include "shell/settings/prefs.h"
#include "support/log_capture.h"

namespace {

// Every case starts with an empty store and texts that know "Opponent_Name".
class PrefsTest : public ::testing::Test {
 protected:
  // The order matters: Init reads the store and looks up the opponent's name, so the texts, the
  // services and the empty store have to be ready before it runs.
  void SetUp() override {
    WorldMatchFlags::multiplayer = false;
    WorldMatchFlags::saveGame = false;
    texts = {{"Opponent_Name", "Gast"}};
    useServices();
    store.deleteAll();
    Prefs::Init();
  }
  // The functions capture this and look at texts and deviceLanguage when they are called. A test
  // can therefore swap the texts and the next load sees the new ones, without setting the services
  // again.
  void useServices() {
    Prefs::SetServices({&store,
                        [this](std::string_view key) -> std::optional<std::string> {
                          auto found = texts.find(std::string(key));
                          // A missing text is reported as no value, which differs from a text that
                          // is present but empty.
                          if (found == texts.end()) return std::nullopt;
                          return found->second;
                        },
                        [this] { return deviceLanguage; }});
  }
  platform::MemoryStore store;
  std::map<std::string, std::string> texts;
  // Not 0, because 0 is what an unusable stored language falls back to; a first run that ignored
  // the device would show.
  int deviceLanguage = 1;
};

TEST_F(PrefsTest, FirstRunWritesFirstRunValues) {
  EXPECT_EQ(Prefs::language, 1);
  EXPECT_EQ(Prefs::opponentName, "Gast");
  EXPECT_EQ(Prefs::color, 2);
  EXPECT_EQ(Prefs::kiAktiv, 1);
  // A first run leaves kiAktiv at 1, and offline that gives no turn clock.
  EXPECT_EQ(Prefs::GetTimerValue(), -1);
  EXPECT_EQ(Prefs::cubeEnabled, 0);
  EXPECT_EQ(Prefs::pointsToWin, 1);
  EXPECT_EQ(Prefs::backendAvatar, 4);
  // The fallback of -1 proves that the 1 was written and did not come from a default of the read.
  EXPECT_EQ(store.getInt("prevs_gameShowMoves", -1), 1);
  EXPECT_EQ(store.getString("prevs_opponentName"), "Gast");
  EXPECT_GE(store.saves, 1);
}

TEST_F(PrefsTest, EverySettingRoundTripsThroughTheStore) {
  // The values must be ones that loading accepts, or the defaults would come back instead: 7 is
  // good for pointsToWin and 8 for cubeMultiplier, while 4 and 3 are refused in a later case.
  Prefs::gameShowMoves = 0, Prefs::gameAutomaticEnd = 0, Prefs::gameAutomaticRoll = 0, Prefs::gamePip = 0;
  Prefs::gameSound = 0, Prefs::gameVibrationen = 1, Prefs::standardRules = 5, Prefs::language = 8;
  Prefs::opponentName = "Ali", Prefs::kiLevel = 3, Prefs::cpuSelect = 7, Prefs::time_ = 3, Prefs::color = 1;
  Prefs::kiAktiv = 0, Prefs::chipAnimation = 2, Prefs::pointsPlayer = 2, Prefs::pointsCPU = 4, Prefs::pointsToWin = 7;
  Prefs::cubeMultiplier = 8, Prefs::cubeEnabled = 1, Prefs::cubeColor = 1, Prefs::saveGameAvailable = 1;
  Prefs::crawford = 2, Prefs::lastPlayerColor = 1, Prefs::backendAvatar = 8, Prefs::backendName = "Şule";
  Prefs::gegnerIcon = 7, Prefs::settingsTab = 3;
  Prefs::SavePrefs();
  // Spoils these fields in memory, so that the old values can only come back from the store.
  Prefs::gameShowMoves = 1, Prefs::language = 0, Prefs::opponentName = "", Prefs::cpuSelect = 0;
  Prefs::pointsToWin = 1, Prefs::cubeMultiplier = 1, Prefs::backendName = "", Prefs::gegnerIcon = 0;
  Prefs::Init();  // no longer a first run
  EXPECT_EQ(Prefs::gameShowMoves, 0);
  EXPECT_EQ(Prefs::gameVibrationen, 1);
  EXPECT_EQ(Prefs::standardRules, 5);
  EXPECT_EQ(Prefs::language, 8);
  EXPECT_EQ(Prefs::opponentName, "Ali");
  EXPECT_EQ(Prefs::kiLevel, 3);
  EXPECT_EQ(Prefs::cpuSelect, 7);
  EXPECT_EQ(Prefs::time_, 3);
  EXPECT_EQ(Prefs::color, 1);
  EXPECT_EQ(Prefs::kiAktiv, 0);
  EXPECT_EQ(Prefs::chipAnimation, 2);
  EXPECT_EQ(Prefs::pointsPlayer, 2);
  EXPECT_EQ(Prefs::pointsCPU, 4);
  EXPECT_EQ(Prefs::pointsToWin, 7);
  EXPECT_EQ(Prefs::cubeMultiplier, 8);
  EXPECT_EQ(Prefs::cubeEnabled, 1);
  EXPECT_EQ(Prefs::cubeColor, 1);
  EXPECT_EQ(Prefs::saveGameAvailable, 1);
  EXPECT_EQ(Prefs::crawford, 2);
  EXPECT_EQ(Prefs::lastPlayerColor, 1);
  EXPECT_EQ(Prefs::backendAvatar, 8);
  EXPECT_EQ(Prefs::backendName, "Şule");
  EXPECT_EQ(Prefs::gegnerIcon, 7);
  // The 3 set above does not stay in memory either, as Init puts the tab back to 0.
  EXPECT_EQ(Prefs::settingsTab, 0);  // never stored
}

TEST_F(PrefsTest, OutOfRangeAndMistypedValuesFallBackToDefaults) {
  // Writes past Prefs straight into the store, the way damaged data would be found there. Each bad
  // value is replaced on its own, and the default is not 0 for all: the avatar becomes 4, the
  // colour 2, and points to win and the multiplier 1.
  store.setInt("prevs_language", 12);
  store.setInt("prevs_cpuSelect", -1);
  store.setInt("prevs_gegnerIcon", -2);  // a negative picture number
  store.setInt("prevs_playfabAvatar", 0);
  store.setInt("prevs_pointsToWin", 4);
  store.setInt("prevs_cubeMultiplier", 3);
  store.setString("prevs_color", "1");  // text where a number belongs
  store.setInt("prevs_crawford", 7);
  Prefs::LoadPrefs();
  // The fallback is 0 and not the device language, which is 1 here.
  EXPECT_EQ(Prefs::language, 0);
  EXPECT_EQ(Prefs::cpuSelect, 0);
  EXPECT_EQ(Prefs::gegnerIcon, 0);
  EXPECT_EQ(Prefs::backendAvatar, 4);
  // A 4 is refused although 1, 5 and 7 load, so the check is for certain lengths and not just for
  // a range.
  EXPECT_EQ(Prefs::pointsToWin, 1);
  EXPECT_EQ(Prefs::cubeMultiplier, 1);
  EXPECT_EQ(Prefs::color, 2);
  EXPECT_EQ(Prefs::crawford, 0);
}

// One bad first-run marker must not pass for a first run: the save game, the
// scores and every other setting stay as stored.
class PrefsWithABadMarker : public PrefsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PrefsWithABadMarker, KeepsTheSaveGameScoresAndSettings) {
  // This has to be a save that the reader accepts, with fifteen checkers a side, or loading would
  // discard it for a reason of its own.
  const std::string saveGame =
      R"({"playercolor":0,"board":[0,2,0,0,0,0,-5,0,-3,0,0,0,5,-5,0,0,0,3,0,5,0,0,0,0,-2,0],"home":[0,0],"dices":[3,1,0,0]})";
  store.setString("prevs_saveGame", saveGame);
  store.setInt("prevs_saveGameAvailable", 1);
  store.setInt("prevs_pointsPlayer", 2);
  store.setInt("prevs_pointsToWin", 5);
  store.setInt("prevs_language", 4);
  store.setInt("Offline_WonTurnier", 6);
  // Made a std::string because == between a const char* and a literal compares addresses, not
  // text.
  const std::string marker = GetParam();
  // SetUp has already stored the marker as a number. Two of the branches replace it by another
  // type, the last removes it, and the other keys stay.
  if (marker == "text") store.setString("prevs_gameShowMoves", "1");
  else if (marker == "float") store.setFloat("prevs_gameShowMoves", 1.0f);
  else store.deleteKey("prevs_gameShowMoves");
  LogCapture log;
  Prefs::Init();
  EXPECT_EQ(Prefs::gameShowMoves, 1);  // its own default
  EXPECT_EQ(Prefs::saveGame, saveGame);
  EXPECT_TRUE(Prefs::saveGameRunning());
  EXPECT_EQ(Prefs::pointsPlayer, 2);
  EXPECT_EQ(Prefs::pointsToWin, 5);
  EXPECT_EQ(Prefs::language, 4);
  // Looks in the store as well as in memory, since a first run taken by mistake would have written
  // over it.
  EXPECT_EQ(store.getString("prevs_saveGame"), saveGame);
  EXPECT_EQ(store.getInt("Offline_WonTurnier"), 6);
  // A deleted key is merely absent, so no log line is asked for; a wrong type has to name the key.
  if (marker != "deleted") {
    EXPECT_TRUE(log.contains("prevs_gameShowMoves"));
  }
}

INSTANTIATE_TEST_SUITE_P(Markers, PrefsWithABadMarker, ::testing::Values("text", "float", "deleted"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(PrefsTest, MatchCountersStopAtTheirLargestValue) {
  // One more win would overflow the int, which is undefined for signed numbers, so the count has
  // to stay where it is.
  store.setInt("Offline_WonTurnier", std::numeric_limits<int>::max());
  Prefs::endGame(true, true);
  EXPECT_EQ(store.getInt("Offline_WonTurnier"), std::numeric_limits<int>::max());
}

TEST_F(PrefsTest, AMissingTextIsNeverStoredAsTheOpponentName) {
  store.deleteAll();
  texts.clear();  // the language file could not be read
  Prefs::Init();
  // The fallback "unset" tells a stored empty name from a key that was not written at all.
  EXPECT_EQ(store.getString("prevs_opponentName", "unset"), "");
  texts = {{"Opponent_Name", "Rakip"}};
  // The stored name is empty, so loading asks for the text again and finds the new one. Had the
  // first run stored a placeholder, it would have stuck.
  Prefs::LoadPrefs();
  EXPECT_EQ(Prefs::opponentName, "Rakip");
}

TEST_F(PrefsTest, UnusableSaveGameIsClearedWithALogLineAndNotOffered) {
  // This is well-formed JSON, but the board has 2 entries instead of 26, so it is refused for its
  // content.
  store.setString("prevs_saveGame", "{\"playercolor\":0,\"board\":[0,2],\"home\":[0,0],\"dices\":[3,1,0,0]}");
  store.setInt("prevs_saveGameAvailable", 1);
  LogCapture log;
  Prefs::LoadPrefs();
  // The stored flag still said 1, so the answer has to depend on the text being usable too.
  EXPECT_FALSE(Prefs::saveGameRunning());
  EXPECT_FALSE(Prefs::validSaveGame());
  // The key stays and holds an empty text; a removed key would give "unset".
  EXPECT_EQ(store.getString("prevs_saveGame", "unset"), "");
  EXPECT_TRUE(log.contains("save game discarded"));
}

TEST_F(PrefsTest, SaveGameWrittenOnARollReadsBackAtStart) {
  WorldMatchFlags::saveGame = true;
  Engine engine;
  engine.P = std::make_unique<Position>();
  for (int i = 0; i < 26; ++i) engine.P->point[i] = Globals::start_pos[i];
  // The start position has 2 here, so 1 on the point and 1 in home keep white at fifteen. With any
  // other sum the save would be refused on reading.
  engine.P->point[1] = 1;  // one white checker borne off
  engine.P->home = {1, 0};
  // A doublet fills all four places; 5, 5, 0, 0 would not be accepted when read back.
  engine.P->dice = {5, 5, 5, 5};
  Engine::currentColor = 1;
  Prefs::saveGameAvailable = 1;
  Prefs::SaveGame(engine);

  // With the copy in memory gone, Init has to fetch the save from the store.
  Prefs::saveGame.clear();
  Prefs::Init();
  auto board = Prefs::getPositionFromSaveGame(false);
  ASSERT_TRUE(board);
  EXPECT_EQ(*board, engine.P->point);
  EXPECT_EQ(Prefs::getHomeFromSaveGame(), (std::array<int, 2>{1, 0}));
  EXPECT_EQ(Prefs::getPlayerColorFromSaveGame(), 1);
  // Zero lies outside 1 to MAX_SAMPLE, so the range check below shows that the call has set a new
  // sample.
  Engine::nextDiceSample = 0;
  Prefs::getDicesFromSaveGame();
  EXPECT_EQ(Engine::nextDice0, 5);
  EXPECT_EQ(Engine::nextDice1, 5);
  EXPECT_GE(Engine::nextDiceSample, 1);
  EXPECT_LE(Engine::nextDiceSample, Globals::MAX_SAMPLE);
  // With the match flag off the save is withheld, unless the caller passes true to read it
  // regardless.
  WorldMatchFlags::saveGame = false;
  EXPECT_FALSE(Prefs::getPositionFromSaveGame(false));
  EXPECT_TRUE(Prefs::getPositionFromSaveGame(true));
}

struct CrawfordCase {
  const char* name;
  int cubeEnabled, pointsPlayer, pointsCPU;
  int crawfordBefore, crawfordAfter;
};

void PrintTo(const CrawfordCase& c, std::ostream* out) { *out << c.name; }

class CrawfordTest : public PrefsTest, public ::testing::WithParamInterface<CrawfordCase> {};

// One call moves the state by at most one step: 0 to 1 when a side is one point short, 1 to 2
// after that game, and 2 stays.
TEST_P(CrawfordTest, NextGameMovesTheCrawfordState) {
  const CrawfordCase& c = GetParam();
  Prefs::kiAktiv = 1;
  Prefs::pointsToWin = 5;
  Prefs::cubeEnabled = c.cubeEnabled;
  Prefs::pointsPlayer = c.pointsPlayer;
  Prefs::pointsCPU = c.pointsCPU;
  Prefs::crawford = c.crawfordBefore;
  // Starts away from 1, so the reset of the multiplier for the new game can be seen.
  Prefs::cubeMultiplier = 4;
  Prefs::nextGame();
  EXPECT_EQ(Prefs::crawford, c.crawfordAfter);
  EXPECT_EQ(Prefs::cubeMultiplier, 1);
  EXPECT_EQ(Prefs::saveGameAvailable, 1);
}

// In a match to 5, one point short means 4. At 3:4 the state goes from 0 to 1, at 1:2 it stays 0,
// and with the cube off it stays 0 even at 3:4.
INSTANTIATE_TEST_SUITE_P(Matches, CrawfordTest,
                         ::testing::Values(CrawfordCase{"one_away_enters", 1, 3, 4, 0, 1},
                                           CrawfordCase{"after_crawford", 1, 3, 4, 1, 2},
                                           CrawfordCase{"stays_after", 1, 4, 4, 2, 2},
                                           CrawfordCase{"cube_off_never", 0, 3, 4, 0, 0},
                                           CrawfordCase{"not_one_away", 1, 1, 2, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TimerCase {
  bool online;
  int kiAktiv, time, seconds;
};

// These rows are registered without names, so this text is what tells them apart in a failure.
void PrintTo(const TimerCase& c, std::ostream* out) {
  *out << (c.online ? "online" : "offline") << " kiAktiv " << c.kiAktiv << " time " << c.time;
}

class TimerTest : public PrefsTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTest, TurnClockOfTheMatchBeingStarted) {
  WorldMatchFlags::multiplayer = GetParam().online;
  Prefs::kiAktiv = GetParam().kiAktiv;
  Prefs::time_ = GetParam().time;
  EXPECT_EQ(Prefs::GetTimerValue(), GetParam().seconds);
  WorldMatchFlags::multiplayer = false;
}

// The online row gives 40 seconds although time is 0. Offline the setting counts when kiAktiv is
// 0: 1, 2 and 3 give 40, 90 and 600, while 0 and the unknown 4 give -1, no clock.
INSTANTIATE_TEST_SUITE_P(Settings, TimerTest,
                         ::testing::Values(TimerCase{true, 1, 0, 40}, TimerCase{false, 1, 2, -1},
                                           TimerCase{false, 0, 0, -1}, TimerCase{false, 0, 1, 40},
                                           TimerCase{false, 0, 2, 90}, TimerCase{false, 0, 3, 600},
                                           TimerCase{false, 0, 4, -1}));

TEST_F(PrefsTest, AggressionByOpponentAndOnline) {
  // Indexed by cpuSelect, so the order of the entries is part of the check: opponent 4 plays with
  // 0.25, opponent 7 with 1.
  const float expected[] = {0.75f, 0.5f, 1.0f, 0.5f, 0.25f, 0.5f, 0.25f, 1.0f, 1.0f};
  for (int n = 0; n < 9; ++n) {
    Prefs::cpuSelect = n;
    EXPECT_EQ(Prefs::GetKIAggro(false), expected[n]) << n;
  }
  // The online value is not tied to cpuSelect, so many calls are made and each has to give one of
  // four values. That every one of them turns up is not checked.
  for (int i = 0; i < 200; ++i) {
    const float online = Prefs::GetKIAggro(true);
    // Comparing floats with == is exact here because quarters have an exact binary form.
    EXPECT_TRUE(online == 0.25f || online == 0.5f || online == 0.75f || online == 1.0f);
  }
}

TEST_F(PrefsTest, EndOfAMatchCountsAndClears) {
  Prefs::pointsPlayer = 3;
  // Any text that is not empty will do, as it is only cleared and never read as a save.
  Prefs::saveGame = "x";
  Prefs::saveGameAvailable = 1;
  Prefs::crawford = 2;
  Prefs::endGame(true, true);
  // The won match and the one given up each raise a different counter by one. The fields are
  // looked at after both calls, so clearing is checked for the two together.
  Prefs::giveUpGame();
  EXPECT_EQ(store.getInt("Offline_WonTurnier"), 1);
  EXPECT_EQ(store.getInt("Offline_LostTurnier"), 1);
  EXPECT_EQ(Prefs::pointsPlayer, 0);
  EXPECT_EQ(Prefs::crawford, 0);
  EXPECT_EQ(Prefs::saveGameAvailable, 0);
  EXPECT_TRUE(Prefs::saveGame.empty());
}

TEST_F(PrefsTest, NewOfflineGameKeepsTheScoreOnlyInAMatch) {
  Prefs::kiAktiv = 1;
  Prefs::pointsToWin = 5;
  Prefs::pointsPlayer = 2;
  // Against the computer in a match to 5 the 2 points carry over and a game counts as available.
  Prefs::clearGameandSavePrefs();
  EXPECT_EQ(Prefs::pointsPlayer, 2);
  EXPECT_EQ(Prefs::saveGameAvailable, 1);
  Prefs::pointsToWin = 1;
  Prefs::kiAktiv = 0;
  // With a single game and kiAktiv 0 the same call drops the score and offers nothing to resume.
  Prefs::clearGameandSavePrefs();
  EXPECT_EQ(Prefs::pointsPlayer, 0);
  EXPECT_EQ(Prefs::saveGameAvailable, 0);
}

}  // namespace
