// The hub's play-time counters: frame time counted while the app is not
// paused, the repeating 5- and 60-minute events, and the total "played".
// The counters are stored whenever a period's event is sent and at least
// once a minute, so a killed run loses at most a minute and sends nothing twice.
#include "config/debug.h"
#include "shell/hub/play_time.h"
#include "shell/hub/world.h"
#include "shell/settings/prefs.h"

namespace {

constexpr double kStoreEverySeconds = 60;

}  // namespace

void World::ReadPlayed() {
  platform::KeyValueStore& store = Prefs::Store();
  played60 = play_time::PeriodCounter(store.getFloat("played60", 0.0f), PLAYED_60);
  played5 = play_time::PeriodCounter(store.getFloat("played5", 0.0f), PLAYED_5);
  countedSinceSave_ = 0;
  countedSinceStore_ = 0;
}

void World::checkplayed60min() {
  if (runtime().isPaused()) return;
  const double frame = runtime().time().deltaTime();
  if (!(frame > 0)) return;
  bool sent = false;
  played60 += frame;
  if (played60 >= PLAYED_60) {
    played60 -= PLAYED_60;
    SendAttribution("custom_played60min", {{"value", "1"}});
    sent = true;
  }
  played5 += frame;
  if (played5 >= PLAYED_5) {
    played5 -= PLAYED_5;
    SendAttribution("custom_played5min", {{"value", "5"}});
    sent = true;
  }
  countedSinceSave_ += frame;
  countedSinceStore_ += frame;
  if (sent || countedSinceStore_ >= kStoreEverySeconds) StorePlayed();
}

double World::StorePlayed() {
  platform::KeyValueStore& store = Prefs::Store();
  store.setFloat("played5", static_cast<float>(played5));
  store.setFloat("played60", static_cast<float>(played60));
  const double played =
      play_time::TotalPlayed(play_time::TotalPlayed(store.getFloat("played", 0.0f)) + countedSinceSave_);
  store.setFloat("played", static_cast<float>(played));
  countedSinceSave_ = 0;
  countedSinceStore_ = 0;
  store.save();
  return played;
}

void World::SavePlayed(bool) {
  Debug::Log("SavePlayed");
  const double played = StorePlayed();
  Debug::Log("New played is: " + std::to_string(played));
  if (afterstart) checkPlayed();
}

void World::checkPlayed() {
  Debug::Log("CheckPlayed");
  platform::KeyValueStore& store = Prefs::Store();
  const double played = play_time::TotalPlayed(store.getFloat("played", 0.0f));
  const auto mark = [&store](const char* key) {
    if (store.hasKey(key)) return;
    store.setInt(key, 1);
    store.save();
  };
  if (played > PLAYED_30) {
    mark("30minplayed");
    mark("10minplayed");
  } else if (played > PLAYED_10) {
    mark("10minplayed");
  }
}
