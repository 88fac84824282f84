#pragma once
// The packaged recorded throws, loaded once per run over ten frames into one
// list per colour, and looked up by colour and replay number. A file that
// cannot be read leaves an empty slot; a lookup never comes back empty.
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "platform/runtime/runtime.h"
#include "table/dice_data.h"

class DiceDataCache : public platform::Behaviour {
 public:
  // The single cache of the run; nullptr before it wakes.
  static DiceDataCache* Instance();

  // Starts the loading routine (the hub calls it once at start-up).
  void Load();
  // Reads and parses one file; none (logged) when it is missing or broken.
  std::optional<DiceData> LoadData(int color, int sampleNr) const;
  // The recording to replay for a colour (0 white, else black) and number 1..10. A number out of
  // range is reported and replaced by a draw of the cache's own random source (never the match's);
  // an empty slot is replaced by another loaded recording of the colour (logged); with none loaded,
  // a throw that places both dice at once.
  const DiceData& GetData(int color, int sampleNr);
  // True once every file has been read.
  bool IsLoaded() const { return loaded_; }

  std::vector<std::optional<DiceData>> cacheW, cacheB;

  // Reseeds the cache's own random source (tests).
  void SeedRandom(std::uint32_t seed) { random_.seed(seed); }
  // The throw shown when nothing is loaded: both dice at rest in the colour's half, placed at once, 1 on top.
  static const DiceData& PlacedAtOnce(int color);

  void awake() override;
  void onDestroy() override;

 private:
  platform::Routine LoadRoutine();
  std::mt19937 random_{std::random_device{}()};
  bool loaded_ = false;
};
