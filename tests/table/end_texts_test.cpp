/*
 * Runs ChooseEndTexts over a table of game endings and compares the three texts it returns: the
 * headline key, the winner's name and the small line's key. The function is called directly, with
 * no app behind it.
 */
#include "table/end_texts.h"

#include <gtest/gtest.h>

namespace {

struct EndCase {
  const char* name;
  sim::EndReason reason;
  int gameValue;
  bool localWon;
  bool hotseat;
  EndTexts expected;
};

// The reason outranks the value: a refused double worth 2 gives the cube text, not the gammon one.
// The value picks the small line only for a normal end. In hot-seat a gammon takes the "win" key
// even though localWon is false, since the line speaks of the named winner.
const EndCase kCases[] = {
    {"played out, single game won",
     sim::EndReason::Normal,
     1,
     true,
     false,
     {"Gameresult_YouWon", "", "gameValue_normal"}},
    {"played out, gammon lost",
     sim::EndReason::Normal,
     2,
     false,
     false,
     {"Gameresult_YouLost", "", "gameValue_gammon_loose"}},
    {"played out, backgammon won",
     sim::EndReason::Normal,
     3,
     true,
     false,
     {"Gameresult_YouWon", "", "gameValue_backgammon_win"}},
    // A refused double is no single game played out, whatever the board shows.
    {"a refused redouble", sim::EndReason::GivenUp, 1, true, false, {"Gameresult_YouWon", "", "Popup_cube_no"}},
    {"a refused double lost", sim::EndReason::GivenUp, 2, false, false, {"Gameresult_YouLost", "", "Popup_cube_no"}},
    {"lost on time", sim::EndReason::Timeout, 1, false, false, {"Gameresult_YouLost", "", "End_Timeout"}},
    {"the opponent left", sim::EndReason::Quit, 1, true, false, {"Gameresult_YouWon", "", "End_Quit"}},
    // Both hot-seat players sit here: the winner is named, never "You lost!".
    {"hot-seat on time", sim::EndReason::Timeout, 1, false, true, {"HSPlayer_Wins", "Player 2", "End_Timeout"}},
    {"hot-seat gammon", sim::EndReason::Normal, 2, false, true, {"HSPlayer_Wins", "Player 2", "gameValue_gammon_win"}},
};

TEST(EndTexts, FollowTheReasonAndValueOfTheEndAndNameTheHotSeatWinner) {
  for (const EndCase& c : kCases) {
    // The same name goes in for every row, so the rows expecting an empty winnerName also prove
    // that it is dropped outside hot-seat.
    const EndTexts texts = ChooseEndTexts(c.reason, c.gameValue, c.localWon, c.hotseat, "Player 2");
    EXPECT_EQ(texts.textKey, c.expected.textKey) << c.name;
    EXPECT_EQ(texts.winnerName, c.expected.winnerName) << c.name;
    EXPECT_EQ(texts.smallKey, c.expected.smallKey) << c.name;
  }
}

}  // namespace
