/*
 * Keeps one holder of the rating counters alive and answers from them whether the prompt is due.
 * Instance creates the object, and awake registers it in _instance and loads the stored values
 * over the field defaults. The getters work on the fields alone; changes reach the settings store
 * when SavePlayerPrefsValues runs on pause or quit. Both directions use the same keys, so a key
 * renamed in one must be renamed in the other.
 */
#include "modules/crosspromo/rec_info_holder_script.h"

#include <cmath>

#include "config/debug.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/store/settings_store.h"

namespace RidAzuroModule::Logic {
namespace {

// A stored int within [low, high], else the field keeps its value (logged).
void ReadInt(const platform::KeyValueStore& store, const char* key, int low, int high, int& field) {
  // A missing key leaves the field's default in place, without a log line.
  if (!store.hasKey(key)) return;
  const int value = store.getInt(key, field);
  if (value >= low && value <= high) field = value;
  else Debug::LogWarningFormat("RecInfoHolder: stored {0} = {1} is out of range; {2} is kept", key, value, field);
}

void ReadFloat(const platform::KeyValueStore& store, const char* key, float low, float high, float& field) {
  if (!store.hasKey(key)) return;
  const float value = store.getFloat(key, field);
  if (std::isfinite(value) && value >= low && value <= high) field = value;
  else Debug::LogWarningFormat("RecInfoHolder: stored {0} is out of range; {1} is kept", key, field);
}

void ReadBool(const platform::KeyValueStore& store, const char* key, bool& field) {
  // Any positive number reads as true, zero and negative numbers as false.
  if (store.hasKey(key)) field = store.getInt(key, field ? 1 : 0) > 0;
}

// Caps the play time both when saving and when loading, so a value that was saved passes the range
// check on the next start.
constexpr float kMostPlaytime = 1e9f;

}  // namespace

RecInfoHolderScript* RecInfoHolderScript::Instance(platform::Runtime& runtime) {
  if (_instance && !_instance->isGone()) return _instance;
  _instance = nullptr;
  // It is awake that fills _instance, so the return below relies on awake having run by the time
  // addComponent comes back.
  runtime.createObject("RecInfoHolder").addComponent<RecInfoHolderScript>();
  return _instance;
}

void RecInfoHolderScript::awake() {
  Debug::LogFremdSDK("RecInfoHolder Block start");
  // A second holder destroys its own object and never sets registered_, so its onDestroy leaves
  // the first holder's registration alone.
  if (_instance && _instance != this && !_instance->isGone()) {
    Debug::LogFremdSDK("RecInfoHolder instance already exists: " + object().name() + " is destroyed");
    object().destroy();
  } else {
    Debug::LogFremdSDK("RecInfoHolder initialises the instance on " + object().name());
    object().setParent(nullptr, false);
    object().keepAcrossLoads();
    object().setName("RecInfoHolderObj");
    _instance = this;
    registered_ = true;
    LoadPlayerPrefsValues();
  }
  Debug::LogFremdSDK("RecInfoHolder Block end");
}

void RecInfoHolderScript::onDestroy() {
  if (registered_ && _instance == this) _instance = nullptr;
}

void RecInfoHolderScript::onPause(bool paused) {
  if (paused) SavePlayerPrefsValues();
}

void RecInfoHolderScript::onQuit() { SavePlayerPrefsValues(); }

platform::KeyValueStore* RecInfoHolderScript::Store() const {
  return runtime().service<platform::store::SettingsStore>();
}

bool RecInfoHolderScript::GetAreStarsOut() const { return rtgActive && GetAreStarsGonnaBeOut(); }

bool RecInfoHolderScript::GetAreStarsGonnaBeOut() const {
  // Comes first because a vote sets ignoredRates to kVoted, which would fail the last test and
  // hide the stars in the run of the vote.
  if (hasRatedThisLaunch) return true;
  // Force waives launches and play time but not the retention below. With the defaults 3 and 30,
  // launch 2 is too early however long it lasts, and launch 3 passes once 30 seconds are reached.
  if (!rtgForce && (launchNr < rtgMinLaunches || GetCurrentPlaytime() < rtgMinSecs)) return false;
  return ignoredRates < maxIgnoreRatesValue;
}

bool RecInfoHolderScript::GetHasUserRated() const {
  Debug::LogFremdSDK("GetHasUserRated called with _instance = " + object().name() + ", ignoredRates = " +
                     std::to_string(ignoredRates) + ", maxIgnoreRatesValue = " + std::to_string(maxIgnoreRatesValue));
  // Strictly above: with a retention of 3, a count of 3 stops the prompt but does not count as a
  // vote.
  return ignoredRates > maxIgnoreRatesValue;
}

void RecInfoHolderScript::SetHasUserRated(bool value, int stars) {
  if (value) ignoredRates = kVoted;
  else if (ignoredRates > maxIgnoreRatesValue) ignoredRates = 0;
  lastlyRatedStars = stars;
}

float RecInfoHolderScript::GetCurrentPlaytime() const {
  // previousGamesPlaytime stays fixed during a run, so repeated saves do not add up: with 500
  // earlier seconds, a pause at 100 stores 600 and a quit at 150 stores 650.
  return previousGamesPlaytime + static_cast<float>(runtime().time().unscaledTime());
}

// Changes the fields only; the store follows at the next save. The prompt's settings and
// hasRatedThisLaunch are left as they are.
void RecInfoHolderScript::ResetRateParams() {
  launchNr = 1;
  previousGamesPlaytime = 0;
  ignoredRates = 0;
  lastlyRatedStars = 5;
}

// Belongs at the start of a run: loading after a save in the same run would count this run's
// seconds twice, once in the stored total and once from the clock. Without a store the fields keep
// their defaults.
void RecInfoHolderScript::LoadPlayerPrefsValues() {
  if (const platform::KeyValueStore* store = Store()) {
    ReadInt(*store, "RidAzuroLaunchNr", 0, 1000000000, launchNr);
    ReadFloat(*store, "RidAzuroPlaytime", 0, kMostPlaytime, previousGamesPlaytime);
    // The upper bound must include kVoted, or a stored vote would be dropped as out of range and
    // the player asked again.
    ReadInt(*store, "RidAzuroIgnoredRates", 0, kVoted, ignoredRates);
    ReadInt(*store, "RidAzuroLastStars", 0, 5, lastlyRatedStars);
    if (store->hasKey("RidAzuroCurrentVersion"))
      currentApiVersion = store->getString("RidAzuroCurrentVersion", currentApiVersion).substr(0, 32);
    // The bound stays one below kVoted, so no stored retention can reach the vote mark.
    ReadInt(*store, "RidAzuroIgnoreMaxValue", 0, 400000, maxIgnoreRatesValue);
    ReadInt(*store, "RidAzuroRTGMinLaunches", 0, 50, rtgMinLaunches);
    ReadFloat(*store, "RidAzuroRTGMinSecs", 0, 36000, rtgMinSecs);
    ReadBool(*store, "RidAzuroRTGActive", rtgActive);
    ReadBool(*store, "RidAzuroRTGForce", rtgForce);
    ReadBool(*store, "NativeIOSDialog", nativeIOSDialog);
    ReadBool(*store, "iOSNewVerReset", iOSNewVerReset);
  }
  Debug::LogFremdSDK("RecInfoHolderScript just loaded launchNr: " + std::to_string(launchNr) + " and playtime: " +
                     std::to_string(previousGamesPlaytime) + " and ignoredRates: " + std::to_string(ignoredRates) +
                     " and maxIgnores: " + std::to_string(maxIgnoreRatesValue));
}

void RecInfoHolderScript::SavePlayerPrefsValues() {
  platform::KeyValueStore* store = Store();
  if (!store) return;
  store->setInt("RidAzuroLaunchNr", launchNr);
  store->setFloat("RidAzuroPlaytime", std::min(GetCurrentPlaytime(), kMostPlaytime));
  store->setInt("RidAzuroIgnoredRates", ignoredRates);
  store->setInt("RidAzuroLastStars", lastlyRatedStars);
  store->setString("RidAzuroCurrentVersion", currentApiVersion);
  store->setInt("RidAzuroIgnoreMaxValue", maxIgnoreRatesValue);
  store->setInt("RidAzuroRTGMinLaunches", rtgMinLaunches);
  store->setFloat("RidAzuroRTGMinSecs", rtgMinSecs);
  store->setInt("RidAzuroRTGActive", rtgActive ? 1 : 0);
  store->setInt("RidAzuroRTGForce", rtgForce ? 1 : 0);
  store->setInt("NativeIOSDialog", nativeIOSDialog ? 1 : 0);
  store->setInt("iOSNewVerReset", iOSNewVerReset ? 1 : 0);
  store->save();
}

}  // namespace RidAzuroModule::Logic
