/*
 * Keeps the settings and the offline match state in static fields and moves them to and from the
 * key-value store. One table ties each integer field to its key, default and check; Init and
 * LoadPrefs fill the fields through it and SavePrefs writes them back, with three texts handled
 * beside it. The match calls such as SaveGame, nextGame and endGame change the fields first and
 * then save everything. The save game is held as text and parsed again at each read. SetServices
 * has to come before Init, or the settings come from a store in memory.
 */
#include "shell/settings/prefs.h"

#include <limits>
#include <utility>
#include <vector>

#include "config/debug.h"
#include "config/globals.h"
#include "engine/engine.h"
#include "shell/hub/match_flags.h"
#include "shell/match/game_data.h"
#include "shell/settings/save_game.h"

namespace {

Prefs::Services& services() {
  static Prefs::Services current;
  return current;
}

platform::MemoryStore& fallbackStore() {
  static platform::MemoryStore store;
  return store;
}

bool inRange(int value, int low, int high) { return value >= low && value <= high; }
bool isFlag(int value) { return value == 0 || value == 1; }
// A power of two has a single bit set, so clearing the lowest one leaves 0: 8 & 7 is 0, while 6 &
// 5 is 4.
bool isPowerOfTwoUpTo64(int value) { return value >= 1 && value <= 64 && (value & (value - 1)) == 0; }

// One integer setting: where it lives, its value when the key is missing, and
// which stored values are accepted (anything else falls back to the default).
struct IntSetting {
  const char* key;
  int* field;
  int fallback;
  bool (*valid)(int);
};

// A new integer setting needs one row here to be defaulted, loaded, checked and saved. The default
// has to pass its own check, or the value SavePrefs writes on a first run would be rejected with a
// warning at the next load.
const std::vector<IntSetting>& intSettings() {
  static const std::vector<IntSetting> table = {
      {"prevs_gameShowMoves", &Prefs::gameShowMoves, 1, isFlag},
      {"prevs_gameAutomaticEnd", &Prefs::gameAutomaticEnd, 1, isFlag},
      {"prevs_gameAutomaticRoll", &Prefs::gameAutomaticRoll, 1, isFlag},
      {"prevs_gamePip", &Prefs::gamePip, 1, isFlag},
      {"prevs_gameSound", &Prefs::gameSound, 1, isFlag},
      {"prevs_vibrationen", &Prefs::gameVibrationen, 0, isFlag},
      {"prevs_standardRules", &Prefs::standardRules, 0, [](int) { return true; }},
      {"prevs_language", &Prefs::language, 0, [](int v) { return inRange(v, 0, Globals::PREFS_MAXLANGUAGE - 1); }},
      {"prevs_kiLevel", &Prefs::kiLevel, Globals::PREFS_KILEVEL, [](int v) { return inRange(v, 0, 3); }},
      {"prevs_cpuSelect", &Prefs::cpuSelect, 0, [](int v) { return inRange(v, 0, Globals::PREFS_MAXKILEVEL - 1); }},
      {"prevs_time", &Prefs::time_, Globals::PREFS_TIME,
       [](int v) { return inRange(v, 0, Globals::PREFS_MAXTIME - 1); }},
      {"prevs_color", &Prefs::color, Globals::PREFS_COLOR,
       [](int v) { return inRange(v, 0, Globals::PREFS_MAXCOLOR - 1); }},
      {"prevs_kiAktiv", &Prefs::kiAktiv, Globals::PREFS_KIAKTIV, isFlag},
      {"prevs_chipAnimation", &Prefs::chipAnimation, Prefs::ANIMATION_NORMAL,
       [](int v) { return inRange(v, Prefs::ANIMATION_NORMAL, Prefs::ANIMATION_INSTANT); }},
      {"prevs_pointsPlayer", &Prefs::pointsPlayer, 0, [](int v) { return inRange(v, 0, 1000); }},
      {"prevs_pointsCPU", &Prefs::pointsCPU, 0, [](int v) { return inRange(v, 0, 1000); }},
      {"prevs_pointsToWin", &Prefs::pointsToWin, 1, [](int v) { return v == 1 || v == 3 || v == 5 || v == 7; }},
      {"prevs_cubeMultiplier", &Prefs::cubeMultiplier, 1, isPowerOfTwoUpTo64},
      {"prevs_cubeEnabled", &Prefs::cubeEnabled, 0, isFlag},
      {"prevs_cubeColor", &Prefs::cubeColor, -1, [](int v) { return inRange(v, -1, 1); }},
      {"prevs_saveGameAvailable", &Prefs::saveGameAvailable, 0, isFlag},
      {"prevs_crawford", &Prefs::crawford, 0, [](int v) { return inRange(v, 0, 2); }},
      {"prevs_lastPlayerColor", &Prefs::lastPlayerColor, 0, isFlag},
      {"prevs_playfabAvatar", &Prefs::backendAvatar, Globals::STANDARD_AVATAR,
       [](int v) { return inRange(v, 1, Globals::MAX_AVATAR); }},
      {"prevs_gegnerIcon", &Prefs::gegnerIcon, 0, [](int v) { return inRange(v, 0, 7); }},
  };
  return table;
}

const std::vector<const char*>& textKeys() {
  static const std::vector<const char*> keys = {"prevs_opponentName", "prevs_saveGame", "prevs_playfabName"};
  return keys;
}

// A first run is a store holding none of the game's keys; one missing or bad
// value falls back to its own default at the load instead.
bool isFirstRun(const platform::KeyValueStore& store) {
  for (const IntSetting& setting : intSettings())
    if (store.hasKey(setting.key)) return false;
  // The match counters of endGame use other keys, so a store holding nothing else still counts as
  // a first run.
  for (const char* key : textKeys())
    if (store.hasKey(key)) return false;
  return true;
}

// A stored value of another kind than an integer reads as each fallback asked.
bool holdsInt(const platform::KeyValueStore& store, const char* key) {
  // An integer comes back the same both times; otherwise the fallbacks 0 and 1 come back and
  // differ. A missing key differs too, so LoadPrefs asks hasKey first.
  return store.getInt(key, 0) == store.getInt(key, 1);
}

std::optional<SaveGameData> parsedSaveGame() {
  if (Prefs::saveGame.empty()) return std::nullopt;
  return ReadSaveGame(Prefs::saveGame);
}

// A stored save game that cannot be continued is cleared, never offered.
void dropUnusableSaveGame() {
  if (Prefs::saveGame.empty()) return;
  std::string problem;
  if (ReadSaveGame(Prefs::saveGame, &problem)) return;
  Debug::LogWarning("Prefs: save game discarded: " + problem);
  Prefs::saveGame.clear();
  Prefs::saveGameAvailable = 0;
  // Saves the whole set, so this may run only once LoadPrefs has filled every field; earlier it
  // would overwrite stored settings with the fields' old values.
  Prefs::SavePrefs();
}

}  // namespace

