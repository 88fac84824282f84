/*
 * Runs the engine's rules, which know nothing of frames, on a frame's match. The game-end rules go
 * through onMatch: readMatch copies the match fields and seats into a MatchEnd, the rule changes
 * that copy, and writeMatch stores the results. The board is not part of the copy; it is handed to
 * the rule straight from the frame. The cube decision and GetGameValue only return an answer, so
 * they skip the round trip.
 */
#include "simulation/engine_rules.h"

#include "simulation/components.h"
#include "simulation/frame_random.h"
#include "simulation/game.h"
#include "simulation/table_engine_bridge.h"

namespace sim::Engine {

namespace {

// The enums are converted by number in both directions below. These checks stop the build when a
// renumbering on either side moves one of the listed values.
static_assert(static_cast<int>(sim::EndReason::Quit) == static_cast<int>(bg::EndReason::Quit));
static_assert(static_cast<int>(sim::EndReason::GivenUp) == static_cast<int>(bg::EndReason::GivenUp));
static_assert(static_cast<int>(sim::EndState::Lost) == static_cast<int>(bg::EndState::Lost));
static_assert(static_cast<int>(sim::EndState::Draw) == static_cast<int>(bg::EndState::Draw));

// ExpertMode and Multiplier are inputs only: the rules can read them here, but writeMatch does not
// store them back.
MatchEnd readMatch(const Frame& frame) {
  const _globals_& g = frame.global();
  MatchEnd match;
  match.ExpertMode = g.ExpertMode;
  match.Multiplier = g.Cube.Multiplier;
  match.GameOver = g.GameOver;
  match.EndReason = static_cast<bg::EndReason>(g.EndReason);
  match.GameValue = g.GameValue;
  match.Seats = SeatsOf(frame);
  return match;
}

// The seats come back in the order they were read; nothing else changes
// the frame in between.
void writeMatch(Frame& frame, const MatchEnd& match) {
  _globals_& g = frame.global();
  g.GameOver = match.GameOver;
  g.EndReason = static_cast<sim::EndReason>(match.EndReason);
  g.GameValue = match.GameValue;
  size_t i = 0;
  for (auto& [seat, actor] : frame.each<Actor>()) {
    // Keeps the index inside the copied list; an actor beyond its end keeps its old end state and
    // points.
    if (i >= match.Seats.size()) break;
    actor.EndState = static_cast<sim::EndState>(match.Seats[i].EndState);
    actor.ExpertPoints = match.Seats[i].ExpertPoints;
    ++i;
  }
}

template <class Rule>
void onMatch(Frame& frame, Rule rule) {
  // The rule works on a copy, so the frame's match fields change only after it has returned.
  MatchEnd match = readMatch(frame);
  rule(match);
  writeMatch(frame, match);
}

}  // namespace

bool DecideCubeRequest(Frame& frame, int botColor, bool BotWasAsked) {
  FrameRandom random(frame);
  // The board as first argument selects the engine's overload, not this function again. The same
  // holds for the calls of equal name below.
  return DecideCubeRequest(frame.global().Position, botColor, BotWasAsked, random);
}

void CheckGameOver(Frame& frame) {
  onMatch(frame, [&](MatchEnd& match) { CheckGameOver(frame.global().Position, match); });
}

void SetGameOver(Frame& frame, PlayerRef loser, sim::EndReason reason) {
  onMatch(frame, [&](MatchEnd& match) {
    SetGameOver(frame.global().Position, match, loser.number(), static_cast<bg::EndReason>(reason));
  });
}

void SetEndStates(Frame& frame, int winningColor) {
  onMatch(frame, [&](MatchEnd& match) { SetEndStates(match, winningColor); });
}

int GetGameValue(const Frame& frame, int winningColor, sim::EndReason reason) {
  // The frame is const here: the value is computed and returned, and GameValue in the frame stays
  // as it was. SetGameValue is the variant that stores it.
  return GetGameValue(frame.global().Position, winningColor, static_cast<bg::EndReason>(reason));
}

void SetGameValue(Frame& frame, int winningColor, sim::EndReason reason) {
  onMatch(frame, [&](MatchEnd& match) {
    SetGameValue(frame.global().Position, match, winningColor, static_cast<bg::EndReason>(reason));
  });
}

}  // namespace sim::Engine
