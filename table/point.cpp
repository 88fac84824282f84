#include "table/point.h"

#include <algorithm>

#include "engine/engine.h"
#include "config/globals.h"
#include "table/board_geometry.h"

platform::Vec3 Point::SlotOffset(int number, bool isHome, int k) {
  using namespace board_geometry;
  if (isHome) {
    const float step = (kChipHeight + Globals::CHIPSIZE_Y_HOME_OFFSET) * static_cast<float>(k - 1);
    return {0, 0, number == 25 ? step : -step};
  }
  float along = 0;
  int layer = 0;
  if (k <= 5) along = static_cast<float>(k - 1);
  else if (k <= 9) along = 0.5f + static_cast<float>(k - 6), layer = 1;
  else if (k <= 12) along = 1.0f + static_cast<float>(k - 10), layer = 2;
  else if (k <= 14) along = 1.5f + static_cast<float>(k - 13), layer = 3;
  else along = 2.0f + static_cast<float>(k - 15), layer = 4;
  const float sign = number <= 12 ? -1.0f : 1.0f;
  return {0, static_cast<float>(layer) * kChipHeight, sign * along * kChipWidth};
}

void Point::init(int number, bool isHome) {
  chipCount = 0;
  nr = number;
  home = isHome;
}

platform::Vec3 Point::SlotPosition(int k) const { return object().transform().position() + SlotOffset(nr, home, k); }

void Point::addChip(Engine& engine, platform::SceneObject& board, int color, int count) {
  if (count <= 0) return;
  if (color != Chip::kMarker && engine.P) {
    Position& p = *engine.P;
    const int total = count + GetRealChipCount();
    if (home) p.home[color] = total;
    else p.point[nr] = color == 0 ? total : -total;
  }
  for (int i = 0; i < count; ++i) {
    const char* name = color == Chip::kMarker ? "ChipMarker" : color == 1 ? "ChipB" : "ChipW";
    platform::SceneObject& made = runtime().createObject(name, &board);
    Chip& chip = made.addComponent<Chip>();
    chip.color = color;
    chip.illegalSign = color == Chip::kMarker && illegal;
    chip.atHome = home;
    chips.emplace_back(&chip);
    ++chipCount;
    made.transform().setPosition(SlotPosition(chipCount));
  }
}

platform::Vec3 Point::getTopmostPosition(Chip& chip) {
  chips.emplace_back(&chip);
  ++chipCount;
  return SlotPosition(chipCount);
}

Chip* Point::getChipAndRemoveFromPoint() {
  if (chips.empty()) return nullptr;
  Chip* top = chips.back().get();
  chips.pop_back();
  chipCount = static_cast<int>(chips.size());
  return top;
}

Chip* Point::removeKilledChip(int colourOnRoll) {
  if (chips.empty()) return nullptr;
  Chip* top = chips.back().get();
  if (!top || top->color == colourOnRoll || top->color == Chip::kMarker) return nullptr;
  chips.pop_back();
  chipCount = static_cast<int>(chips.size());
  return top;
}

void Point::removeAllChips() {
  for (auto& ref : chips)
    if (Chip* chip = ref.get()) {
      chip->Destroy();
      chip->object().destroy();
    }
  chips.clear();
  chipCount = 0;
}

void Point::Hide() {
  for (auto it = chips.rbegin(); it != chips.rend(); ++it)
    if (Chip* chip = it->get(); chip && chip->color == Chip::kMarker) chip->object().destroy();
  std::erase_if(chips, [](const platform::Ref<Chip>& ref) { return !ref.get() || ref.get()->color == Chip::kMarker; });
  chipCount = static_cast<int>(chips.size());
}

void Point::Blink() {
  if (Chip* top = topChip()) top->Blink(true);
}

int Point::GetRealChipCount() const {
  return static_cast<int>(std::count_if(chips.begin(), chips.end(), [](const platform::Ref<Chip>& ref) {
    const Chip* chip = ref.get();
    return !chip || chip->color != Chip::kMarker;
  }));
}

bool Point::chipsAreLanded() const {
  return std::all_of(chips.begin(), chips.end(), [](const platform::Ref<Chip>& ref) {
    const Chip* chip = ref.get();
    return !chip || chip->landed();
  });
}

Chip* Point::topChip() const {
  for (auto it = chips.rbegin(); it != chips.rend(); ++it)
    if (Chip* chip = it->get(); chip && chip->color != Chip::kMarker) return chip;
  return nullptr;
}

void Point::onDestroy() { chips.clear(); }
