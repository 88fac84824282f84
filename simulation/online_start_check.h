#pragma once
// What every online start record holds: the relay refuses a peer's record
// that differs (a modified client could pick a won position, forced dice or a
// slow clock), and the names the lobby gives computer players.
#include <string>
#include <string_view>

#include "simulation/runtime_config.h"

namespace sim {

// The online turn clock in ticks: 40 seconds at 60 ticks a second.
inline constexpr int32_t kOnlineTurnTicks = 40 * 60;
// Seconds from the start until an absent player's seat is filled online.
inline constexpr int kOnlineFillRoomSeconds = 2;

// True when the record is an online start as the match start builds it: the
// start position with no dice, the opening roll, both computer levels 3,
// hit weights from 0.25 to 1, seats filled after 2 s, ten recorded throws,
// the cube at 1 and centred (in play only in expert mode), no Crawford game,
// no forced dice, 2,400 ticks a turn, no self-play, the project's assets and
// a computer player with a generated name and an avatar from 1 to 8. The
// seed, the start colour and the seat colours may be any (the relay draws
// them). False and the first difference otherwise.
bool CheckOnlineStartRecord(const RuntimeConfig& config, std::string* reason);

// True for a generated computer player's name: "Player#" and ten upper-case
// hexadecimal digits from 007FF0BDBF to 007FFFFFFF.
bool IsGeneratedBotName(std::string_view name);

// The generated name of computer player n (2,146,483,647 to 2,147,483,647).
std::string GeneratedBotName(long long n);

}  // namespace sim
