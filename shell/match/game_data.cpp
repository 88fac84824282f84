/*
 * Answers who sits where from the shared static pair of seats, and picks avatar pictures and
 * offline colours. Seat number and colour both run over 0 and 1 but are independent, so lookups by
 * colour go through getPlayerNumberWithColor.
 */
#include "shell/match/game_data.h"

#include "platform/base/random.h"
#include "shell/hub/avatars.h"
#include "shell/hub/match_flags.h"
#include "shell/settings/prefs.h"

std::string Vestra::Player::GetAvatarTexture() const {
  const bool hotseat = GameData::isHotseatGame();
  if (me) {
    // In a hot-seat game both seats use the hot-seat icons, except a local seat with id 0.
    if (hotseat && id == 1) return HotseatIconPath(avatar);
    return AvatarResourcePath("", avatar);
  }
  if (WorldMatchFlags::multiplayer) return AvatarResourcePath("", avatar);
  if (!hotseat) return ComputerIconPath(avatar);
  return HotseatIconPath(avatar);
}

Vestra::Player* GameData::GetMe() {
  for (Vestra::Player& seat : player)
    if (seat.me) return &seat;
  return nullptr;
}

// Compares addresses, not contents: pass a reference into the player array, never a copy.
Vestra::Player& GameData::GetOpponentOf(const Vestra::Player& p) { return &p == &player[0] ? player[1] : player[0]; }

int GameData::GetMeNr() {
  for (int n = 0; n < 2; ++n)
    if (player[n].me) return n;
  return -1;
}

Vestra::Player& GameData::GetPlayerWithColor(int color) { return player[getPlayerNumberWithColor(color)]; }

// Any colour seat 0 does not hold yields seat 1, so a value outside 0 and 1 does too.
int GameData::getPlayerNumberWithColor(int color) { return player[0].color == color ? 0 : 1; }

bool GameData::IsComputerPlayer(int color) { return GetPlayerWithColor(color).type == Vestra::PlayerType::Computer; }

bool GameData::IsHumanPlayer(int color) { return GetPlayerWithColor(color).type == Vestra::PlayerType::Human; }

Vestra::PlayerType GameData::getPlayerType(int n) { return getPlayer(n).type; }

Vestra::Player& GameData::getPlayer(int n) { return player[n == 1 ? 1 : 0]; }

bool GameData::isHotseatGame() {
  return player[0].type == Vestra::PlayerType::Human && player[1].type == Vestra::PlayerType::Human &&
         !WorldMatchFlags::multiplayer;
}

void GameData::SetOfflinePlayerColors(bool continueGame) {
  int seat0 = 0;
  if (continueGame) {
    seat0 = Prefs::lastPlayerColor == 1 ? 1 : 0;
  } else {
    // Setting 2 draws the colour; the result is saved below so that a continued game gives seat 0
    // the same one.
    const int choice = Prefs::color == 2 ? platform::random::range(0, 2) : Prefs::color;
    seat0 = choice == 1 ? 1 : 0;
    Prefs::lastPlayerColor = seat0;
    Prefs::Store().setInt("prevs_lastPlayerColor", seat0);
    Prefs::Store().save();
  }
  player[0].color = seat0;
  player[1].color = 1 - seat0;
}