void Prefs::SetServices(Services next) { services() = std::move(next); }

platform::KeyValueStore& Prefs::Store() { return services().store ? *services().store : fallbackStore(); }

std::string Prefs::DefaultOpponentName() {
  if (services().localizedText)
    if (auto text = services().localizedText("Opponent_Name")) return *text;
  return {};
}

void Prefs::Init() {
  settingsTab = 0;
  if (isFirstRun(Store())) {
    for (const IntSetting& setting : intSettings()) *setting.field = setting.fallback;
    const int device = services().deviceLanguage ? services().deviceLanguage() : 0;
    language = inRange(device, 0, Globals::PREFS_MAXLANGUAGE - 1) ? device : 0;
    // A missing text is never stored as the name: the name then stays empty
    // and is looked up again at every load.
    opponentName = DefaultOpponentName();
    saveGame.clear();
    backendName.clear();
    SavePrefs();
  } else {
    LoadPrefs();
  }
  // Each seat carries its own copy of the flag, so it is set on both paths;
  // SettingsUI::PressAutoDice repeats this after a change.
  for (Vestra::Player& seat : GameData::player) seat.autoroll = gameAutomaticRoll;
}

void Prefs::LoadPrefs() {
  platform::KeyValueStore& store = Store();
  for (const IntSetting& setting : intSettings()) {
    const int value = store.getInt(setting.key, setting.fallback);
    // A missing key is fine, as value is then the fallback. A stored pointsToWin of 4 fails its
    // check and reads as 1; the store keeps the 4 until the next SavePrefs.
    const bool usable = setting.valid(value) && (!store.hasKey(setting.key) || holdsInt(store, setting.key));
    if (!usable)
      Debug::LogWarning(std::string("Prefs: the stored ") + setting.key + " is not usable; using its default");
    *setting.field = usable ? value : setting.fallback;
  }
  opponentName = store.getString("prevs_opponentName", "");
  if (opponentName.empty()) opponentName = DefaultOpponentName();
  saveGame = store.getString("prevs_saveGame", "");
  backendName = store.getString("prevs_playfabName", "");
  settingsTab = 0;
  dropUnusableSaveGame();
}

