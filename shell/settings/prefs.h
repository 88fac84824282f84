#pragma once
// The player's settings and the offline match state, kept in static fields
// and persisted under "prevs_" keys of the settings store. Loaded once at
// start-up and written back as a whole.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/key_value_store.h"

class Engine;

class Prefs {
 public:
  static constexpr int ANIMATION_NORMAL = 0;
  static constexpr int ANIMATION_FAST = 1;
  static constexpr int ANIMATION_INSTANT = 2;

  // What the settings need from the rest of the program; set once by the hub.
  struct Services {
    platform::KeyValueStore* store = nullptr;
    // The localised text of a key, or none when the texts lack it.
    std::function<std::optional<std::string>(std::string_view)> localizedText;
    // The game's text language for the device language (0..8).
    std::function<int()> deviceLanguage;
  };
  static void SetServices(Services services);
  static platform::KeyValueStore& Store();

  static inline int gameShowMoves = 1;
  static inline int gameAutomaticEnd = 1;
  static inline int gameAutomaticRoll = 1;
  static inline int gamePip = 1;
  static inline int gameSound = 1;
  static inline int gameVibrationen = 0;
  static inline int standardRules = 0;
  static inline int language = 0;
  static inline std::string opponentName;
  static inline int kiLevel = 0;
  static inline int cpuSelect = 0;
  static inline int time_ = 0;
  static inline int color = 2;
  static inline int kiAktiv = 1;
  static inline int chipAnimation = 0;
  static inline int settingsTab = 0;
  static inline std::string saveGame;
  static inline int pointsPlayer = 0;
  static inline int pointsCPU = 0;
  static inline int pointsToWin = 1;
  static inline int cubeMultiplier = 1;
  static inline int cubeEnabled = 0;
  static inline int cubeColor = -1;
  static inline int saveGameAvailable = 0;
  static inline int crawford = 0;
  static inline int lastPlayerColor = 0;
  static inline int backendAvatar = 4;
  static inline std::string backendName;
  static inline int gegnerIcon = 0;

  static void Init();
  static void LoadPrefs();
  static void SavePrefs();

  static bool isTournamentMode();
  static bool DoublingCubeEnabled();
  // Whether an offline match started now has the cube: against the computer, a match of
  // more than one point with the cube switched on, outside the Crawford game.
  static bool OfflineDoublingCubeEnabled();
  static bool saveGameRunning();
  static bool validSaveGame();
  static bool useSaveGame(bool ignoreWorldFlag);
  static std::optional<std::array<int, 26>> getPositionFromSaveGame(bool ignoreFlag);
  static std::array<int, 2> getHomeFromSaveGame();
  static int getPlayerColorFromSaveGame();
  static void getDicesFromSaveGame();

  // Writes the save game from the table engine's mirror position.
  static void SaveGame(const Engine& engine);
  static void clearGameandSavePrefs();
  static void nextGame();
  static void giveUpGame();
  static void endGame(bool writeStatistics, bool gewonnen);

  // Seconds a turn (or a whole game, 600) may take; -1 for no clock.
  static int GetTimerValue();
  static float GetKIAggro(bool online);

  // The opponent name shown when none is stored.
  static std::string DefaultOpponentName();
};
