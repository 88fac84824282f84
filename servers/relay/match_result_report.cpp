/*
 * Builds the JSON text of one finished game from its MatchReport, without keeping any state.
 */
#include "servers/relay/match_result_report.h"

#include <nlohmann/json.hpp>

namespace relay_server {

std::string ReportText(const MatchReport& report) {
  nlohmann::json players = nlohmann::json::array();
  for (const SeatResult& seat : report.game.humans)
    players.push_back({{"accountId", seat.accountId},
                       {"color", seat.color},
                       {"result", seat.won ? "win" : "loss"},
                       {"points", seat.points},
                       {"left", seat.left}});
  nlohmann::json text = {{"matchId", report.matchId},
                         {"room", report.room},
                         {"game", report.game.game},
                         {"endReason", report.game.endReason},
                         {"players", players}};
  // The "bot" key is left out altogether, not set to null, when no computer played.
  if (report.game.bot)
    text["bot"] = {
        {"name", report.game.bot->name}, {"avatar", report.game.bot->avatar}, {"color", report.game.bot->color}};
  // Text that is not UTF-8 (a room name) is written with replacement characters, never refused.
  return text.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace relay_server