void Prefs::SavePrefs() {
  platform::KeyValueStore& store = Store();
  for (const IntSetting& setting : intSettings()) store.setInt(setting.key, *setting.field);
  store.setString("prevs_opponentName", opponentName);
  store.setString("prevs_saveGame", saveGame);
  store.setString("prevs_playfabName", backendName);
  if (!store.save()) Debug::LogError("Prefs: the settings could not be saved");
}

bool Prefs::isTournamentMode() { return !WorldMatchFlags::multiplayer && kiAktiv == 1 && pointsToWin > 1; }

bool Prefs::DoublingCubeEnabled() {
  if (GameData::isHotseatGame()) return false;
  if (WorldMatchFlags::multiplayer) return WorldMatchFlags::expertMode;
  return OfflineDoublingCubeEnabled();
}

bool Prefs::OfflineDoublingCubeEnabled() {
  // Only crawford 1, the Crawford game itself, blocks the cube; 0 (not reached) and 2 (already
  // played) allow it.
  return kiAktiv == 1 && pointsToWin > 1 && cubeEnabled == 1 && crawford != 1;
}

bool Prefs::saveGameRunning() { return saveGameAvailable == 1 && !saveGame.empty(); }

// Tests the flag alone, so it also holds between games, when nextGame has cleared the text;
// saveGameRunning needs both.
bool Prefs::validSaveGame() { return saveGameAvailable == 1; }

bool Prefs::useSaveGame(bool ignoreWorldFlag) {
  return (ignoreWorldFlag || WorldMatchFlags::saveGame) && !saveGame.empty();
}

std::optional<std::array<int, 26>> Prefs::getPositionFromSaveGame(bool ignoreFlag) {
  if (!useSaveGame(ignoreFlag)) return std::nullopt;
  auto data = parsedSaveGame();
  if (!data) return std::nullopt;
  return data->board;
}

std::array<int, 2> Prefs::getHomeFromSaveGame() {
  auto data = parsedSaveGame();
  return data ? data->home : std::array<int, 2>{0, 0};
}

int Prefs::getPlayerColorFromSaveGame() {
  if (!useSaveGame(false)) return 0;
  auto data = parsedSaveGame();
  return data ? data->playercolor : 0;
}

void Prefs::getDicesFromSaveGame() {
  if (!useSaveGame(false)) return;
  auto data = parsedSaveGame();
  if (!data) return;
  // The first two dice are enough: ReadSaveGame accepts the other two just when they follow from
  // these, as in 4,4,4,4 or 5,2,0,0.
  Engine::nextDice0 = data->dices[0];
  Engine::nextDice1 = data->dices[1];
  // Recorded throws are numbered 1..MAX_SAMPLE, like the replay files.
  Engine::nextDiceSample = Globals::random2(1, Globals::MAX_SAMPLE);
}

