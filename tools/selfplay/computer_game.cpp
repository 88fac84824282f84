/*
 * Plays one game by letting the engine choose moves for both colours and carrying them out on a
 * board kept here. Each turn sets dice and colour, has the engine fill its shared move list, then
 * checks and applies that list step by step. The checker count is verified after each turn, so an
 * engine error stops the game with a text in the tally.
 */
#include "tools/selfplay/computer_game.h"

#include <algorithm>

#include "config/globals.h"
#include "engine/board_steps.h"
#include "engine/opening_book.h"
#include "engine/sim_evaluate.h"
#include "engine/sim_game_end.h"
#include "engine/sim_search.h"

namespace {

// Borne-off checkers plus those in the point array must equal a full side, which exposes a checker
// lost or doubled by a move.
bool checkCounts(const sim::Position& board, std::string& failure) {
  for (int color : {bg::kWhite, bg::kBlack}) {
    int count = board.Home[color];
    for (int c : board.Point) count += bg::checkersOf(c, color);
    if (count != bg::kCheckersPerSide) {
      failure = "checker count of colour " + std::to_string(color);
      return false;
    }
  }
  return true;
}

}  // namespace

bool playComputerGame(sim::RandomSource& random, const ComputerPlayer& white, const ComputerPlayer& black,
                      ComputerTally& tally) {
  sim::Engine::CreateOpeningBook();
  const sim::ComputerSettings settings{white.level, black.level, white.aggro, black.aggro, true};
  sim::Position board;
  std::copy(Globals::start_pos.begin(), Globals::start_pos.end(), board.Point.begin());
  // Opening roll: one die each until they differ; the higher die moves first
  // with both.
  int whiteDie = 0, blackDie = 0;
  while (whiteDie == blackDie) whiteDie = random.random2(1, 6), blackDie = random.random2(1, 6);
  int color = whiteDie > blackDie ? bg::kWhite : bg::kBlack;
  int die1 = whiteDie, die2 = blackDie;
  sim::ComputerSettings turn = settings;
  // The limit turns a game that never ends into a reported failure.
  for (int ply = 0; ply < 10000; ++ply) {
    // The first turn keeps the two opening dice, which always differ, so it is never a double.
    if (ply > 0) die1 = random.random2(1, 6), die2 = random.random2(1, 6);
    board.CurrentColor = color;
    board.Pasch = die1 == die2;
    // A double fills all four places: 4-4 gives {4, 4, 4, 4}, while 5-2 gives {5, 2, 0, 0}.
    board.Dice = {die1, die2, board.Pasch ? die1 : 0, board.Pasch ? die1 : 0};
    board.DiceUsed = {};
    turn.StartOfGame = ply == 0;
    sim::Engine::MakeMoves(board, turn, random);
    ++tally.plies;
    // Each move is checked against the board as the previous ones left it, so the check and
    // applyStep must alternate.
    for (const sim::Move& m : sim::Engine::Moves) {
      if (m.color != color || m.from < 0 || m.from > 25 || m.to < 0 || m.to > 25 ||
          bg::checkersOf(board.Point[m.from], color) == 0) {
        tally.failure = "move " + m.ToString() + "of colour " + std::to_string(m.color) + " on the board of colour " +
                        std::to_string(color);
        return false;
      }
      int hit = 0;
      bg::applyStep(board.Point, hit, color, m.from, m.to);
      if (m.to == bg::homeOf(color)) ++board.Home[color];
    }
    if (!checkCounts(board, tally.failure)) return false;
    if (board.Home[color] == bg::kCheckersPerSide) {
      const int value = sim::Engine::GetGameValue(board, color, bg::EndReason::Normal);
      ++tally.games;
      ++tally.wins[color];
      if (value == 2) ++tally.gammons[color];
      if (value == 3) ++tally.backgammons[color];
      // Black's wins count negative: a black gammon adds -2 to the sum and 4 to the squares, from
      // which a caller can work out mean and variance.
      const double signedValue = color == bg::kWhite ? value : -value;
      tally.whitePoints += signedValue;
      tally.whitePointsSquared += signedValue * signedValue;
      return true;
    }
    color = 1 - color;
  }
  tally.failure = "game did not end";
  return false;
}
