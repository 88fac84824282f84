#pragma once
// The invite screen ("UI_Invite", opened from the main menu): invitations by
// mail, Twitter or WhatsApp through the share service, or the share link
// copied to the clipboard.
#include "shell/hub/back_handler.h"

class World;

class Invite : public BackHandler {
 public:
  void Email();
  void TwitterShare();
  void WhatsappShare();
  void CopyLink();
  // Back to the main menu (also an accepted invitation).
  void BackNonStatic();
  // The share service's answer when the messenger app is not installed.
  void del();

  void OnBack() override { BackNonStatic(); }
  void start() override;
  void onDestroy() override;

  World* W = nullptr;

 private:
  int invitedToken_ = 0;
  bool leaving_ = false;
};
