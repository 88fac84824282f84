/*
 * Carries data both ways between the table engine and the simulation: a frame's board and dice go
 * in, a position comes out into a start record, and seats become plain records.
 */
#include "simulation/table_engine_bridge.h"

#include "simulation/components.h"
#include "simulation/game.h"

namespace sim {

void SetPosition(::Engine& engine, const Frame& frame) { engine.SetPosition(frame.global().Position); }

void SetDices(::Engine& engine, const Frame& frame) { engine.SetDices(frame.global().Position); }

// emplace replaces whatever each array held and makes it present; fields of `config` outside the
// position stay as they were.
void CopyPositionTo(::Engine& engine, RuntimeConfig& config, const ::Position* source) {
  StartPosition start;
  engine.CopyPositionTo(start, source);
  config.point.emplace(start.point.begin(), start.point.end());
  config.home.emplace(start.home.begin(), start.home.end());
  config.dice.emplace(start.dice.begin(), start.dice.end());
  config.diceUsed.emplace(start.diceUsed.begin(), start.diceUsed.end());
  config.pasch = start.pasch;
  config.currentColor = start.currentColor;
}

std::vector<EndSeat> SeatsOf(const Frame& frame) {
  std::vector<EndSeat> seats;
  for (const auto& [entity, actor] : frame.each<Actor>()) {
    EndSeat seat;
    seat.Player = actor.Player.number();
    seat.Color = actor.Color;
    seat.Offline = actor.Offline;
    // Converted by number, so the stored values and bg::EndState must keep matching.
    seat.EndState = static_cast<bg::EndState>(actor.EndState);
    seat.ExpertPoints = actor.ExpertPoints;
    seats.push_back(seat);
  }
  return seats;
}

}  // namespace sim
