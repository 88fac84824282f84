#pragma once
// A real window for a test's runtime (under Xvfb in CTest) and one frame of
// its loop: the window's events, a step, a drawing.
#include <memory>
#include <string>

#include "platform/view/view.h"
#include "support/runtime_driver.h"

// Opens a window on the display and attaches the runtime to it; empty with the reason on failure.
inline std::unique_ptr<platform::View> OpenTestWindow(platform::Runtime& runtime, std::string* error) {
  platform::ViewOptions options;
  options.mode = platform::ViewOptions::Mode::Window;
  options.offscreenWhenNoDisplay = false;
  options.title = "Backgammon test";
  std::unique_ptr<platform::View> view = platform::View::create(options, error);
  if (view) view->attach(runtime);
  return view;
}

// One frame of the window loop.
inline void WindowFrame(platform::View& view, RuntimeDriver& driver) {
  view.pumpEvents(driver.runtime());
  driver.runtime().setPaused(false);  // a window without focus under Xvfb must not hold the game
  driver.step();
  view.draw(driver.runtime());
  view.present();
}
