/*
 * Tracks whether a popup is open and whether it holds the blur, so that each hold is released
 * once.
 */
#include "shell/popups/popup_life.h"

#include "platform/runtime/runtime.h"
#include "shell/popups/popups.h"

void PopupLife::open(Popups& popups, bool blur) {
  popups_ = &popups;
  open_ = true;
  blur_ = blur;
  if (blur_) popups.holdBlur();
}

bool PopupLife::close(platform::Behaviour& popup) {
  if (!open_) return false;
  // Marks the popup as ended before unloading, so a later abandon() from onDestroy() does nothing.
  abandon();
  if (platform::Scene* scene = popup.object().scene()) popup.runtime().unloadScene(*scene);
  return true;
}

void PopupLife::abandon() {
  if (!open_) return;
  open_ = false;
  if (blur_) popups_->releaseBlur();
  blur_ = false;
}
