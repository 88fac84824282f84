/*
 * Chooses the text keys of the result alert from its arguments alone. The headline depends on who
 * won and whether the game is hot-seat, the line below on the reason; gameValue counts only for a
 * Normal end.
 */
#include "table/end_texts.h"

namespace {

// The value line of a game played out: single game, gammon or backgammon, from the player's side.
std::string valueKey(int gameValue, bool won) {
  if (gameValue == 3) return won ? "gameValue_backgammon_win" : "gameValue_backgammon_loose";
  if (gameValue == 2) return won ? "gameValue_gammon_win" : "gameValue_gammon_loose";
  return "gameValue_normal";
}

}  // namespace

EndTexts ChooseEndTexts(sim::EndReason reason, int gameValue, bool localWon, bool hotseat,
                        const std::string& winnerName) {
  EndTexts texts;
  if (hotseat) {
    texts.textKey = "HSPlayer_Wins";
    texts.winnerName = winnerName;
  } else {
    texts.textKey = localWon ? "Gameresult_YouWon" : "Gameresult_YouLost";
  }
  switch (reason) {
    case sim::EndReason::Timeout: texts.smallKey = "End_Timeout"; break;
    case sim::EndReason::Quit: texts.smallKey = "End_Quit"; break;
    case sim::EndReason::GivenUp: texts.smallKey = "Popup_cube_no"; break;
    // In a hot-seat game the winner sits at this device, so a gammon gives the win key even when
    // localWon is false.
    case sim::EndReason::Normal: texts.smallKey = valueKey(gameValue, hotseat || localWon); break;
  }
  return texts;
}
