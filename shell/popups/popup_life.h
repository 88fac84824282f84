#pragma once
// What every popup shares: it is open from its start until it closes, holds
// the blur while it asked for it, and closes by unloading its own scene (never
// another popup's of the same name).
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

class Popups;

class PopupLife {
 public:
  void open(Popups& popups, bool blur);
  bool isOpen() const { return open_; }
  // Ends the popup of this behaviour: releases the blur and unloads its scene.
  // False when it had ended already (nothing happens then).
  bool close(platform::Behaviour& popup);
  // The popup's scene went away without a close: let go of what it held.
  void abandon();

 private:
  Popups* popups_ = nullptr;
  bool open_ = false;
  bool blur_ = false;
};

// The popup of one kind opened last that is still open (several may be open).
template <class Popup>
class LatestPopup {
 public:
  Popup* get() const {
    Popup* popup = latest_.get();
    return popup && popup->isOpen() ? popup : nullptr;
  }
  void opened(Popup& popup) { latest_ = &popup; }
  // After popup closed: the one opened last of those still open.
  void closed(const Popup& popup, const std::vector<Popup*>& stillOpen) {
    if (latest_.get() == &popup) latest_ = stillOpen.empty() ? nullptr : stillOpen.back();
  }

 private:
  platform::Ref<Popup> latest_;
};
