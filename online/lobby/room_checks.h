#pragma once
// What the lobby takes from another player's room and player properties,
// each checked where it enters: the seats of a room, the search countdown's
// end, the computer player's name and a seat's avatar.
#include <optional>
#include <string>

#include "platform/relay/properties.h"

namespace lobby {

// The seats of every room of the game.
inline constexpr int kSeats = 2;
// The avatar a seat shows when its player carries none that reads.
inline constexpr int kDefaultAvatar = 4;
// How far the other peer's clock may stand from ours when a countdown's end is checked (seconds).
inline constexpr double kClockSlack = 1.0;

// A room's max players as the lobby takes it: only two seats; any other value, or none, is ignored.
std::optional<int> AcceptedMaxPlayers(const platform::relay::PropertyValue* value);
// A "newtimer" as the lobby takes it: a finite server time (seconds) that
// ends, `remaining` seconds from now, no later than one search countdown
// from now and has not ended longer ago than that; anything else is ignored.
std::optional<double> AcceptedTimer(double end, double remaining, int searchSeconds);
// A "bot1name" as the lobby takes it: only a name of the generated form
// ("Player#" and ten upper-case hexadecimal digits, 007FF0BDBF .. 007FFFFFFF).
std::optional<std::string> AcceptedBotName(const platform::relay::PropertyValue* value);
// The avatar a seat shows for a player's "avatar": 1 .. 8, otherwise 4.
int SeatAvatar(const platform::relay::PropertyValue* value);

}  // namespace lobby
