// The manual's pages: the arrows turn them within the first and the last,
// and each page shows its own headline and rules.
#include "shell/profil/manual.h"

#include <gtest/gtest.h>

#include <set>

#include "profile_fixture.h"
#include "shell/texts/localized.h"

namespace {

TEST_F(ProfileScreens, TheArrowsTurnThePagesFromTheFirstToTheLast) {
  startWithStandIns();
  pressAll({mainmenu_layout::kManual});
  ASSERT_NE(Manual::instance, nullptr);
  EXPECT_EQ(text("Manual_UI/Panel/Counter"), "1 / 8");
  std::set<std::string> texts;
  pressAll({"Manual_UI/Panel/btn_prev"});  // nothing before the first page
  EXPECT_EQ(Manual::instance->page(), 1);
  for (int page = 1; page <= Manual::kPages; ++page) {
    SCOPED_TRACE(page);
    EXPECT_EQ(Manual::instance->page(), page);
    EXPECT_EQ(text("Manual_UI/Panel/Page/Title"), Localized("Manual_Page" + std::to_string(page) + "_Title"));
    texts.insert(text("Manual_UI/Panel/Page/Text"));
    pressAll({"Manual_UI/Panel/btn_next"});
  }
  EXPECT_EQ(Manual::instance->page(), Manual::kPages);  // nothing after the last
  EXPECT_EQ(texts.size(), std::size_t(Manual::kPages));
  EXPECT_EQ(text("Manual_UI/Panel/Counter"), "8 / 8");
}

}  // namespace
