/*
 * Shows a text that ends through a tap or its timer, whichever comes first. Both lead to end(),
 * where life_.close() lets only the first through.
 */
#include "shell/popups/popup_info.h"

#include <utility>

#include "shell/popups/popup_view.h"
#include "shell/popups/popups.h"

void PopupInfo::start() {
  data_ = popups_->takeInfoBlock(*object().scene());
  life_.open(*popups_, data_.blur);
  popupview::SetBlur(object(), data_.blur);
  popupview::SetText(object(), "Panel/txt", data_.text);
  popupview::SetShown(object(), "Panel/countertxt", false);
  // With a counter of 0 or less no timer starts, and the info stays until end() is called.
  if (data_.counter > 0) startRoutine(closeAfter(data_.counter));
}

platform::Routine PopupInfo::closeAfter(double seconds) {
  co_await platform::seconds(seconds);
  end();
}

void PopupInfo::end() {
  data_.counter = 0;
  if (!life_.close(*this)) return;
  if (OnPressed answered = std::exchange(data_.ok, nullptr)) answered(1);
}
