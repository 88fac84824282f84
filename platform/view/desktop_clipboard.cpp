/*
 * Copies text to and from the system clipboard through SDL, where a failed read gives an empty
 * string.
 */
#include "platform/view/desktop_clipboard.h"

#include <SDL.h>

#include "platform/base/log.h"

namespace platform {

std::string DesktopClipboard::text() const {
  char* text = SDL_GetClipboardText();
  std::string copy = text ? text : "";
  // SDL allocated this buffer, so SDL must free it.
  SDL_free(text);
  return copy;
}

void DesktopClipboard::setText(std::string text) {
  if (SDL_SetClipboardText(text.c_str()) != 0)
    log::write(log::Level::Warning, std::string("The clipboard did not take the text: ") + SDL_GetError());
}

}  // namespace platform
