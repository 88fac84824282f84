#pragma once
// The hub's match flags, read by the settings, the match start and the table.
// The hub itself (World) adds its scene-object side on top of these.
struct WorldMatchFlags {
  static inline bool multiplayer = false;   // online match
  static inline bool continueGame = false;  // continuing the save game
  static inline bool saveGame = false;      // the offline save game is in use
  static inline bool expertMode = false;    // online expert mode
};
