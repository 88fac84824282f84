#pragma once
// A left mouse click through a real window's event queue: the press and the
// release each followed by one frame of the window loop.
#include <SDL.h>

#include <functional>

#include "platform/runtime/vec_math.h"

inline void PushMouseClick(platform::Vec2 at, const std::function<void()>& frame) {
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = int(at.x);
    event.button.y = int(at.y);
    SDL_PushEvent(&event);
    frame();
  }
}
