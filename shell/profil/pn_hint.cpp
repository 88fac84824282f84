/*
 * Stores the answer to the hint in the preferences, then replaces the hint with the next screen.
 * OK and "not now" save before LoadNextScreen runs, while back closes the hint and stores nothing.
 * The three buttons check leaving_, so only the first press counts.
 */
#include "shell/profil/pn_hint.h"

#include "config/debug.h"
#include "platform/runtime/runtime.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/world.h"
#include "shell/profil/attribution_calls.h"
#include "shell/profil/profil.h"
#include "shell/settings/prefs.h"

void PnHint::start() {
  W = World::getInstance();
  // Read once here; LoadNextScreen decides by this value and not by what is loaded later.
  inProfil = runtime().isSceneLoaded(scenes::Profil);
}

void PnHint::OKPressed() {
  if (leaving_) return;
  Prefs::Store().setInt("prevs_PnHint", 1);
  Prefs::Store().setInt("prevs_NotNow", 0);
  Prefs::Store().save();
  LoadNextScreen();
  AttributionManagerCalls::StartPush();
}

void PnHint::NotNowPressed() {
  if (leaving_) return;
  Prefs::Store().setInt("prevs_NotNow", 1);
  Prefs::Store().save();
  LoadNextScreen();
}

void PnHint::BackPressed() {
  if (leaving_) return;
  leaving_ = true;
  runtime().unloadScene(scenes::PnHint);
}

void PnHint::LoadNextScreen() {
  leaving_ = true;
  platform::Runtime& rt = runtime();
  rt.unloadScene(scenes::PnHint);
  // Tested before the friends screen, so with both loaded the friend shown in detail is the one
  // invited.
  if (rt.isSceneLoaded(scenes::FriendsInfo)) {
    services_->InviteShownFriend();
  } else if (rt.isSceneLoaded(scenes::Friends)) {
    services_->InviteChosenFriend();
  } else if (!inProfil) {
    if (W) W->LoadMatchMakingScreen();
  } else if (rt.sceneIndex(scenes::Friends) < 0) {
    Debug::Log(platform::concat("Screen not in this build: ", scenes::Friends));
  } else {
    if (Profil* hub = Profil::instance) hub->UnloadScreen();
    rt.loadScene(scenes::Friends, platform::LoadMode::Additive);
  }
}
