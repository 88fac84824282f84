#pragma once
// The rate-this-game counters of the cross-promotion panel: launches, play
// time, how often the prompt was offered, the last vote, and the prompt's
// settings taken over from the shown set; kept in the settings store, read
// range-checked at creation and written on pause and quit. One object
// "RecInfoHolderObj" kept across scene loads for the whole run.
#include <string>

#include "platform/runtime/component.h"

namespace platform {
class KeyValueStore;
class Runtime;
}  // namespace platform

namespace RidAzuroModule::Logic {

class RecInfoHolderScript : public platform::Behaviour {
 public:
  // What a vote stores in ignoredRates: above any retention a document can set.
  static constexpr int kVoted = 400001;

  // The registered holder; creates one (a new scene object) when there is none.
  static RecInfoHolderScript* Instance(platform::Runtime& runtime);
  static inline RecInfoHolderScript* _instance = nullptr;

  int launchNr = 0;
  float previousGamesPlaytime = 0;
  int ignoredRates = 0;
  int lastlyRatedStars = 5;
  std::string currentApiVersion = "0.0";
  int maxIgnoreRatesValue = 400000;
  int rtgHighScoreStars = 4;
  int rtgMinLaunches = 3;
  float rtgMinSecs = 30;
  bool rtgActive = true;
  bool rtgForce = false;
  bool nativeIOSDialog = false;
  bool iOSNewVerReset = false;
  bool hasRatedThisLaunch = false;

  // The prompt is due: active, and voted in this run, or (the launch and play-time
  // conditions met or waived by force) offered fewer times than the retention.
  bool GetAreStarsOut() const;
  // The same without the active condition (nothing calls it).
  bool GetAreStarsGonnaBeOut() const;
  // The player has voted (ignoredRates above the retention).
  bool GetHasUserRated() const;
  // Marks a vote (ignoredRates = kVoted) or forgets it, and keeps the stars.
  void SetHasUserRated(bool value, int stars);
  // Play time of earlier runs plus this run's, in seconds.
  float GetCurrentPlaytime() const;
  // Resets (nothing calls them).
  void ResetHasUserRated() { ignoredRates = 0; }
  void ResetRateParams();
  // Reads every stored key that is there and in range; writes every key and flushes the store.
  void LoadPlayerPrefsValues();
  void SavePlayerPrefsValues();

  void awake() override;
  void onPause(bool paused) override;
  void onQuit() override;
  void onDestroy() override;

 private:
  platform::KeyValueStore* Store() const;
  bool registered_ = false;
};

}  // namespace RidAzuroModule::Logic
