#pragma once
// The profile hub ("UI_Profil", over the hidden main menu): the way to the
// account screen, friends, leaderboard, match history, statistics, settings,
// manual and about screen. The online targets need a network and a login;
// a failed check shows an alert and the hub stays.
#include <memory>
#include <string_view>

#include "shell/hub/back_handler.h"
#include "shell/profil/profile_services.h"

class World;

class Profil : public BackHandler {
 public:
  explicit Profil(std::shared_ptr<ProfileServices> services) : services_(std::move(services)) {}

  // The open hub, or none.
  static inline Profil* instance = nullptr;

  // Buttons.
  void profil();
  void friends();
  void score();
  void games();
  void stats();
  void Einstellungen();
  void info();  // the manual
  void Info();  // the about screen
  // Back to the main menu (also an accepted invitation and the back key).
  void backNonStatic();
  // Leaves the hub before another screen opens (also called by the hint).
  void UnloadScreen();

  void OnBack() override { backNonStatic(); }
  void awake() override;
  void start() override;
  void onDestroy() override;

  World* W = nullptr;

 private:
  enum class Needs { Nothing, Network, Login };
  // Opens a screen in place of the hub once its condition holds; a screen not in
  // this build is logged and the hub stays.
  void Open(std::string_view scene, Needs needs);
  bool Check(Needs needs);
  std::shared_ptr<ProfileServices> services_;
  int invitedToken_ = 0;
  bool leaving_ = false;
};
