#pragma once
// Rooms waiting for the main menu, written by the push handlers on the main
// thread (BackendManager::soll_joinen and BackendManager::jump_menu) and taken
// by the menu's per-frame pick-ups while it is shown.
#include <string>

struct PendingRooms {
  static inline std::string soll_joinen;  // the room of an accepted invitation
  static inline std::string jump_menu;    // a room taken from a data notification
};
