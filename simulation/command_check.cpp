/*
 * Decides from the frame alone whether a player's command may act on the match, and changes
 * nothing in it. Roll, steps, commit and offer first go through moverOf, which finds the human
 * seat and tests the turn; an answer needs only the human seat, because the player asked need not
 * be the one on turn. Tests particular to the command follow, with the legality of steps left to
 * StepCheck. The first test that fails ends the check.
 */
#include "simulation/command_check.h"

#include "platform/base/format.h"
#include "simulation/components.h"
#include "simulation/game.h"
#include "simulation/play_system.h"
#include "simulation/step_check.h"

namespace sim {
namespace {

bool refuse(std::string* reason, std::string text) {
  if (reason) *reason = std::move(text);
  return false;
}

// The sender's seat; game commands come from the player of a human seat (a
// computer seat's player number sends none: online a late human may hold it).
const Actor* humanSeatOf(const Frame& frame, PlayerRef player, std::string* reason) {
  const Actor* seat = PlaySystem::GetActorByPlayerRef(frame, player);
  // refuse returns false; the comma operator drops that value and hands back a null seat, which
  // the callers treat as a refusal already explained.
  if (!seat) return refuse(reason, platform::concat(player, " has no seat")), nullptr;
  if (seat->IsBot) return refuse(reason, platform::concat(player, " holds a computer seat")), nullptr;
  return seat;
}

// Roll, steps, commit and offer: the player on turn, in an Active Play turn
// of a game that is not over. Nothing else may replace a pending offer or a
// pending reset.
const Actor* moverOf(const Frame& frame, PlayerRef player, std::string* reason) {
  const _globals_& g = frame.global();
  const Actor* seat = humanSeatOf(frame, player, reason);
  if (!seat) return nullptr;
  if (player != g.CurrentTurn.Player) return refuse(reason, platform::concat(player, " is not on turn")), nullptr;
  if (g.CurrentTurn.Type != TurnType::Play || g.CurrentTurn.Status != TurnStatus::Active)
    return refuse(reason, "the turn is not waiting for its player"), nullptr;
  if (g.GameOver) return refuse(reason, "the game is over"), nullptr;
  return seat;
}

// Steps and commit: after the roll of the turn, not during the opening roll.
bool rolledForPlay(const Frame& frame, std::string* reason) {
  if (!frame.global().Rolled) return refuse(reason, "the dice are not rolled");
  if (frame.global().FirstRoll) return refuse(reason, "the opening roll is not done");
  return true;
}

// The turn is tested first, since the cube tests below need the colour of the seat that moverOf
// returns.
bool admitOffer(const Frame& frame, PlayerRef player, const CubeCommandData& data, std::string* reason) {
  const Actor* seat = moverOf(frame, player, reason);
  if (!seat) return false;
  const _globals_& g = frame.global();
  const Cube& cube = g.Cube;
  if (g.Rolled) return refuse(reason, "an offer after the roll");
  if (!cube.Doubling) return refuse(reason, "the cube is not in play");
  // A colour of -1 lets either seat offer. With the colour at 1, the seat of colour 1 passes and
  // the seat of colour 0 is refused.
  if (cube.Color != -1 && cube.Color != seat->Color) return refuse(reason, "the cube is the opponent's");
  if (cube.Crawford == 1) return refuse(reason, "an offer in the Crawford game");
  // At 32 an offer still passes; from 64 on none does.
  if (cube.Multiplier >= 64) return refuse(reason, "the cube is at 64");
  if (data.SenderColor != seat->Color) return refuse(reason, "an offer for the other colour");
  if (!PlaySystem::GetOtherActorByPlayerRef(frame, player)) return refuse(reason, "nobody to ask");
  return true;
}

bool admitAnswer(const Frame& frame, PlayerRef player, const CubeCommandData& data, std::string* reason) {
  const Actor* seat = humanSeatOf(frame, player, reason);
  if (!seat) return false;
  const _globals_& g = frame.global();
  // All four conditions must hold together. As soon as Decision is something other than -1, a
  // further answer to the same offer is refused.
  const bool pending = g.CurrentTurn.Status == TurnStatus::Request && g.Cube.WaitingForColor != -1 &&
                       g.Cube.Decision == -1 && !g.GameOver;
  if (!pending) return refuse(reason, "an answer without a pending offer");
  // The seat and the colour written in the command must both fit: with WaitingForColor 1, a seat
  // of colour 1 that sends SenderColor 0 is refused.
  if (seat->Color != g.Cube.WaitingForColor || data.SenderColor != seat->Color)
    return refuse(reason, platform::concat(player, " was not asked"));
  return true;
}

}  // namespace

// The counterpart of rolledForPlay: with Rolled and FirstRoll both set another throw passes and
// steps are refused, with Rolled alone it is the other way round.
bool CommandCheck::Admit(const Frame& frame, PlayerRef player, const PlayCommandData&, std::string* reason) {
  if (!moverOf(frame, player, reason)) return false;
  // Once per turn; after an opening doublet the same seat throws again.
  if (frame.global().Rolled && !frame.global().FirstRoll) return refuse(reason, "the dice are already rolled");
  return true;
}

bool CommandCheck::Admit(const Frame& frame, PlayerRef player, const MoveCommandData& data, std::string* reason) {
  const Actor* seat = moverOf(frame, player, reason);
  if (!seat || !rolledForPlay(frame, reason)) return false;
  const _globals_& g = frame.global();
  // A take-back is compared with the steps in TurnSteps as well as the board; forward steps need
  // only the board and the mover's colour.
  return data.Undo ? StepCheck::IsExactTakeBack(g.Position, g.TurnSteps, seat->Color, data, reason)
                   : StepCheck::ForwardStepsAreLegal(g.Position, seat->Color, data, reason);
}

bool CommandCheck::Admit(const Frame& frame, PlayerRef player, const CommitCommandData&, std::string* reason) {
  const Actor* seat = moverOf(frame, player, reason);
  if (!seat || !rolledForPlay(frame, reason)) return false;
  // The board decides whether the moves may end. The command's NoMoves flag is not read, so
  // claiming to have no move does not get past a die that can still be played.
  if (StepCheck::AnyStepLeft(frame.global().Position, seat->Color)) return refuse(reason, "a die can still be played");
  return true;
}

bool CommandCheck::Admit(const Frame& frame, PlayerRef player, const CubeCommandData& data, std::string* reason) {
  // One record carries both sides of the cube, and Request alone picks which set of tests applies.
  return data.Request ? admitOffer(frame, player, data, reason) : admitAnswer(frame, player, data, reason);
}

bool CommandCheck::Admit(const Frame& frame, PlayerRef player, const StatusCommandData& data, std::string* reason) {
  const Actor* seat = frame.get<Actor>(data.entityRef);
  if (!seat) return refuse(reason, platform::concat(data.entityRef, " is not a seat"));
  // The seat is looked up by the entity in the command, not by the sender, so its owner has to be
  // compared; otherwise one player could set the working flag of another. No turn test is made, as
  // this flag does not depend on whose turn it is.
  if (seat->Player != player) return refuse(reason, platform::concat(data.entityRef, " is not a seat of ", player));
  if (seat->IsBot) return refuse(reason, platform::concat(data.entityRef, " is a computer seat"));
  return true;
}

}  // namespace sim
