#pragma once
// The two seats of the running match as the view side sees them: who plays
// which colour, which seat is local, whether the game is hot-seat.
#include <array>
#include <string>

#include "platform/lockstep/refs.h"
#include "simulation/enums.h"

namespace Vestra {

enum class PlayerType { Human = 1, Computer = 2 };

struct Player {
  int id = 0;
  std::string playername;
  std::string backendID;
  platform::lockstep::PlayerRef playerRef;
  sim::EndState endState = sim::EndState::None;
  PlayerType type = PlayerType::Human;
  int color = 0;
  bool me = false;
  bool bot = false;
  bool istdran = false;
  int number = 0;
  int avatar = 0;
  bool active = true;
  int autoroll = 1;

  // The resource path of the seat's avatar picture.
  std::string GetAvatarTexture() const;
};

}  // namespace Vestra

class GameData {
 public:
  static inline std::array<Vestra::Player, 2> player{};

  static Vestra::Player* GetMe();
  static Vestra::Player& GetOpponentOf(const Vestra::Player& p);
  static int GetMeNr();
  static Vestra::Player& GetPlayerWithColor(int color);
  static int getPlayerNumberWithColor(int color);
  static bool IsComputerPlayer(int color);
  static bool IsHumanPlayer(int color);
  static Vestra::PlayerType getPlayerType(int n);
  static Vestra::Player& getPlayer(int n);
  static bool isHotseatGame();
  static void SetOfflinePlayerColors(bool continueGame);
};
