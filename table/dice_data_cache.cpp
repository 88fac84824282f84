/*
 * Holds the recorded throws in memory so that GetData can answer without reading files. Load
 * starts a routine that fills both lists in step, one file per colour and frame, and sets loaded_
 * at the end. GetData falls back from the wanted slot to another filled one and finally to a fixed
 * throw. The reference it returns may point into the lists, so it holds only until they grow or
 * are destroyed.
 */
#include "table/dice_data_cache.h"

#include "config/debug.h"
#include "config/globals.h"
#include "platform/files/resources.h"
#include "shell/hub/world.h"
#include "table/board_geometry.h"
#include "table/table_dimensions.h"

namespace {
DiceDataCache* instance = nullptr;
}

DiceDataCache* DiceDataCache::Instance() { return instance; }

void DiceDataCache::awake() {
  // The first cache to wake stays the instance; the comparison in onDestroy keeps a later one from
  // clearing it.
  if (!instance) instance = this;
}

void DiceDataCache::onDestroy() {
  if (instance == this) instance = nullptr;
}

void DiceDataCache::Load() { startRoutine(LoadRoutine()); }

platform::Routine DiceDataCache::LoadRoutine() {
  Debug::Log("Dice Data LOAD START");
  for (int n = 1; n <= Globals::MAX_SAMPLE; ++n) {
    // A failed file is pushed as an empty optional too, which keeps number n in slot n - 1. The
    // lists are not cleared first, so this holds for a single call of Load.
    cacheW.push_back(LoadData(0, n));
    cacheB.push_back(LoadData(1, n));
    co_await platform::nextFrame();
  }
  loaded_ = true;
  Debug::Log("Dice Data loaded");
}

std::optional<DiceData> DiceDataCache::LoadData(int color, int sampleNr) const {
  const std::string name = DiceData::FileName(color, sampleNr);
  const platform::files::Resources* resources = runtime().service<platform::files::Resources>();
  const std::string path = resources ? (resources->folder() / name).string() : name;
  const std::optional<std::string> text = resources ? resources->readPackagedFile(name) : std::nullopt;
  if (!text) {
    Debug::LogError("Cannot find file: " + path);
    return std::nullopt;
  }
  std::string reason;
  std::optional<DiceData> data = DiceData::Parse(*text, &reason);
  if (!data) Debug::LogError("Cannot read file: " + path + ": " + reason);
  return data;
}

const DiceData& DiceDataCache::GetData(int color, int sampleNr) {
  auto& list = color != 0 ? cacheB : cacheW;
  // While loading is under way the sizes are still small: with four files per colour read, number
  // 7 counts as out of range.
  if (sampleNr < 1 || sampleNr > int(cacheW.size()) || sampleNr > int(cacheB.size())) {
    const std::vector<std::pair<std::string, std::string>> parameters = {
        {"ddata_sampleNr", std::to_string(sampleNr)},
        {"ddata_sizeW", std::to_string(cacheW.size())},
        {"ddata_sizeB", std::to_string(cacheB.size())}};
    if (World* world = World::getInstance()) world->AddEvent("ddata_GetData", parameters, true);
    else Debug::LogWarning("ddata_GetData: replay number " + std::to_string(sampleNr) + " out of range");
    // Must come before the draw, since a distribution from 1 to 0 is undefined.
    if (list.empty()) return PlacedAtOnce(color);
    sampleNr = std::uniform_int_distribution<int>(1, int(list.size()))(random_);
  }
  const std::size_t slot = std::size_t(sampleNr - 1);
  if (list[slot]) return *list[slot];
  // An empty slot: the next loaded recording of the colour after it, wrapping round.
  for (std::size_t step = 1; step < list.size(); ++step) {
    // With ten slots and number 9 (slot 8), the search visits slots 9, 0, 1 and so on up to 7.
    const std::size_t other = (slot + step) % list.size();
    if (list[other]) {
      Debug::Log("Dice Data: " + DiceData::FileName(color, sampleNr) + " is not loaded, replaying " +
                 DiceData::FileName(color, int(other) + 1));
      return *list[other];
    }
  }
  Debug::Log("Dice Data: no recording of colour " + std::to_string(color) + ", the dice are placed at once");
  return PlacedAtOnce(color);
}

const DiceData& DiceDataCache::PlacedAtOnce(int color) {
  auto make = [](float side) {
    DiceData d;
    // An unturned die has 1 on top, which matches the identity rotations below.
    d.top = {1, 1};
    const float y = table_dimensions::kDieSize / 2;
    const float x = side * (board_geometry::kBarWidth / 2 + 3 * board_geometry::kPointWidth);
    d.dice0 = {{x, y, -table_dimensions::kDieSize, 0, 0, 0, 1}};
    d.dice1 = {{x, y, table_dimensions::kDieSize, 0, 0, 0, 1}};
    return d;
  };
  // Statics live until the program ends, so the returned reference stays valid.
  static const DiceData white = make(1), black = make(-1);
  return color != 0 ? black : white;
}