// Leaves saveGameAvailable alone; nextGame and clearGameandSavePrefs set it. Without the world
// flag or a position the old text stays.
void Prefs::SaveGame(const Engine& engine) {
  if (!WorldMatchFlags::saveGame || !engine.P) return;
  SaveGameData data;
  data.playercolor = Engine::currentColor;
  data.board = engine.P->point;
  data.home = engine.P->home;
  data.dices = engine.P->dice;
  saveGame = WriteSaveGame(data);
  SavePrefs();
}

// A match of several points against the computer keeps its score and Crawford state; otherwise
// both start from zero. The flag ends up 1 only against the computer.
void Prefs::clearGameandSavePrefs() {
  saveGame.clear();
  cubeMultiplier = 1;
  cubeColor = -1;
  if (!isTournamentMode()) {
    pointsPlayer = pointsCPU = 0;
    crawford = 0;
  }
  saveGameAvailable = kiAktiv == 1 ? 1 : 0;
  SavePrefs();
}

void Prefs::nextGame() {
  saveGame.clear();
  cubeMultiplier = 1;
  cubeColor = -1;
  saveGameAvailable = 1;
  // Needs the score to include the finished game. In a match to 5 with the cube on, a score of 4:2
  // turns crawford 0 into 1, so the next game has no cube; the call after that makes it 2, and it
  // stays 2 even while someone is still one point away. The else keeps one call from taking both
  // steps.
  const bool oneAway = pointsPlayer + 1 == pointsToWin || pointsCPU + 1 == pointsToWin;
  if (oneAway && crawford == 0 && cubeEnabled == 1) {
    crawford = 1;
  } else if (crawford == 1) {
    crawford = 2;
  }
  SavePrefs();
}

void Prefs::giveUpGame() {
  endGame(true, false);
  SavePrefs();
}

void Prefs::endGame(bool writeStatistics, bool gewonnen) {
  if (writeStatistics) {
    // These counters lie outside the setting table, so SavePrefs does not write them and they are
    // stored here by themselves.
    const char* key = gewonnen ? "Offline_WonTurnier" : "Offline_LostTurnier";
    const int count = Store().getInt(key, 0);
    Store().setInt(key, count < std::numeric_limits<int>::max() ? count + 1 : count);  // saturates
    Store().save();
  }
  saveGame.clear();
  cubeMultiplier = 1;
  pointsPlayer = pointsCPU = 0;
  cubeColor = -1;
  saveGameAvailable = 0;
  crawford = 0;
  SavePrefs();
}

int Prefs::GetTimerValue() {
  // The first case that fits wins: time_ matters only when the game is neither online, nor under
  // the offline timer switch, nor against the computer. There, 3 gives 600 and 0 gives no clock.
  if (WorldMatchFlags::multiplayer) return Globals::TIME_MULTIPLAYER;
  if (Globals::MIT_TIMER_OFFLINE) return 60;
  if (kiAktiv == 1) return -1;
  switch (time_) {
    case 1: return 40;
    case 2: return 90;
    case 3: return 600;
    default: return -1;
  }
}

float Prefs::GetKIAggro(bool online) {
  if (online) {
    // Draws anew at each call: 1, 2 and 3 give 0.25, 0.5 and 0.75, and 4 gives 1. Offline the
    // value is fixed by cpuSelect.
    const int n = Globals::random2(1, 4);
    return n == 4 ? 1.0f : 0.25f * static_cast<float>(n);
  }
  switch (cpuSelect) {
    case 0: return 0.75f;
    case 1: return 0.5f;
    case 2: return 1.0f;
    case 3: return 0.5f;
    case 4: return 0.25f;
    case 5: return 0.5f;
    case 6: return 0.25f;
    default: return 1.0f;
  }
}
