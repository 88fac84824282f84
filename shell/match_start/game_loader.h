#pragma once
// The single starter of every match, offline or online: one start at a time.
// This is the loader's public face; the start routine itself comes with the table.

class GameLoader {
 public:
  // The single loader; nullptr when none exists (callers then start nothing).
  static GameLoader* Instance();
  // Starts a match (InGame: 0 new, 1 rematch in the same game scene, 2 next game of a match).
  void Load(bool Multiplayer, bool Continue, int InGame, bool reset);
  // True while a start routine runs.
  bool IsRunning() const;
  // Ends a running start routine (the table's way back to the main menu).
  void Stop();

  // One match start at a time: false from Load until the start is over.
  static inline bool ready = true;
};
