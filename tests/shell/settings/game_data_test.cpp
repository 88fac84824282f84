/*
 * Checks the two seats in GameData::player and the settings that feed them: colours, seat queries,
 * hot seat, the doubling cube, the automatic roll and the avatar pictures. The state under test is
 * static, so the fixture gives Prefs a new in-memory store, switches two match flags off and
 * resets both seats before a case runs. Prefs fields are not reset here, so a test assigns the
 * ones it relies on before it makes its call.
 */
#include <gtest/gtest.h>

#include "platform/base/random.h"
#include "shell/hub/match_flags.h"
#include "shell/match/game_data.h"
#include "shell/settings/prefs.h"

namespace {

class GameDataTest : public ::testing::Test {
 protected:
  // Prefs works on this fixture's own store, which lives only as long as the test, so the next
  // test has to hand over its own before it touches Prefs.
  void SetUp() override {
    Prefs::SetServices({&store, nullptr, nullptr});
    WorldMatchFlags::multiplayer = false;
    WorldMatchFlags::expertMode = false;
    for (auto& seat : GameData::player) seat = Vestra::Player{};
  }
  void TearDown() override { WorldMatchFlags::multiplayer = WorldMatchFlags::expertMode = false; }
  platform::MemoryStore store;
};

TEST_F(GameDataTest, RandomColourIsStoredAtOnceAndKeptWhenContinuing) {
  platform::random::seed(7);
  Prefs::color = 2;
  int white = 0;
  for (int game = 0; game < 400; ++game) {
    GameData::SetOfflinePlayerColors(false);
    // Reads the store and not the Prefs field, so a drawn colour that lived only in memory would
    // fail.
    EXPECT_EQ(store.getInt("prevs_lastPlayerColor", -1), GameData::player[0].color);
    EXPECT_EQ(GameData::player[1].color, 1 - GameData::player[0].color);
    white += GameData::player[0].color == 0;
  }
  // For a fair draw over 400 games the share has a standard deviation of 0.025, so 0.1 allows four
  // of them. The fixed seed makes the result repeatable.
  EXPECT_NEAR(white / 400.0, 0.5, 0.1);

  // Prefs::color is still 2, the random setting, yet continuing takes the remembered colour: 1 for
  // seat 0, hence 1 - 1 = 0 for seat 1.
  Prefs::lastPlayerColor = 1;
  GameData::SetOfflinePlayerColors(true);
  EXPECT_EQ(GameData::player[0].color, 1);
  EXPECT_EQ(GameData::player[1].color, 0);
}

TEST_F(GameDataTest, FixedColourSettings) {
  Prefs::color = 1;
  GameData::SetOfflinePlayerColors(false);
  EXPECT_EQ(GameData::player[0].color, 1);
  Prefs::color = 0;
  GameData::SetOfflinePlayerColors(false);
  EXPECT_EQ(GameData::player[0].color, 0);
  EXPECT_EQ(Prefs::lastPlayerColor, 0);
}

TEST_F(GameDataTest, SeatQueries) {
  GameData::player[0].color = 1;
  GameData::player[1].color = 0;
  GameData::player[1].me = true;
  GameData::player[0].type = Vestra::PlayerType::Computer;
  EXPECT_EQ(&GameData::GetPlayerWithColor(1), &GameData::player[0]);
  EXPECT_EQ(&GameData::GetPlayerWithColor(0), &GameData::player[1]);
  EXPECT_EQ(&GameData::GetPlayerWithColor(7), &GameData::player[1]);  // any colour seat 0 lacks
  EXPECT_EQ(GameData::GetMe(), &GameData::player[1]);
  EXPECT_EQ(GameData::GetMeNr(), 1);
  Vestra::Player stranger;
  // The argument need not be one of the two seats: an outsider gets seat 0, and seat 0 gets seat
  // 1.
  EXPECT_EQ(&GameData::GetOpponentOf(stranger), &GameData::player[0]);
  EXPECT_EQ(&GameData::GetOpponentOf(GameData::player[0]), &GameData::player[1]);
  // The argument is a colour, not a seat number: seat 0 holds colour 1 and is the computer, seat 1
  // holds colour 0 and is human.
  EXPECT_TRUE(GameData::IsComputerPlayer(1));
  EXPECT_TRUE(GameData::IsHumanPlayer(0));
  EXPECT_FALSE(GameData::isHotseatGame());
}

TEST_F(GameDataTest, HotSeatOnlyOffline) {
  // Relies on the type that a default-constructed Player has, because SetUp gives both seats just
  // that.
  EXPECT_TRUE(GameData::isHotseatGame());  // both seats human
  WorldMatchFlags::multiplayer = true;
  EXPECT_FALSE(GameData::isHotseatGame());
}

struct CubeCase {
  const char* name;
  bool online, expert, hotseat;
  int kiAktiv, pointsToWin, cubeEnabled, crawford;
  bool enabled;
};

void PrintTo(const CubeCase& c, std::ostream* out) { *out << c.name; }

class CubeEnabledTest : public GameDataTest, public ::testing::WithParamInterface<CubeCase> {};

TEST_P(CubeEnabledTest, DoublingCubeInPlay) {
  const CubeCase& c = GetParam();
  WorldMatchFlags::multiplayer = c.online;
  WorldMatchFlags::expertMode = c.expert;
  GameData::player[1].type = c.hotseat ? Vestra::PlayerType::Human : Vestra::PlayerType::Computer;
  Prefs::kiAktiv = c.kiAktiv;
  Prefs::pointsToWin = c.pointsToWin;
  Prefs::cubeEnabled = c.cubeEnabled;
  Prefs::crawford = c.crawford;
  EXPECT_EQ(Prefs::DoublingCubeEnabled(), c.enabled);
}

// The first row has the cube in play, and later rows switch it off by a crawford of 1, a match to
// one point, cubeEnabled 0, two humans or plain online play. A crawford of 2 brings it back. In
// online_expert it is in play although cubeEnabled is 0 and pointsToWin is 1, so those stored
// settings don't count there.
INSTANTIATE_TEST_SUITE_P(Matches, CubeEnabledTest,
                         ::testing::Values(CubeCase{"match_with_cube", false, false, false, 1, 5, 1, 0, true},
                                           CubeCase{"crawford_game", false, false, false, 1, 5, 1, 1, false},
                                           CubeCase{"after_crawford", false, false, false, 1, 5, 1, 2, true},
                                           CubeCase{"single_game", false, false, false, 1, 1, 1, 0, false},
                                           CubeCase{"cube_off", false, false, false, 1, 5, 0, 0, false},
                                           CubeCase{"hotseat", false, false, true, 0, 5, 1, 0, false},
                                           CubeCase{"online_expert", true, true, true, 1, 1, 0, 0, true},
                                           CubeCase{"online_plain", true, false, false, 1, 5, 1, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameDataTest, InitCopiesAutomaticRollIntoBothSeats) {
  // A stored number under this key marks the store as used, so Init loads the 0 below and does not
  // write first-run values over it.
  store.setInt("prevs_gameShowMoves", 1);
  store.setInt("prevs_gameAutomaticRoll", 0);
  Prefs::Init();
  EXPECT_EQ(GameData::player[0].autoroll, 0);
  EXPECT_EQ(GameData::player[1].autoroll, 0);
}

TEST_F(GameDataTest, AvatarPictures) {
  GameData::player[0].me = true;
  GameData::player[0].avatar = 3;
  GameData::player[1].avatar = 5;
  GameData::player[1].type = Vestra::PlayerType::Computer;
  // The number is padded to two digits, and the name before it depends on who sits there and on
  // whether the game is online.
  EXPECT_EQ(GameData::player[0].GetAvatarTexture(), "Avatar/avatar_normal_03");
  EXPECT_EQ(GameData::player[1].GetAvatarTexture(), "Avatar/computer_05");
  GameData::player[1].type = Vestra::PlayerType::Human;  // hot-seat
  EXPECT_EQ(GameData::player[1].GetAvatarTexture(), "Avatar/hotseat_05");
  WorldMatchFlags::multiplayer = true;
  EXPECT_EQ(GameData::player[1].GetAvatarTexture(), "Avatar/avatar_normal_05");
}

}  // namespace
