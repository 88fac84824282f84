/*
 * Builds the systems of a match in one fixed order, lending the same rules object to those that
 * take it.
 */
#include "simulation/system_setup.h"

#include <memory>

#include "simulation/command_system.h"
#include "simulation/global_system.h"
#include "simulation/play_system.h"
#include "simulation/setup_system.h"
#include "simulation/turn_system.h"
#include "simulation/turn_timer_system.h"

namespace sim {

Systems SystemSetup::CreateSystems(const MatchRules& rules) {
  Systems systems;
  systems.push_back(std::make_unique<SetupSystem>(rules));
  // Ahead of the command systems, so in a frame that runs both, the clock is handled before that
  // frame's commands.
  systems.push_back(std::make_unique<TurnTimerSystem>());
  systems.push_back(std::make_unique<TurnSystem>(rules));
  systems.push_back(std::make_unique<PlaySystem>(rules));
  systems.push_back(std::make_unique<CommandSystem>());
  systems.push_back(std::make_unique<UserCommandSystem>());
  systems.push_back(std::make_unique<GlobalSystem>());
  return systems;
}

}  // namespace sim
