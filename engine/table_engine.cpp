// The table engine's mirror of the verified board, its undo stack and the
// conversions to and from the simulation's records.
#include <algorithm>

#include "config/debug.h"
#include "engine/board_steps.h"
#include "engine/engine.h"

namespace {

// Copies the roll and the side to move but leaves point and home alone, so Undo can restore the
// dice without moving checkers.
void copyRoll(const Position& from, Position& to) {
  to.dice = from.dice;
  to.DiceUsed = from.DiceUsed;
  to.pasch = from.pasch;
  to.currentColor = from.currentColor;
}

// Accepts 0 to 25, both ends included; updatePosition checks this before it uses nr as an index.
bool onBoard(const PointView& view) { return view.nr >= 0 && view.nr <= 25; }

}  // namespace

// Creates an empty board on first use, so callers get a valid reference even before clearBoard has
// run.
Position& Engine::mirror() { return P ? *P : NewPosition(); }

Position& Engine::NewPosition() {
  P = std::make_unique<Position>();
  return *P;
}

// Builds a separate copy of checkers and roll and leaves P untouched, unlike the overload without
// arguments.
Position Engine::NewPosition(const Position& source) {
  Position copy;
  copy.point = source.point;
  copy.home = source.home;
  copyRoll(source, copy);
  return copy;
}

void Engine::resetDices() {
  Position& p = mirror();
  p.dice = {};
  p.DiceUsed = {};
  p.pasch = false;
}

void Engine::setDices(int die0, int die1) {
  resetDices();
  // resetDices went through mirror(), so P is set by now.
  Position& p = *P;
  p.dice[0] = die0;
  p.dice[1] = die1;
  p.currentColor = currentColor;
  // A double fills all four dice: 3-3 gives 3,3,3,3 and sets pasch, while 3-5 keeps the zeros of
  // the reset and gives 3,5,0,0.
  if (die0 == die1) {
    p.dice[2] = die0;
    p.dice[3] = die1;
    p.pasch = true;
  }
}

void Engine::setDicesFromUndo(int die0, int die1) {
  // Taken by value before setDices, whose reset clears the flags.
  const std::array<bool, 4> used = mirror().DiceUsed;
  setDices(die0, die1);
  P->DiceUsed = used;
}

void Engine::clearBoard() {
  startOfGame = true;
  NewPosition();
  resetDices();
}

void Engine::SetDices(const sim::Position& board) { setDices(board.Dice[0], board.Dice[1]); }

void Engine::SetPosition(const sim::Position& board) {
  // Must come first: it clears the used flags and sets pasch and colour itself, which the lines
  // below replace with the record's values.
  setDices(board.Dice[0], board.Dice[1]);
  Position& p = *P;
  for (int i = 0; i < 4; ++i) p.DiceUsed[i] = board.DiceUsed[i] == 1;
  std::copy(board.Point.begin(), board.Point.end(), p.point.begin());
  std::copy(board.Home.begin(), board.Home.end(), p.home.begin());
  p.pasch = board.Pasch;
  p.currentColor = board.CurrentColor;
  currentColor = board.CurrentColor;
}

// A null source means the mirror. Besides filling the record, this also sets the engine's
// currentColor to that of the source.
void Engine::CopyPositionTo(StartPosition& record, const Position* source) {
  const Position& from = source ? *source : mirror();
  int onBoard[2] = {0, 0};
  // Each side's count skips its own home index, and the rest of kCheckersPerSide is recorded as
  // home: with 15 per side, 13 counted gives 2. The source's own home field is not read.
  for (int i = 0; i <= 25; ++i) {
    if (i != whiteHome) onBoard[bg::kWhite] += bg::chipCount(from.point, bg::kWhite, i);
    if (i != blackHome) onBoard[bg::kBlack] += bg::chipCount(from.point, bg::kBlack, i);
  }
  record.home = {bg::kCheckersPerSide - onBoard[bg::kWhite], bg::kCheckersPerSide - onBoard[bg::kBlack]};
  std::copy(from.point.begin(), from.point.end(), record.point.begin());
  std::copy(from.dice.begin(), from.dice.end(), record.dice.begin());
  for (int i = 0; i < 4; ++i) record.diceUsed[i] = from.DiceUsed[i] ? 1 : 0;
  record.pasch = from.pasch;
  record.currentColor = from.currentColor;
  currentColor = from.currentColor;
}

int Engine::ReadEndStates(const GameEndReport& report, ResultSeat& me, ResultSeat& opponent, ResultFields& hub) const {
  auto endStateOf = [&](const ResultSeat& seat) {
    const int nr = seat.seatNumber();
    // Seat numbers other than 0 and 1 yield None instead of indexing EndState.
    return nr == 0 || nr == 1 ? report.EndState[nr] : bg::EndState::None;
  };
  const bg::EndState mine = endStateOf(me);
  const bg::EndState theirs = endStateOf(opponent);
  me.setEndState(mine);
  opponent.setEndState(theirs);
  hub.setGameValue(report.GameValue);
  hub.setCubeMultiplier(report.Multiplier);
  for (const sim::EndSeat& seat : report.Seats) {
    if (seat.Player == me.player()) hub.setMyExpertPoints(seat.ExpertPoints);
    if (seat.Player == opponent.player()) hub.setOppExpertPoints(seat.ExpertPoints);
  }
  if (mine == bg::EndState::Win) return me.color();
  if (theirs == bg::EndState::Win) return opponent.color();
  return bg::kNoColor;
}

void Engine::updatePosition(const PointView& from, const PointView& to, int color) {
  if (!onBoard(from) || !onBoard(to) || (color != bg::kWhite && color != bg::kBlack)) {
    Debug::LogError(
        platform::format("Engine: shown move {0}->{1} of colour {2} is off the board", from.nr, to.nr, color));
    return;
  }
  Position& p = mirror();
  if (from.home) p.home[color] -= 1;
  else bg::removeChecker(p.point, color, from.nr);
  if (to.home) {
    p.home[color] += 1;
  } else {
    int noHitValue = 0;  // shown moves keep no hit value
    bg::placeChecker(p.point, noHitValue, color, to.nr);
  }
}

Position& Engine::CreateUndo(const UndoMove& move) {
  // The snapshot holds the mirror as it is at this call, so a move shown earlier is already in it.
  auto entry = std::make_unique<Position>(NewPosition(mirror()));
  entry->AddUndoMove(move);
  undo.push_back(std::move(entry));
  return *undo.back();
}

std::unique_ptr<Position> Engine::Undo() {
  if (undo.empty()) return nullptr;
  std::unique_ptr<Position> entry = std::move(undo.back());
  undo.pop_back();
  // Only the roll and colour go back into the mirror; checkers stay put, and the caller gets the
  // saved board in the returned entry.
  copyRoll(*entry, mirror());
  currentColor = entry->currentColor;
  return entry;
}
