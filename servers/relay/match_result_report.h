#pragma once
// A finished game's report to the backend, which books statistics from the
// relay's signed reports only: its text, and where the room service hands it.
#include <string>

#include "servers/relay/match_observer.h"

namespace relay_server {

struct MatchReport {
  std::string matchId;  // never the same twice: the match's random id and the game's number
  std::string room;
  GameResult game;
};

// The report as the backend's "match/report" reads it: "matchId", "players"
// (each human seat's "accountId", "color", "result" "win" or "loss",
// "points" and "left"), "bot" ("name", "avatar", "color") when a computer
// played, "room", "game", "endReason". One line of JSON.
std::string ReportText(const MatchReport& report);

// Takes the reports of finished games; the room service calls it on its own thread.
class MatchReporter {
 public:
  virtual ~MatchReporter() = default;
  // Called once per finished game.
  virtual void report(const MatchReport& report) = 0;
  // Called once per pass of the server loop: sends what is due.
  virtual void poll() {}
};

}  // namespace relay_server
