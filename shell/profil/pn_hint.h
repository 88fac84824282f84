#pragma once
// The notification-permission hint ("UI_PnHint"), asked before the first use
// of online invitations: OK asks the platform for the permission, "not now"
// goes on without; both then go on to where the player was heading.
#include <memory>

#include "shell/hub/back_handler.h"
#include "shell/profil/profile_services.h"

class World;

class PnHint : public BackHandler {
 public:
  explicit PnHint(std::shared_ptr<ProfileServices> services) : services_(std::move(services)) {}

  void OKPressed();
  void NotNowPressed();
  // Closes the hint only (also the back key).
  void BackPressed();
  // Goes on after an answer: the friend detail screen's friend, the friends
  // screen's friend, the lobby, or the friends screen from the profile hub.
  void LoadNextScreen();

  void OnBack() override { BackPressed(); }
  void start() override;

  bool inProfil = false;
  World* W = nullptr;

 private:
  std::shared_ptr<ProfileServices> services_;
  bool leaving_ = false;
};
