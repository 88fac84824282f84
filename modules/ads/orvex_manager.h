#pragma once
// The game's advertising placements as the shell and the table call them.
// The advertising kit comes with its own issue; until then each placement is one log line.
class OrvexManager {
 public:
  // Shows the bottom banner.
  static void ShowOrvex();
  // Hides the bottom banner (the main menu is shown).
  static void HideOrvex();
  // Shows the fullscreen advertisement (the end of a game, leaving a game).
  static void ShowInterstitial();
};
