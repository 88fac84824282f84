#pragma once
// The simulation engine's value kinds as the match records use them, and the
// frame type of the backgammon match (defined in game.h).
#include "platform/lockstep/fields.h"
#include "platform/lockstep/fixed_point.h"
#include "platform/lockstep/refs.h"

namespace platform::lockstep {
template <class Game>
class Frame;
}  // namespace platform::lockstep

namespace sim {

using FP = platform::lockstep::FP;
using PlayerRef = platform::lockstep::PlayerRef;
using EntityRef = platform::lockstep::EntityRef;
using AssetRef = platform::lockstep::AssetRef;
template <class T>
using AssetRefOf = platform::lockstep::AssetRefOf<T>;
using platform::lockstep::RecordOf;

struct Game;
using Frame = platform::lockstep::Frame<Game>;

}  // namespace sim
