/*
 * Checks the text form of a saved position: what WriteSaveGame produces, that ReadSaveGame gives
 * the same board and dice back, how fractions are read, and which texts are refused. Both good and
 * bad cases build on the start position, and many of the bad ones spoil it in a single place, so
 * that a refusal points to one rule.
 */
#include <gtest/gtest.h>

#include "config/globals.h"
#include "shell/settings/save_game.h"

namespace {

// White checkers count as positive numbers and black ones as negative, over indices 0 to 25. The
// borne-off counts keep their initial zeros, since all thirty checkers are on the board.
SaveGameData startPosition() {
  SaveGameData data;
  data.playercolor = 0;
  for (int i = 0; i < 26; ++i) data.board[i] = Globals::start_pos[i];
  data.dices = {3, 1, 0, 0};
  return data;
}

TEST(SaveGameText, WritesMembersInOrderAndReadsBack) {
  const std::string text = WriteSaveGame(startPosition());
  // Compares the whole text, so the order of the members and the absence of spaces are fixed as
  // well.
  EXPECT_EQ(text,
            "{\"playercolor\":0,\"board\":[0,2,0,0,0,0,-5,0,-3,0,0,0,5,-5,0,0,0,3,0,5,0,0,0,0,-2,0],"
            "\"home\":[0,0],\"dices\":[3,1,0,0]}");
  auto read = ReadSaveGame(text);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->board, startPosition().board);
  EXPECT_EQ(read->dices, startPosition().dices);
}

TEST(SaveGameText, FractionsAreCut) {
  auto read = ReadSaveGame(
      "{\"playercolor\":1.0,\"board\":[0,2.7,0,0,0,0,-5,0,-3,0,0,0,5,-5,0,0,0,3,0,5,0,0,0,0,-2,0],"
      "\"home\":[0,0],\"dices\":[4.2,4,4,4]}");
  ASSERT_TRUE(read);
  // Fractions are cut, not rounded: 2.7 becomes 2, where 3 would give white sixteen checkers. The
  // first die, 4.2, becomes 4 and so still makes a full doublet with the other three.
  EXPECT_EQ(read->playercolor, 1);
  EXPECT_EQ(read->board[1], 2);
  EXPECT_EQ(read->dices[0], 4);
}

struct BadSave {
  const char* name;
  std::string text;
};

void PrintTo(const BadSave& c, std::ostream* out) { *out << c.name; }

class UnusableSaveGame : public ::testing::TestWithParam<BadSave> {};

TEST_P(UnusableSaveGame, IsRefusedWithAReason) {
  std::string problem;
  EXPECT_FALSE(ReadSaveGame(GetParam().text, &problem));
  // A reason has to be given, but its wording is left open.
  EXPECT_FALSE(problem.empty());
}

// Holds fifteen a side, 2+5+3+5 white and 5+3+5+2 black, so a row that uses it with home at [0,0]
// is refused for its other fault.
const std::string kBoard = "[0,2,0,0,0,0,-5,0,-3,0,0,0,5,-5,0,0,0,3,0,5,0,0,0,0,-2,0]";

// In negative_borne_off white has 16 on the board and -1 in home, which adds up to fifteen, so
// only a check of the sign can refuse it. The colour 4294967296 is 2 to the 32nd and would turn
// into a valid 0 if cut to 32 bits, and 1e300 has no int value at all, so the range has to be
// checked before converting.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnusableSaveGame,
    ::testing::Values(
        BadSave{"not_json", "{\"playercolor\":0,"}, BadSave{"empty", ""}, BadSave{"array", "[1,2,3]"},
        BadSave{"board_25",
                "{\"playercolor\":0,\"board\":[0,2,0,0,0,0,-5,0,-3,0,0,0,5,-5,0,0,0,3,0,5,0,0,0,0,-2],"
                "\"home\":[0,0],\"dices\":[3,1,0,0]}"},
        BadSave{"one_die", "{\"playercolor\":0,\"board\":" + kBoard + ",\"home\":[0,0],\"dices\":[3]}"},
        BadSave{"text_for_number",
                "{\"playercolor\":0,\"board\":" + kBoard + ",\"home\":[0,\"x\"],\"dices\":[3,1,0,0]}"},
        BadSave{"missing_home", "{\"playercolor\":0,\"board\":" + kBoard + ",\"dices\":[3,1,0,0]}"},
        BadSave{"sixteen_white", "{\"playercolor\":0,\"board\":" + kBoard + ",\"home\":[1,0],\"dices\":[3,1,0,0]}"},
        BadSave{"die_seven", "{\"playercolor\":0,\"board\":" + kBoard + ",\"home\":[0,0],\"dices\":[7,1,0,0]}"},
        BadSave{"doublet_half", "{\"playercolor\":0,\"board\":" + kBoard + ",\"home\":[0,0],\"dices\":[2,2,0,0]}"},
        BadSave{"colour_two", "{\"playercolor\":2,\"board\":" + kBoard + ",\"home\":[0,0],\"dices\":[3,1,0,0]}"},
        BadSave{"huge_number", "{\"playercolor\":0,\"board\":" + kBoard + ",\"home\":[0,1e300],\"dices\":[3,1,0,0]}"},
        BadSave{"huge_colour", "{\"playercolor\":1e300,\"board\":" + kBoard + ",\"home\":[0,0],\"dices\":[3,1,0,0]}"},
        BadSave{"huge_negative_colour",
                "{\"playercolor\":-1e300,\"board\":" + kBoard + ",\"home\":[0,0],\"dices\":[3,1,0,0]}"},
        BadSave{"huge_integer_colour",
                "{\"playercolor\":4294967296,\"board\":" + kBoard + ",\"home\":[0,0],\"dices\":[3,1,0,0]}"},
        BadSave{"huge_integer_die",
                "{\"playercolor\":0,\"board\":" + kBoard + ",\"home\":[0,0],\"dices\":[3,18446744073709551615,0,0]}"},
        BadSave{"negative_borne_off",
                "{\"playercolor\":0,\"board\":[0,3,0,0,0,0,-5,0,-3,0,0,0,5,-5,0,0,0,3,0,5,0,0,0,0,-2,0],"
                "\"home\":[-1,0],\"dices\":[3,1,0,0]}"},
        BadSave{"second_die_zero", "{\"playercolor\":0,\"board\":" + kBoard + ",\"home\":[0,0],\"dices\":[3,0,0,0]}"},
        BadSave{"second_die_seven", "{\"playercolor\":0,\"board\":" + kBoard + ",\"home\":[0,0],\"dices\":[3,7,0,0]}"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
