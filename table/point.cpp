/*
 * Keeps the stack of checkers and markers on one point or tray in step with the place of each
 * object. The k-th object, counted from 1 at the bottom, gets its offset and layer from a fixed
 * pyramid on a point and from a single row in a tray. addChip also writes checkers into the
 * engine's position, while the methods that take in, hand out or clear objects change only the
 * list. chips and chipCount must change together, because the next object's slot is worked out
 * from chipCount.
 */
#include "table/point.h"

#include <algorithm>

#include "config/globals.h"
#include "engine/engine.h"
#include "shell/hub/world.h"
#include "table/board.h"
#include "table/board_geometry.h"
#include "table/models/table_models.h"

namespace {

struct StackStep {
  float along;  // in checker widths from the first
  int layer;
};

// Rows hold 5, 4, 3, 2 and 1 checkers, 15 in all, and each row starts half a checker further
// along, so it sits over the gaps of the row below. k = 7 gives 1.5 widths on layer 1, and k = 15
// gives 2.0 on layer 4.
StackStep stackStep(int k) {
  if (k <= 5) return {static_cast<float>(k - 1), 0};
  if (k <= 9) return {0.5f + static_cast<float>(k - 6), 1};
  if (k <= 12) return {1.0f + static_cast<float>(k - 10), 2};
  if (k <= 14) return {1.5f + static_cast<float>(k - 13), 3};
  return {2.0f + static_cast<float>(k - 15), 4};
}

}  // namespace

platform::Vec3 Point::SlotOffset(int number, bool isHome, int k) {
  using namespace board_geometry;
  if (isHome) {
    const float step = (kChipHeight + Globals::CHIPSIZE_Y_HOME_OFFSET) * static_cast<float>(k - 1);
    return {0, 0, number == 25 ? step : -step};
  }
  const StackStep s = stackStep(k);
  // Numbers 0 to 12 stack towards negative z, the rest towards positive z.
  const float sign = number <= 12 ? -1.0f : 1.0f;
  return {0, static_cast<float>(s.layer) * kChipHeight, sign * s.along * kChipWidth};
}

int Point::StackLayer(bool isHome, int k) { return isHome ? 0 : stackStep(k).layer; }

platform::Vec3 Point::MarkerOffset(int number, bool isHome, int k) {
  using namespace board_geometry;
  const platform::Vec3 slot = SlotOffset(number, isHome, k);
  // Half a checker's height below the slot; the extra 0.0005 lifts the marker just clear of that
  // plane.
  if (!isHome) return slot + platform::Vec3{0, -kChipHeight / 2 + 0.0005f, 0};
  // In a tray the marker lies flat on the floor, half a checker further out than the slot.
  const float out = number == 25 ? kChipWidth / 2 : -kChipWidth / 2;
  return slot + platform::Vec3{0, -kChipWidth / 2 + 0.0005f, out};
}

void Point::init(int number, bool isHome) {
  chipCount = 0;
  nr = number;
  home = isHome;
}

platform::Vec3 Point::SlotPosition(int k) const { return object().transform().position() + SlotOffset(nr, home, k); }

void Point::addChip(Engine& engine, platform::SceneObject& board, int color, int count) {
  if (count <= 0) return;
  // Must run before the new objects join chips, or GetRealChipCount would count them twice. Points
  // hold black as negative numbers, so one black checker added to two writes -3. Markers never
  // reach the engine.
  if (color != Chip::kMarker && engine.P) {
    Position& p = *engine.P;
    const int total = count + GetRealChipCount();
    if (home) p.home[color] = total;
    else p.point[nr] = color == 0 ? total : -total;
  }
  const table_models::TableModels& models = table_models::TableModels::shared();
  for (int i = 0; i < count; ++i) {
    const char* name = color == Chip::kMarker ? "ChipMarker" : color == 1 ? "ChipB" : "ChipW";
    platform::SceneObject& made = runtime().createObject(name, &board);
    Chip& chip = made.addComponent<Chip>();
    chip.color = color;
    chip.illegalSign = color == Chip::kMarker && illegal;
    chip.atHome = home;
    chips.emplace_back(&chip);
    ++chipCount;
    chip.stackLayer = StackLayer(home, chipCount);
    if (color == Chip::kMarker) {
      models.addTargetMarker(made);
      table_models::TableModels::setShown(*made.child(table_models::kIllegal), chip.illegalSign);
      made.transform().setPosition(object().transform().position() + MarkerOffset(nr, home, chipCount));
    } else {
      models.addChecker(made, color);
      // Borne-off checkers stand on their edge and cast no shadow.
      table_models::TableModels::setShown(*made.child(table_models::kShadow), !home);
      if (home) made.transform().setLocalEulerAngles({90, 0, 0});
      made.transform().setPosition(SlotPosition(chipCount));
    }
    table_models::TableModels::setLayer(made, table_models::TableModels::checkerLayer(chip.stackLayer));
  }
}

// The checker takes its place in the list at once, before it has moved there, so a second call
// gets the next slot up. Neither the checker's transform nor the engine's position changes here.
platform::Vec3 Point::getTopmostPosition(Chip& chip) {
  chips.emplace_back(&chip);
  ++chipCount;
  chip.stackLayer = StackLayer(home, chipCount);
  return SlotPosition(chipCount);
}

// A top entry whose object is gone is removed as well and also gives nullptr, so nullptr alone
// does not mean the point was empty.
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
  if (!top) {
    // The top checker's object is gone. When a lone checker of the side not on roll stands
    // here (by the table engine's position, else by the count), it is taken all the same, so
    // the point's list stays right, and reported.
    Board* board = Board::getInstance();
    const Position* position = board ? board->E.P.get() : nullptr;
    const int lone = colourOnRoll == 0 ? -1 : 1;  // white counts positive
    // With white on roll the lone checker is black, so point[nr] must be -1. A tray, or a table
    // without a position, falls back on the list holding exactly one entry.
    const bool hit = position && !home ? position->point[static_cast<size_t>(nr)] == lone : chips.size() == 1;
    if (!hit) return nullptr;
    chips.pop_back();
    chipCount = static_cast<int>(chips.size());
    if (World* world = World::getInstance()) {
      std::vector<std::pair<std::string, std::string>> values{{"rkc_chipCount", std::to_string(chipCount)}};
      if (position) {
        values.emplace_back("rkc_pos", position->ToString());
        values.emplace_back("rkc_dices", position->GetDiceString());
        values.emplace_back("rkc_used", position->GetDiceUsedString());
      }
      world->AddEvent("rkc_removeKilledChip", values, true);
    }
    return nullptr;
  }
  if (top->color == colourOnRoll || top->color == Chip::kMarker) return nullptr;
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
  // Empty references are matched beside markers, so the markers leave the list whether or not
  // destroy() has already cleared their references.
  std::erase_if(chips, [](const platform::Ref<Chip>& ref) { return !ref.get() || ref.get()->color == Chip::kMarker; });
  chipCount = static_cast<int>(chips.size());
}

void Point::Blink() {
  if (Chip* top = topChip()) top->Blink(true);
}

// An entry whose object is gone still counts as a checker here, while topChip skips it.
int Point::GetRealChipCount() const {
  return static_cast<int>(std::count_if(chips.begin(), chips.end(), [](const platform::Ref<Chip>& ref) {
    const Chip* chip = ref.get();
    return !chip || chip->color != Chip::kMarker;
  }));
}

// An empty point counts as landed, and so does an entry whose object is gone.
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
