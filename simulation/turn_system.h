#pragma once
// The turn machine of a game: the countdown before the first turn and
// between turns, the Play turn with its roll, steps and commit, the doubling
// cube, the passing of the move, and the four ends of a game (borne off, the
// clock, a refused double, a player gone). Commands and the computer player
// reach it through the play system's game signals; the working handshake
// moves it on once each step has been shown.
#include "simulation/components.h"
#include "simulation/game.h"
#include "simulation/match_rules.h"
#include "simulation/signals.h"

namespace sim {

class TurnSystem : public SystemBase,
                   public ISignalOnDiceRolled,
                   public ISignalOnMove,
                   public ISignalOnCommit,
                   public ISignalOnCubeRequest,
                   public ISignalOnTurnEnded,
                   public ISignalOnPlayerDisconnected {
 public:
  explicit TurnSystem(const MatchRules& rules) : rules_(rules) {}

  // The current turn becomes the start countdown.
  void OnInit(Frame& frame) override;

  void OnDiceRolled(Frame& frame, EntityRef seat, const PlayCommandData& data) override;
  void OnMove(Frame& frame, EntityRef seat, const MoveCommandData& data) override;
  void OnCommit(Frame& frame, EntityRef seat, const CommitCommandData& data) override;
  void OnCubeRequest(Frame& frame, EntityRef asked, const CubeCommandData& data) override;
  void OnTurnEnded(Frame& frame, TurnData turn, TurnEndReason reason) override;
  void OnPlayerDisconnected(Frame& frame, TurnData turn, PlayerRef player, TurnEndReason reason) override;

  // The first seat, in storage order, of the colour goes to `next`; the
  // board's dice and used flags are cleared and the colour is on move.
  // Whether there is one.
  static bool HasNextTurn(Frame& frame, EntityRef previous, EntityRef& next, int color);
  // The seat's Play turn becomes the current turn.
  static void ActivateTurn(Frame& frame, EntityRef seat);
  static void UpdateDiceUsed(Frame& frame, const MoveCommandData& data);
  // The end state of the seat with the seat number; None without one.
  static EndState GetES(const Frame& frame, int seatNumber);

 private:
  void raiseTurnEnded(Frame& frame, const TurnData& turn, TurnEndReason reason) const;

  const MatchRules& rules_;
};

}  // namespace sim
