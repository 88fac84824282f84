// The kit's tabs and tap-to-edit field rows in a small test scene: a tab shows
// its page and hides the others, Persian tabs and fields read from the right,
// a tapped field runs its edit; screenshots in English and Persian.
#include "shell/ui/ui_tabs.h"

#include <gtest/gtest.h>

#include "kit_scene_fixture.h"
#include "platform/view/controls.h"

namespace {

struct KitTabsTest : KitScene {
  int edits = 0;
  std::vector<int> chosen;

  // Two pages: a field row on the first, a plain text on the second.
  void open(int language) {
    KitScene::open(language, [this](platform::SceneObject& panel) {
      platform::SceneObject& body = ui::Part(panel, "Body", {{0, 0}, {1, 1}, {40, 110}, {-40, -30}});
      ui::Tabs(body, "Tabs", {"Statistic_OnlineGames", "Statistic_OfflineGames"}, 340,
               [this](int index) { chosen.push_back(index); });
      ui::FieldRow(*ui::Page(body, "Tabs", 0), "Name", 20, "Results_Won", 420, [this] { ++edits; }).setText("Anna");
      ui::KeyText(*ui::Page(body, "Tabs", 1), "Note", {{0, 0}, {1, 0}, {0, 20}, {0, 120}}, "Statistic_NoData",
                  ui::Style(ui::kTextSize));
    });
  }
  bool pageShown(int index) { return shown(std::string(kRoot) + "/Panel/Body/TabsPages/Page" + std::to_string(index)); }
  platform::Rect rect(const std::string& path) {
    return driver->find(std::string(kRoot) + "/Panel/Body/" + path)->getComponent<platform::UiRect>()->screenRect();
  }
};

TEST_F(KitTabsTest, ATabShowsItsPageAndHidesTheOther) {
  open(0);
  EXPECT_TRUE(pageShown(0));
  EXPECT_FALSE(pageShown(1));
  ASSERT_TRUE(driver->press(std::string(kRoot) + "/Panel/Body/Tabs/Tab1"));
  EXPECT_FALSE(pageShown(0));
  EXPECT_TRUE(pageShown(1));
  ASSERT_TRUE(driver->press(std::string(kRoot) + "/Panel/Body/Tabs/Tab0"));
  EXPECT_TRUE(pageShown(0));
  EXPECT_EQ(chosen, (std::vector<int>{1, 0}));
}

TEST_F(KitTabsTest, ATappedFieldRunsItsEdit) {
  open(0);
  EXPECT_EQ(text(std::string(kRoot) + "/Panel/Body/TabsPages/Page0/Name/Value/Label"), "Anna");
  ASSERT_TRUE(driver->press(std::string(kRoot) + "/Panel/Body/TabsPages/Page0/Name/Value"));
  EXPECT_EQ(edits, 1);
}

TEST_F(KitTabsTest, PersianTabsAndFieldsReadFromTheRight) {
  for (const auto& [language, fromRight] : {std::pair{0, false}, std::pair{8, true}}) {
    open(language);
    EXPECT_EQ(rect("Tabs/Tab0").centerX() > rect("Tabs/Tab1").centerX(), fromRight) << language;
    EXPECT_EQ(rect("TabsPages/Page0/Name/Value").centerX() < rect("TabsPages/Page0/Name/Label").centerX(), fromRight)
        << language;
    stop();
  }
}

class KitTabsShot : public KitTabsTest, public ::testing::WithParamInterface<ScreenShot> {};

TEST_P(KitTabsShot, ShowsTabsAndFieldLegibly) {
  open(GetParam().number);
  shoot("tabs", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shots, KitTabsShot, ::testing::ValuesIn(kKitShots), ScreenShotName);

}  // namespace
