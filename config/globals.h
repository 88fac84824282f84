#pragma once
// Build switches, tuning constants and fixed tables read across the game.
// Values are fixed once the build flavour has been decided at start-up.
#include <array>
#include <optional>
#include <string>

#include "platform/tween/easing.h"  // the curve names only; nothing here links the tween library

struct CpuOpponent {
  const char* name;
  int level;
  float aggression;
};

struct Globals {
  // Build flavour.
  static inline bool IS_LIVE_VERSION = true;
  static inline bool IS_VOSK = false;
  static inline bool IS_APP = false;
  static inline int TIME_MULTIPLAYER = 40;
  static constexpr int MULTIPLAYER_TIME = 40;
  static inline bool ORVEX_AN = true;
  static inline bool SAVE_BATTERY = false;
  static inline bool TRY_RECONNECT = false;
  static inline bool FORCE_EXPERT_MODE = false;
  static inline bool MIT_TIMER_OFFLINE = false;
  static inline bool NEW_PUSHPOPUP = true;
  static inline bool SELF_PLAY = false;
  static inline bool SELF_PLAY_AI_TEST = false;
  static inline bool DEBUG = false;
  static inline bool COMPARE_POSITIONS = false;

  // Log channels.
  static inline bool LOG_STANDARD = true;
  static inline bool LOG_APP = false;
  static inline bool LOG_VOSK = false;
  static inline bool LOG_KI = false;
  static inline bool LOG_FREMDSDKS = true;
  static inline bool LOG_SIMULATION = false;

  // Test values, forced off in live builds.
  static inline bool DEBUG_POSITION = false;
  static inline int FORCE_DICE0 = 0;
  static inline int FORCE_DICE1 = 0;
  static inline int FORCE_COLOR = -1;
  static inline bool DICE_CREATOR = false;
  static inline int DICE_CREATOR_COLOR = 1;
  static inline int DICE_CREATOR_SAMPLES = 10;

  // Constants and tuning values.
  static constexpr int MAX_SAMPLE = 10;
  static constexpr int EXPERT_POINT_GOAL = 9;
  static constexpr int SIMULATION_RATE = 60;
  static constexpr int FILL_ROOM_COUNTDOWN = 2;
  static constexpr int ALERT_WAIT = 2;
  static constexpr int EVENT_WON = 0;
  static constexpr int playerCount = 2;
  static constexpr int MAX_AVATAR = 8;
  static constexpr int STANDARD_AVATAR = 4;
  static constexpr int Old_Hauptmenu = 1;
  static constexpr int Old_Profil = 2;
  static constexpr int Old_Einstellungen = 3;
  static constexpr int PREFS_KIAKTIV = 1;
  static constexpr int PREFS_KILEVEL = 0;
  static constexpr int PREFS_TIME = 0;
  static constexpr int PREFS_COLOR = 2;
  static constexpr int PREFS_MAXKILEVEL = 8;
  static constexpr int PREFS_MAXTIME = 4;
  static constexpr int PREFS_MAXCOLOR = 3;
  static constexpr int PREFS_MAXLANGUAGE = 9;
  static constexpr float nullwert = 0.5f;
  static constexpr float CHIPSIZE_Y_HOME_OFFSET = -0.001f;
  static constexpr platform::Ease STANDARD_EASE = platform::Ease::Linear;
  static constexpr float SPEED1 = 0.08f;
  static constexpr float SPEED2 = 0.4f;
  static inline bool HINT = false;
  static inline bool DONT_KILL_ENEMY = false;
  static inline bool LOG_BEWERTUNG = false;
  static inline bool LOG_DEFAULT_EVAL = true;
  static inline bool FAST = false;
  static inline float FAST_SPEED = 1.0f;
  static inline float DICE_ROLL_SPEED = 1.0f;
  static inline bool OPENING_BOOK = true;
  static inline float WAIT_BEFORE_RollForStart_Repeat = 1.0f;
  static inline float WAIT_BEFORE_RollForStartReady = 0.8f;

  // Deployment configuration, read from the environment or a settings file;
  // never written in code. The client ships no server-side key, so
  // DeveloperSecretKey stays empty and is never logged.
  static inline std::string TITLE_ID;
  static inline std::string DeveloperSecretKey;

  // Tables.
  using Board = std::array<int, 26>;
  static constexpr Board start_pos = {0, 2, 0, 0, 0, 0, -5, 0, -3, 0, 0, 0, 5, -5, 0, 0, 0, 3, 0, 5, 0, 0, 0, 0, -2, 0};
  static constexpr Board default_debug_pos = {0, 0, 0, 0, 0, 0, 0, 0, 0,  0,  0, 0,  0,
                                              0, 0, 0, 0, 1, 1, 0, 0, -3, -2, 0, -3, 0};
  static constexpr Board app_debug_pos = {0, 0, 0, 0,  0,  0, 0, 0, 0, 0, 0,  0, 0,
                                          0, 0, 0, -5, -5, 0, 0, 0, 0, 0, -5, 2, 0};
  static inline Board debug_pos = default_debug_pos;
  static inline std::optional<Board> save_pos;

  static constexpr std::array<CpuOpponent, 8> cpuNames = {{
      {"Liam", 0, 0.75f},
      {"Emma", 0, 0.5f},
      {"Oliver", 1, 1.0f},
      {"Mia", 1, 0.5f},
      {"James", 2, 0.25f},
      {"Ava", 2, 0.5f},
      {"John", 3, 0.25f},
      {"Nora", 3, 1.0f},
  }};

  // A random integer from low to high, both included, from the general random
  // source (never the simulation's). high must be below INT_MAX.
  static int random2(int low, int high);

  // Reads TITLE_ID from the deployment configuration (environment BG_TITLE_ID).
  static void LoadDeploymentConfig();
};
