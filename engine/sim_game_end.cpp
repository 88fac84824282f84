/*
 * Decides when a game is over and writes the result into a MatchEnd, only reading the board.
 * CheckGameOver finds the winner from the borne-off counts, while SetGameOver is told which player
 * lost. Both mark the seats first, then go through endGame, which stores the flag and reason and
 * has SetGameValue price the game.
 */
#include "engine/sim_game_end.h"

#include <algorithm>

#include "engine/board.h"

namespace sim::Engine {

namespace {

// The pointer refers into match.Seats, so it holds only while that vector is not resized; null
// when no seat has the colour.
EndSeat* firstSeatOfColor(MatchEnd& match, int color) {
  auto seat = std::find_if(match.Seats.begin(), match.Seats.end(), [&](const EndSeat& s) { return s.Color == color; });
  return seat == match.Seats.end() ? nullptr : &*seat;
}

void endGame(const Position& board, MatchEnd& match, int winningColor, bg::EndReason reason) {
  match.GameOver = true;
  match.EndReason = reason;
  SetGameValue(board, match, winningColor, reason);
}

}  // namespace

bool CheckGameOver(const Position& board, MatchEnd& match) {
  int winner = bg::kNoColor;
  if (board.Home[bg::kBlack] == bg::kCheckersPerSide) winner = bg::kBlack;
  else if (board.Home[bg::kWhite] == bg::kCheckersPerSide) winner = bg::kWhite;
  if (winner == bg::kNoColor) return false;
  SetEndStates(match, winner);
  endGame(board, match, winner, bg::EndReason::Normal);
  return true;
}

void SetGameOver(const Position& board, MatchEnd& match, int loserPlayer, bg::EndReason reason) {
  int winner = bg::kNoColor;
  for (EndSeat& seat : match.Seats) {
    if (seat.Player == loserPlayer || seat.Offline) {
      seat.EndState = bg::EndState::Lost;
    } else {
      seat.EndState = bg::EndState::Win;
      // With several winning seats the last one supplies the colour; when every seat loses, winner
      // stays kNoColor and the game is worth 1.
      winner = seat.Color;
    }
  }
  endGame(board, match, winner, reason);
}

void SetEndStates(MatchEnd& match, int winningColor) {
  for (EndSeat& seat : match.Seats)
    seat.EndState = seat.Offline || seat.Color != winningColor ? bg::EndState::Lost : bg::EndState::Win;
}

bool HasChipsOnOpponentHomeBoard(const Position& board, int losingColor) {
  const auto& point = board.Point;
  // The end iterators are exclusive, so this covers points 1 to 6, and 19 to 24 below. The bars at
  // 0 and 25 fall outside, which is why GetGameValue tests them itself.
  if (losingColor == bg::kWhite) return std::any_of(point.begin() + 1, point.begin() + 7, [](int c) { return c > 0; });
  return std::any_of(point.begin() + 19, point.begin() + 25, [](int c) { return c < 0; });
}

int GetGameValue(const Position& board, int winningColor, bg::EndReason reason) {
  if (reason != bg::EndReason::Normal) return 1;
  // Without a winner there is no loser whose checkers could raise the value.
  if (winningColor != bg::kWhite && winningColor != bg::kBlack) return 1;
  const int loser = 1 - winningColor;
  // A single borne-off checker limits the loss to 1, even with another on the bar, so this test
  // comes first.
  if (board.Home[loser] > 0) return 1;
  const bool onBar =
      loser == bg::kWhite ? board.Point[bg::barOf(bg::kWhite)] > 0 : board.Point[bg::barOf(bg::kBlack)] < 0;
  if (onBar || HasChipsOnOpponentHomeBoard(board, loser)) return 3;
  return 2;
}

void SetGameValue(const Position& board, MatchEnd& match, int winningColor, bg::EndReason reason) {
  match.GameValue = GetGameValue(board, winningColor, reason);
  if (!match.ExpertMode) return;
  // Points accumulate, so each call adds again: a gammon with the cube at 4 adds 2 * 4 = 8.
  if (EndSeat* winner = firstSeatOfColor(match, winningColor))
    winner->ExpertPoints += match.GameValue * match.Multiplier;
}

}  // namespace sim::Engine
