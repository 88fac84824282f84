#pragma once
// The started app with the profile screens on recording services, and empty
// stand-ins for the online screens that are not part of the app yet.
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "shell/hub/scene_names.h"
#include "shell/main_menu/main_menu_layout.h"
#include "shell/profil/profile_scenes.h"
#include "shell/profil/profile_services.h"
#include "support/started_app.h"

// The network and login the test chose, and the invitations sent.
class RecordingProfileServices : public ProfileServices {
 public:
  bool HasInternet() const override { return internet; }
  bool IsLoggedIn() const override { return loggedIn; }
  void InviteShownFriend() override { calls.push_back("DoPlay"); }
  void InviteChosenFriend() override { calls.push_back("SendInvite"); }

  bool internet = true, loggedIn = true;
  std::vector<std::string> calls;
};

struct ProfileScreens : StartedApp {
  // Starts the app with stand-ins for the online screens (and the lobby when asked).
  void startWithStandIns(bool withLobby = false, const std::function<void(platform::App&)>& more = {}) {
    start([&](platform::App& a) {
      RegisterProfileScenes(a.runtime(), services);
      std::vector<const char*> standIns = {scenes::PlayerProfile, scenes::Friends, scenes::Highscore, scenes::Matches,
                                           scenes::FriendsInfo};
      if (withLobby) standIns.push_back(scenes::MatchMaking);
      for (const char* scene : standIns)
        a.runtime().registerScene(scene,
                                  [scene](platform::Scene& s) { s.createObject(std::string(scene) + "_StandIn"); });
      if (more) more(a);
    });
    ASSERT_TRUE(reachMainMenu());
    driver->step(30);
  }
  // Presses each button in turn, each followed by a few frames for the scene loads.
  void pressAll(const std::vector<std::string>& buttons) {
    for (const std::string& button : buttons) {
      ASSERT_TRUE(driver->press(button)) << button;
      driver->step(4);
    }
  }
  // The main menu is shown and no screen stands over it.
  bool menuShownAlone() {
    for (const char* scene : {scenes::Settings, scenes::Profil, scenes::Manual, scenes::Invite, scenes::Info,
                              scenes::Statistic, scenes::PnHint})
      if (loaded(scene)) return false;
    return world().in_mainmenu && shown(mainmenu_layout::kOffline);
  }

  std::shared_ptr<RecordingProfileServices> services = std::make_shared<RecordingProfileServices>();
};
