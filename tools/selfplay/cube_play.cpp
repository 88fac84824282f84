/*
 * Adds the doubling cube to a game played elsewhere. The caller asks before each roll whether the
 * cube ends the game, and reports a game ended by bearing off; both endings go through the
 * engine's scoring into the shared tally. Cube value and owner last for the life of the object.
 */
#include "tools/selfplay/cube_play.h"

#include <algorithm>

#include "engine/sim_cube.h"

namespace {

constexpr int kHighestCube = 64;

sim::Position boardOf(const Position& p, int colorOnRoll) {
  sim::Position board;
  std::copy(p.point.begin(), p.point.end(), board.Point.begin());
  std::copy(p.home.begin(), p.home.end(), board.Home.begin());
  board.CurrentColor = colorOnRoll;
  return board;
}

}  // namespace

CubeGame::CubeGame(std::mt19937& rng, CubeTally& tally) : random_(rng), tally_(tally) {
  // Expert points add up what each side wins: game value times cube.
  match_.ExpertMode = true;
  for (int color = 0; color < 2; ++color) {
    sim::EndSeat seat;
    seat.Player = color;
    seat.Color = color;
    match_.Seats.push_back(seat);
  }
}

// Returns the winning colour when the other side passes, and -1 when play goes on.
int CubeGame::beforeRoll(const Position& p, int color) {
  // An owner of -1 lets either side double; afterwards only the owner may, and nobody at 64.
  if ((owner_ != -1 && owner_ != color) || match_.Multiplier >= kHighestCube) return -1;
  board_ = boardOf(p, color);
  if (!sim::Engine::DecideCubeRequest(board_, color, false, random_)) return -1;
  ++tally_.offers;
  const int taker = 1 - color;
  if (sim::Engine::DecideCubeRequest(board_, taker, true, random_)) {
    ++tally_.takes;
    // The taker owns the doubled cube: when white doubles from 2, black holds it at 4.
    match_.Multiplier *= 2;
    owner_ = taker;
    tally_.highestCube = std::max(tally_.highestCube, match_.Multiplier);
    return -1;
  }
  ++tally_.passes;
  // A pass is scored with the multiplier before the refused double.
  sim::Engine::SetGameOver(board_, match_, taker, bg::EndReason::GivenUp);
  record();
  return color;
}

void CubeGame::borneOff(const Position& p) {
  board_ = boardOf(p, p.currentColor);
  sim::Engine::CheckGameOver(board_, match_);
  record();
}

// Needs the engine's scoring to have run first, since it reads the game value and seat points set
// there.
void CubeGame::record() {
  if (match_.GameValue == 2) ++tally_.gammons;
  if (match_.GameValue == 3) ++tally_.backgammons;
  for (const sim::EndSeat& seat : match_.Seats) tally_.points[seat.Color] += seat.ExpertPoints;
}
