#pragma once
// The buttons of a button set and their labels (localisation keys), shared by
// the alert and the input popup.
#include <string_view>

#include "shell/popups/popup_data.h"

struct PopupButtons {
  bool ok = true;
  bool cancel = true;
  bool ignore = false;
  std::string_view okKey = "Popup_OK";
  std::string_view cancelKey = "Popup_Cancel";
  static constexpr std::string_view ignoreKey = "Friends_Ignore";

  static constexpr PopupButtons For(int buttons) {
    PopupButtons set;
    set.ok = buttons != PopupAlertData::NO_BUTTONS;
    set.cancel = buttons >= PopupAlertData::OK_CANCEL_BUTTON;
    set.ignore = buttons == PopupAlertData::THREE_BUTTONS;
    if (buttons == PopupAlertData::YES_NO_BUTTON) {
      set.okKey = "Popup_Yes";
      set.cancelKey = "Popup_No";
    }
    return set;
  }
};
