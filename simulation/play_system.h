#pragma once
// The play system: turns the command signals (from the command dispatch and
// from the computer player) into the turn system's game signals, marks the
// human seats working while their devices show a step, and runs the working
// handshake that holds the match until every device has shown the last step.
// It also owns the turn machine's end of play, the reset into the next game
// and the cube decision, and the seat look-ups the other systems use.
#include "simulation/commands.h"
#include "simulation/components.h"
#include "simulation/game.h"
#include "simulation/match_rules.h"
#include "simulation/signals.h"

namespace sim {

class PlaySystem : public SystemBase,
                   public ISignalOnPlayCommandReceived,
                   public ISignalOnMoveCommandReceived,
                   public ISignalOnCommitCommandReceived,
                   public ISignalOnCubeCommandReceived {
 public:
  explicit PlaySystem(const MatchRules& rules) : rules_(rules) {}

  // The working handshake, on verified frames only.
  void Update(Frame& frame) override;

  void OnPlayCommandReceived(Frame& frame, PlayerRef player, const PlayCommandData& data) override;
  void OnMoveCommandReceived(Frame& frame, PlayerRef player, const MoveCommandData& data) override;
  void OnCommitCommandReceived(Frame& frame, PlayerRef player, const CommitCommandData& data) override;
  void OnCubeCommandReceived(Frame& frame, PlayerRef player, const CubeCommandData& data) override;

  // --- seats, in the frame's storage order; the entity goes to *entity when asked for
  // The first seat whose colour matches, or none.
  static Actor* GetActorByColor(Frame& frame, int color, EntityRef* entity = nullptr);
  // The first seat whose player matches, or none.
  static Actor* GetActorByPlayerRef(Frame& frame, PlayerRef player, EntityRef* entity = nullptr);
  static const Actor* GetActorByPlayerRef(const Frame& frame, PlayerRef player, EntityRef* entity = nullptr);
  // The first seat whose player differs, or none.
  static Actor* GetOtherActorByPlayerRef(Frame& frame, PlayerRef player, EntityRef* entity = nullptr);
  static const Actor* GetOtherActorByPlayerRef(const Frame& frame, PlayerRef player, EntityRef* entity = nullptr);
  // The entity of the first seat whose player matches, or the none entity.
  static EntityRef GetEntityByPlayerRef(const Frame& frame, PlayerRef player);

  // --- the game signals for a seat, with the data unchanged
  static void RollDice(Frame& frame, EntityRef seat, const PlayCommandData& data);
  static void DoMove(Frame& frame, EntityRef seat, const MoveCommandData& data);
  static void Commit(Frame& frame, EntityRef seat, const CommitCommandData& data);
  static void OnCubeRequest(Frame& frame, EntityRef asked, const CubeCommandData& data);

  // Whether the match is still working: fewer or more than two seats, or a
  // seat whose device still shows a step. On the way it reports human seats
  // whose player is not present and, in self-play, hands human seats to the
  // computer.
  static bool CheckWorking(Frame& frame);
  // Hands a human seat to the computer (self-play).
  static void MakeSelfplayBot(Frame& frame, Actor& seat, EntityRef entity);
  // Counts a human seat's working time on a verified tick; a seat working for
  // longer than kLongestWorkingSeconds counts as done.
  static void CountWorkingTime(Frame& frame, Actor& seat);
  static constexpr int kLongestWorkingSeconds = 30;

  // --- the turn machine's share
  // A Resolving turn has been shown: the game-over check, then the end of the turn.
  void EndPlay(Frame& frame) const;
  // Expert mode: the reset runs once the pending offer's answer has been shown.
  static void RequestReset(Frame& frame);
  // Expert mode: resets the seats and the global record into the next game
  // and shows the reset (Resetting). Nothing in any other match.
  static void Reset(Frame& frame);
  // Applies the answer to an offer: a take doubles the cube and hands it to
  // the taker; a refusal ends the game (GivenUp) with the deciding player losing.
  static void SetCubeDecision(Frame& frame, PlayerRef deciding, bool decision);

 private:
  const MatchRules& rules_;
};

}  // namespace sim
