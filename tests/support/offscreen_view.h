#pragma once
// Screenshots in tests: an offscreen view of a runtime in either window shape,
// and the path of a picture in the test build's screenshots folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/view/view.h"

// An offscreen view of the app for screenshots, in one of the two window shapes;
// the phone shape with notch reports the test notch's safe area and paints it.
inline std::unique_ptr<platform::View> OffscreenView(platform::Runtime& runtime, bool phone, bool notch = false) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  platform::ViewOptions options;
  options.mode = platform::ViewOptions::Mode::Offscreen;
  if (phone) options.phoneShaped();
  options.notch = notch;
  std::string error;
  auto view = platform::View::create(options, &error);
  EXPECT_TRUE(view) << error;
  if (view) view->attach(runtime);
  return view;
}

inline std::string ScreenshotPath(const std::string& name) {
  const std::filesystem::path folder = BG_SCREENSHOT_DIR;
  std::filesystem::create_directories(folder);
  return (folder / (name + ".png")).string();
}
