/*
 * Checks that attaching a windowed view swaps the clipboard service an app's runtime hands out,
 * that text set through it reaches SDL's clipboard, and that detaching restores the earlier
 * service.
 */
#include "platform/view/desktop_clipboard.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/app/app.h"
#include "platform/view/view.h"
#include "support/temp_folder.h"

namespace {

// The app's own clipboard pointer is fetched before attach, since the last check compares
// addresses. The ü takes more than one byte in UTF-8, so a narrowing conversion would fail both
// comparisons.
TEST(DesktopClipboard, AWindowGivesTheRuntimeTheDesktopsClipboardAndDetachingGivesItBack) {
  TempFolder data;
  platform::AppConfig config;
  config.dataFolder = data.path();
  platform::App app(config);
  platform::device::Clipboard* own = app.runtime().service<platform::device::Clipboard>();
  platform::ViewOptions options;
  options.mode = platform::ViewOptions::Mode::Window;
  options.offscreenWhenNoDisplay = false;
  std::string error;
  auto view = platform::View::create(options, &error);
  ASSERT_TRUE(view) << error;
  view->attach(app.runtime());
  platform::device::Clipboard* shown = app.runtime().service<platform::device::Clipboard>();
  ASSERT_NE(shown, own);
  shown->setText("https://www.zelvogames.example/backgammon?ref=ü");
  char* desktop = SDL_GetClipboardText();
  EXPECT_STREQ(desktop, "https://www.zelvogames.example/backgammon?ref=ü");
  SDL_free(desktop);
  EXPECT_EQ(shown->text(), "https://www.zelvogames.example/backgammon?ref=ü");
  view->detach(app.runtime());
  EXPECT_EQ(app.runtime().service<platform::device::Clipboard>(), own);
}

}  // namespace
