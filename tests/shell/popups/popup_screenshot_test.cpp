// The alert drawn offscreen in English and in Persian, saved under the build
// folder for a look, with a check that its texts were really drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files/locations.h"
#include "platform/view/view.h"
#include "popup_fixture.h"
#include "shell/settings/prefs.h"

namespace {

std::string languageFile(const char* name) {
  std::ifstream file(platform::files::findAssetsFolder() / name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string screenshotPath(const std::string& name) {
  // A macro set by the build, so the pictures land in the build folder whatever the working
  // directory is.
  const std::filesystem::path folder = BG_SCREENSHOT_DIR;
  std::filesystem::create_directories(folder);
  return (folder / (name + ".png")).string();
}

struct Ink {
  int bright = 0;                 // light pixels: the glyphs (panel and buttons are darker)
  // Start values beyond any pixel, so the first light one sets both; without ink right stays below
  // left.
  float left = 1e9f, right = -1;  // where they lie
};

// The light pixels inside a control's rectangle.
Ink inkIn(const platform::Image& shot, const platform::SceneObject& object) {
  // The rectangle is in screen pixels, the same coordinates the captured picture is read with.
  // Right and bottom edges are excluded.
  const platform::Rect r = object.getComponent<platform::UiRect>()->screenRect();
  Ink ink;
  for (int y = int(r.y); y < int(r.bottom()); ++y)
    for (int x = int(r.x); x < int(r.right()); ++x) {
      const platform::Color c = shot.pixel(x, y);
      // Sum of the three channels: white gives 765 and counts, a middle grey of 128 each gives 384
      // and does not.
      if (c.r + c.g + c.b > 500) {
        ++ink.bright;
        ink.left = std::min(ink.left, float(x));
        ink.right = std::max(ink.right, float(x));
      }
    }
  return ink;
}

struct ShotCase {
  const char* name;
  // Must belong to the file below: the number sets the reading direction, the file supplies the
  // words.
  int language;
  const char* file;
};

void PrintTo(const ShotCase& c, std::ostream* out) { *out << c.name; }

class AlertScreenshot : public PopupTest, public ::testing::WithParamInterface<ShotCase> {
 protected:
  // Runs after the PopupTest constructor, so the runtime being attached already has its scenes
  // registered and Main loaded.
  void SetUp() override {
    // Set before the view is created, so that SDL needs no display; the 1 replaces a value already
    // in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    platform::ViewOptions options;
    options.mode = platform::ViewOptions::Mode::Offscreen;
    std::string error;
    view = platform::View::create(options, &error);
    ASSERT_TRUE(view) << error;
    view->attach(runtime);
  }
  void TearDown() override {
    // Runs even when SetUp stopped early, hence the check. The view lets go of the runtime while
    // both still exist.
    if (view) view->detach(runtime);
    // A static that outlives the test; the other tests expect language 0.
    Prefs::language = 0;
  }
  std::unique_ptr<platform::View> view;
};

TEST_P(AlertScreenshot, DrawsItsTexts) {
  const ShotCase& c = GetParam();
  // Set before the alert is opened, which lays out its texts and buttons for the language.
  Prefs::language = c.language;
  // Loads the real table into the object the fixture has registered, so the alert shows shipped
  // texts instead of kPopupTexts.
  ASSERT_TRUE(texts.LoadLocalizedTextFromString(languageFile(c.file), c.file));
  // Three text keys, so that the headline and both text lines have something to draw.
  popups->makeAlert(0, "Exit_Text", "Exit_Warning", "Popup_cube_headline", true, PopupAlertData::YES_NO_BUTTON,
                    answers.to("caller"));
  PopupAlert* alert = shownAlert();
  ASSERT_NE(alert, nullptr);
  view->draw(runtime);
  const platform::Image shot = view->capture();
  ASSERT_TRUE(shot.savePng(screenshotPath(std::string("popup_alert_") + c.name)));

  platform::SceneObject& root = alert->object();
  for (const char* part :
       {"Panel/headline", "Panel/txt", "Panel/txt2", "Panel/btn_ok/okText", "Panel/btn_cancel/cancelText"}) {
    // Names the part in a failure, which would otherwise look the same for all of them.
    SCOPED_TRACE(part);
    const platform::SceneObject* object = root.child(part);
    ASSERT_NE(object, nullptr);
    EXPECT_FALSE(object->getComponent<platform::TextView>()->text().empty());
    // A text can be set and still not be drawn, for instance when the font lacks its glyphs;
    // counting light pixels notices that.
    EXPECT_GT(inkIn(shot, *object).bright, 40) << "no glyphs drawn";
  }
  const bool persian = c.language == 8;
  EXPECT_EQ(root.child("Panel/txt")->getComponent<platform::TextView>()->style().rightToLeft, persian);
  // The buttons mirror in Persian: yes stays on the reader's starting side.
  const float okX = root.child("Panel/btn_ok")->getComponent<platform::UiRect>()->screenRect().x;
  const float cancelX = root.child("Panel/btn_cancel")->getComponent<platform::UiRect>()->screenRect().x;
  // Checks both languages at once: yes must lie right of no in Persian and must not in English.
  EXPECT_EQ(okX > cancelX, persian);
  // Outside the panel only the blurred, darkened screen: nothing bright.
  EXPECT_EQ(inkIn(shot, *root.child("Veil")).bright - inkIn(shot, *root.child("Panel")).bright, 0);
}

INSTANTIATE_TEST_SUITE_P(Popups, AlertScreenshot,
                         ::testing::Values(ShotCase{"en", 0, "localizedtext_en.json"},
                                           ShotCase{"fa", 8, "localizedtext_fa.json"}),
                         [](const ::testing::TestParamInfo<ShotCase>& info) { return std::string(info.param.name); });

}  // namespace
