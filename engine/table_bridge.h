#pragma once
// What the table engine exchanges with the table, the shell and the match
// start: small views that the callers fill from their own objects, so the
// engine needs none of them.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/game_end.h"
#include "engine/sim_game_end.h"

// A point of the table as a shown checker move names it.
struct PointView {
  int nr = 0;         // point number 0..25
  bool home = false;  // a colour's home tray rather than a point
};

// The position fields of the match start record.
struct StartPosition {
  std::array<int32_t, 26> point{};
  std::array<int32_t, 2> home{};
  std::array<int32_t, 4> dice{};
  std::array<uint8_t, 4> diceUsed{};  // 1 = used
  bool pasch = false;
  int32_t currentColor = 0;
};

// What the turn-ended event and its frame tell about a finished game.
struct GameEndReport {
  std::array<bg::EndState, 2> EndState{};  // by seat number: the event's EndState0, EndState1
  int GameValue = 1;
  int Multiplier = 1;
  std::vector<sim::EndSeat> Seats;  // the frame's seat records
};

// The app's record of one seat of the match (the local seat or its opponent).
class ResultSeat {
 public:
  virtual ~ResultSeat() = default;
  virtual int seatNumber() const = 0;  // 0 or 1
  virtual int color() const = 0;
  virtual int player() const = 0;  // the simulation's player number of the seat
  virtual void setEndState(bg::EndState state) = 0;
};

// The hub's result fields of the last game.
class ResultFields {
 public:
  virtual ~ResultFields() = default;
  virtual void setGameValue(int value) = 0;
  virtual void setCubeMultiplier(int multiplier) = 0;
  virtual void setMyExpertPoints(int points) = 0;
  virtual void setOppExpertPoints(int points) = 0;
};
