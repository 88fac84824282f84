/*
 * Flips a seat's automatic roll between 0 and 1, saves it where it applies, and then redraws the
 * switch.
 */
#include "table/auto_roll_toggle.h"

#include "shell/hub/match_flags.h"
#include "shell/hub/world.h"
#include "shell/match/game_data.h"
#include "shell/settings/prefs.h"
#include "table/game_pictures.h"

void AutoRollToggle::Toggle() {
  Vestra::Player& seat = GameData::player[rechts ? 0 : 1];
  seat.autoroll = seat.autoroll == 1 ? 0 : 1;
  // Online the seat's `me` flag decides; otherwise the switch of seat 0 does, so seat 1's choice
  // never overwrites the stored setting.
  const bool persist = WorldMatchFlags::multiplayer ? seat.me : rechts;
  if (persist) {
    Prefs::gameAutomaticRoll = seat.autoroll;
    Prefs::Store().setInt("prevs_gameAutomaticRoll", seat.autoroll);
    Prefs::Store().save();
  }
  if (World* world = World::getInstance()) world->Vibrate();
  ShowValue(seat.autoroll);
}

void AutoRollToggle::ShowValue(int autoroll) {
  if (platform::ImageView* view = image.get()) view->setImage(game_pictures::AutoRoll(autoroll == 1));
}
