#pragma once
// The computer player inside the simulation. It sends no commands: on every
// peer alike it raises the same signals and events a human's commands raise,
// so its turns take a human's road, the working handshake included. Its
// moves and cube decisions come from the engine (MatchRules); every draw is
// from the match's random source.
#include "simulation/commands.h"
#include "simulation/components.h"
#include "simulation/game.h"
#include "simulation/match_rules.h"

namespace sim {

class BotHelper {
 public:
  explicit BotHelper(const MatchRules& rules) : rules_(rules) {}

  // An integer from low to high, both included, from the match's random source.
  static int32_t random2(Frame& frame, int32_t low, int32_t high) { return frame.random2(low, high); }
  // Think time after a roll: online 1..2 whole seconds (2..3 after a
  // doublet), offline 0.02 s, in self-play none.
  static FP GetBotWait(Frame& frame, bool doublet);
  // Think time before throwing an opening tie again: online 1 s, offline 0.02 s, self-play none.
  static FP GetShortWait(Frame& frame);

  // One tick of the computer seat on turn: nothing while the last step is
  // being shown or the game is over; else, once its think time is up, the
  // roll, the move, the commit or an offer.
  void UpdateBot(Frame& frame, EntityRef entity, Actor& seat) const;
  // Throws for the player on turn; whether the throw is a doublet.
  static bool Roll(Frame& frame);
  // Offers the cube when the rules allow and the engine says so; whether it did.
  bool CheckDoubling(Frame& frame) const;
  // Plays the whole move in one step list.
  static void Move(Frame& frame, const std::vector<sim::Move>& steps);
  static void Commit(Frame& frame, bool noMoves);
  static void SendCubeDecision(Frame& frame, const Actor& seat, bool decision);
  // Makes the seat a computer seat; this driver then does all of its play.
  static void SetupGOAP(Frame& frame, EntityRef entity);

  const MatchRules& rules() const { return rules_; }

 private:
  const MatchRules& rules_;
};

}  // namespace sim
