/*
 * Writes the global record at the start of a match and again for a rematch. Both ways run through
 * InitGlobals: first the part that differs, namely who starts and what is kept, then a common part
 * that copies the start record and clears the game's flags. The common part must not touch the
 * start colour or the current player, which the first part has already set.
 */
#include "simulation/global_system.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "engine/opening_book.h"
#include "simulation/play_system.h"

namespace sim {
namespace {

// The first N entries of a start-record array, zeros where it is shorter.
template <class T, size_t N, class U>
void copyLeading(std::array<T, N>& to, const std::optional<std::vector<U>>& from) {
  // Zeroing first removes the last game's values, so a missing or short array leaves none behind.
  // Two entries copied into four places give the two values and then two zeros.
  to.fill(T{});
  if (!from) return;
  size_t count = std::min(N, from->size());
  for (size_t i = 0; i < count; ++i) to[i] = static_cast<T>((*from)[i]);
}

constexpr size_t kMoveListRoom = 8;

}  // namespace

void GlobalSystem::OnInit(Frame& frame) { InitGlobals(frame, false); }

void GlobalSystem::InitGlobals(Frame& frame, bool reset) {
  _globals_& g = frame.global();
  const RuntimeConfig& config = frame.runtimeConfig();

  // Only a new match empties the room flag and the move list and prepares the opening book. A
  // rematch keeps FilledRoom, because its seats already exist.
  if (!reset) {
    g.CurrentTurn.Working = false;
    g.FilledRoom = false;
    g.Position.Moves.clear();
    g.Position.Moves.reserve(kMoveListRoom);
    g.Position.CurrentColor = config.currentColor;
    g.StartColor = config.startColor;
    g.ResetGame = false;
    Engine::CreateOpeningBook();
  } else {
    // Drawn from the frame's random source and not from a local one, so that each device
    // simulating this tick gets the same colour.
    g.StartColor = frame.random2(1, 100) > 50 ? 1 : 0;
    g.Position.CurrentColor = g.StartColor;
    EntityRef seat;
    // When no seat has the drawn colour, the turn keeps its previous player and entity.
    if (const Actor* actor = PlaySystem::GetActorByColor(frame, g.StartColor, &seat)) {
      g.CurrentTurn.Player = actor->Player;
      g.CurrentTurn.Entity = seat;
    }
  }

  g.StartOfGame = config.StartOfGame;
  g.SetupComplete = false;
  g.ExpertMode = config.ExpertMode;
  g.Rolled = false;
  g.Moved = false;
  g.GameOver = false;
  g.EndReason = EndReason::Normal;
  g.FirstRoll = config.firstroll;
  g.Cube.Multiplier = config.CubeMultiplier;
  g.Cube.Doubling = config.Doubling;
  g.Cube.Color = config.CubeColor;
  g.Cube.Crawford = config.Crawford;
  // Here -1 means that nobody is asked, and in Decision that no answer has been given; 0 would
  // read as a colour or as a declined offer.
  g.Cube.WaitingForColor = -1;
  g.Cube.Looser = PlayerRef::player(0);
  g.Cube.Decision = -1;
  g.Forced0 = config.Forced0;
  g.Forced1 = config.Forced1;
  g.TimePerGame = config.TimePerGame;
  g.MaxTime = config.MaxTime;
  g.TurnTime = config.MaxTime;
  g.CurrentTurn.Ticks = 0;
  g.CurrentTurn.Roll.sample = 1;
  copyLeading(g.Position.Point, config.point);
  copyLeading(g.Position.Home, config.home);
  copyLeading(g.Position.Dice, config.dice);
  copyLeading(g.Position.DiceUsed, config.diceUsed);
  g.Position.Pasch = config.pasch;
  // Steps left from the last game would otherwise still count in the take-back check of move
  // commands.
  g.TurnSteps.Clear();
}

}  // namespace sim
