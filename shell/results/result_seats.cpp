/*
 * Finds the two players of the match and writes their names and pictures to their sides.
 */
#include "shell/results/result_seats.h"

#include "shell/match/game_data.h"
#include "shell/ui/ui_parts.h"

ResultSeats ResultSeats::Current() {
  ResultSeats seats;
  const Vestra::Player* me = GameData::GetMe();
  seats.local = me ? me : &GameData::player[0];
  // Derived from the seat chosen above, so the opponent also fits when seat 0 stands in for the
  // local player.
  seats.opponent = &GameData::GetOpponentOf(*seats.local);
  return seats;
}

void ResultSeats::Show(platform::SceneObject& root) const {
  ui::SetText(root, "Panel/txtName1", opponent->playername);
  ui::SetText(root, "Panel/txtName2", local->playername);
  ui::SetPicture(root, "Panel/playerImage1", opponent->GetAvatarTexture());
  ui::SetPicture(root, "Panel/playerImage2", local->GetAvatarTexture());
}
