/*
 * Leads from the hub to the other screens and back to the main menu. Open checks the condition and
 * that the scene exists, and only then gives up the hub through UnloadScreen. That method sets
 * leaving_, after which further presses and the back key do nothing.
 */
#include "shell/profil/profil.h"

#include "config/debug.h"
#include "platform/runtime/runtime.h"
#include "shell/hub/banner.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/world.h"
#include "shell/popups/popup_data.h"

void Profil::awake() { instance = this; }

void Profil::start() {
  W = World::getInstance();
  if (W) {
    W->SetBlur(true);
    W->in_profilscreen = true;
  }
  // The value by which Manual::backNonStatic finds its way back to the hub.
  World::oldscreen = 2;
  ShowBanner();
  invitedToken_ = World::SubscribeInvited([target = platform::Ref<Profil>(this)] {
    if (Profil* hub = target.get()) hub->backNonStatic();
  });
}

void Profil::onDestroy() {
  World::UnsubscribeInvited(invitedToken_);
  if (instance == this) instance = nullptr;
}

bool Profil::Check(Needs needs) {
  if (needs == Needs::Nothing) return true;
  // Asked for Login as well as Network, so an offline player is told about the connection and not
  // about the login.
  if (!services_->HasInternet()) {
    if (W) W->makeAlert(0, "", "PLAYFAB_NOINTERNET", true, PopupAlertData::OK_BUTTON, nullptr);
    return false;
  }
  if (needs == Needs::Login && !services_->IsLoggedIn()) {
    if (W) W->makeAlert(0, "", "PLAYFAB_ERROR", true, PopupAlertData::OK_BUTTON, nullptr);
    return false;
  }
  return true;
}

void Profil::Open(std::string_view scene, Needs needs) {
  if (leaving_ || !Check(needs)) return;
  // Must come before UnloadScreen, or a scene that cannot be loaded would leave the player without
  // the hub.
  if (runtime().sceneIndex(scene) < 0) {
    Debug::Log(platform::concat("Screen not in this build: ", scene));
    return;
  }
  UnloadScreen();
  runtime().loadScene(scene, platform::LoadMode::Additive);
}

void Profil::UnloadScreen() {
  leaving_ = true;
  runtime().unloadScene(scenes::Profil);
  if (W) W->in_profilscreen = false;
}

void Profil::profil() { Open(scenes::PlayerProfile, Needs::Network); }

void Profil::friends() {
  // Checked ahead of the hint, so a player without network or login sees the alert and not the
  // hint.
  if (leaving_ || !Check(Needs::Login)) return;
  if (W && W->ShowPopupHint()) return;  // the notification hint opens instead
  // Nothing is enough here, as the login check has just passed.
  Open(scenes::Friends, Needs::Nothing);
}

void Profil::score() { Open(scenes::Highscore, Needs::Login); }
void Profil::games() { Open(scenes::Matches, Needs::Login); }
void Profil::stats() { Open(scenes::Statistic, Needs::Nothing); }
void Profil::Einstellungen() { Open(scenes::Settings, Needs::Nothing); }
void Profil::info() { Open(scenes::Manual, Needs::Nothing); }
void Profil::Info() { Open(scenes::Info, Needs::Nothing); }

void Profil::backNonStatic() {
  if (leaving_) return;
  UnloadScreen();
  if (W) W->ShowHauptmenu();
}
