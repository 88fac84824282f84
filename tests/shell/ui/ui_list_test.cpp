// The kit's list in a small test scene: only the rows in view exist, each
// shows its item and its button answers for it, Persian rows read from the
// right (rows made while scrolling too); screenshots in English and Persian.
#include "shell/ui/ui_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit_scene_fixture.h"
#include "platform/view/scroll_list.h"

namespace {

// Opens a 200-item list in a kit scene and checks it through row objects, driver presses and
// screen rectangles. The list gets an item maker and a press handler, and the handler records item
// indexes for the tests to compare. The list pointer is tied to the open scene, so a test opens
// first and drops the pointer after stopping.
constexpr int kItems = 200;

// Every third player has a button (an invitation), the others a score.
ui::ListItem Player(int index) {
  ui::ListItem item;
  item.avatar = "Avatar/avatar_normal_0" + std::to_string(1 + index % 3);
  item.name = "Player " + std::to_string(index);
  // Either the button or the score is set, and the row must hide the other: 151 % 3 is 1, so item
  // 151 has a button, while item 0 shows 1000.
  if (index % 3 == 1) item.buttonKey = "Results_Back";
  else item.trailing = std::to_string(1000 + index);
  return item;
}

struct KitListTest : KitScene {
  std::vector<int> pressed;
  platform::ScrollList* list = nullptr;

  void open(int language) {
    KitScene::open(language, [this](platform::SceneObject& panel) {
      // Four rows fill the list exactly.
      list = &ui::List(panel, "Players", {{0, 0}, {1, 0}, {40, 120}, {-40, 120 + 4 * 112 - 8}}, kItems, Player,
                       [this](int index) { pressed.push_back(index); });
    });
    ASSERT_NE(list, nullptr);
  }
  // Looked up anew on each call, because after a scroll the same object may show another item.
  platform::SceneObject& row(int index) {
    platform::SceneObject* shown = list->rowFor(index);
    EXPECT_NE(shown, nullptr) << "row " << index << " in view";
    return *shown;
  }
  std::string name(int index) { return row(index).child("Name")->getComponent<platform::TextView>()->text(); }
  platform::Rect at(int index, const char* part) {
    return row(index).child(part)->getComponent<platform::UiRect>()->screenRect();
  }
};

TEST_F(KitListTest, KeepsOnlyTheRowsInViewAndEachRowAnswersForItsItem) {
  open(0);
  // Four rows fill the list, so the bound allows two spare ones, however many items there are.
  EXPECT_LE(list->rowObjectCount(), 6) << "rows are recycled";
  EXPECT_EQ(name(0), "Player 0");
  EXPECT_FALSE(row(0).child("btn_row")->activeSelf()) << "a score, no button";
  EXPECT_EQ(row(0).child("Trailing")->getComponent<platform::TextView>()->text(), "1000");
  ASSERT_TRUE(driver->press(PathOf(row(1)) + "/btn_row"));
  list->scrollToItem(151);
  driver->step(2);
  EXPECT_LE(list->rowObjectCount(), 6);
  EXPECT_EQ(name(151), "Player 151");
  EXPECT_FALSE(row(151).child("Trailing")->activeSelf()) << "a button, no score";
  ASSERT_TRUE(driver->press(PathOf(row(151)) + "/btn_row"));
  // A handler left over from the row's earlier item would add a third entry here.
  EXPECT_EQ(pressed, (std::vector<int>{1, 151})) << "a recycled row's button answers for its new item only";
}

TEST_F(KitListTest, PersianRowsReadFromTheRightAlsoWhenMadeWhileScrolling) {
  for (const auto& [language, fromRight] : {std::pair{0, false}, std::pair{8, true}}) {
    open(language);
    for (int index : {0, 1}) {
      const platform::Rect rowRect = row(index).getComponent<platform::UiRect>()->screenRect();
      EXPECT_EQ(at(index, "Avatar").centerX() > rowRect.centerX(), fromRight) << language;
      EXPECT_EQ(at(index, "btn_row").centerX() < rowRect.centerX(), fromRight) << language;
    }
    list->scrollToItem(120);
    driver->step(2);
    // The fixture mirrors the scene once, right after the build, so a row first made by this
    // scroll gets nothing from that pass.
    const platform::Rect rowRect = row(121).getComponent<platform::UiRect>()->screenRect();
    EXPECT_EQ(at(121, "Avatar").centerX() > rowRect.centerX(), fromRight) << language << ": a row made later";
    stop();
    // The stopped scene held the list. Clearing the pointer keeps the check in the next open from
    // passing on the old value.
    list = nullptr;
  }
}

class KitListShot : public KitListTest, public ::testing::WithParamInterface<ScreenShot> {};

TEST_P(KitListShot, ShowsEveryRowLegibly) {
  open(GetParam().number);
  shoot("list", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shots, KitListShot, ::testing::ValuesIn(kKitShots), ScreenShotName);

}  // namespace
