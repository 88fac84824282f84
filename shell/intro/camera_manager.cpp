/*
 * Decides when the main menu appears during the intro. Callbacks bound to the animator on the same
 * object drive it: the intro's start either shows the menu at once or starts a routine that polls
 * for an advertisement alongside the flight, and the intro's end sets anim_ended, which that
 * routine reads to know when it may give up.
 */
#include "shell/intro/camera_manager.h"

#include <string>

#include "config/debug.h"
#include "platform/runtime/scene_object.h"
#include "shell/hub/world.h"
#include "shell/intro/intro_animator.h"
#include "shell/intro/start_advertisement.h"
#include "shell/settings/prefs.h"

namespace {

void ShowMenuWithPromo(IntroAnimator* animator) {
  if (animator) animator->SetBool("Promo", true);
  if (World* world = World::getInstance()) world->ShowHauptmenu();
}

}  // namespace

void CameraManager::awake() {
  anim_ended = false;
  if (auto* animator = object().getComponent<IntroAnimator>()) {
    animator->onIntroStart = [this] { OnIntroStart(); };
    animator->onIntroEnd = [this] { OnIntroEnd(); };
    animator->onGameExit = [this] { OnGameExit(); };
  }
}

void CameraManager::OnIntroStart() {
  anim_ended = false;
  Debug::LogAPP("---------------Camera fährt los--------------------");
  // A missing key reads as 0. The mark is saved before the menu is shown, so the next launch takes
  // the advertisement path even if this run ends right after.
  if (Prefs::Store().getInt("orv_first", 0) == 0) {
    Prefs::Store().setInt("orv_first", 1);
    Prefs::Store().save();
    ShowMenuWithPromo(object().getComponent<IntroAnimator>());
  } else {
    startRoutine(StartAd());
  }
}

void CameraManager::OnIntroEnd() {
  Debug::LogAPP("---------------Camera ist da--------------------");
  anim_ended = true;
}

void CameraManager::OnGameExit() { Debug::LogAPP("Exit done"); }

platform::Routine CameraManager::StartAd() {
  bool done = false;
  int count = 0;
  while (!done) {
    const StartAdAnswer answer = ShowStartAd();
    if (answer == StartAdAnswer::Shown) {
      Debug::Log("Ende wegen Ad");
      done = true;
      ++count;
      co_await platform::seconds(0.3);
    } else if (answer == StartAdAnswer::NoneToGive) {
      // Nothing will come: asking again would only keep the menu away.
      Debug::Log("No start advertisement to give");
      done = true;
      ++count;
    } else {
      co_await platform::seconds(0.5);
      ++count;
    }
    Debug::Log("Try to get Ad: " + std::to_string(count));
    // With 0.5 s per wait the eighth try is counted about 4 s in, after the 2.5 s flight; were the
    // flight still going, the tries would continue past eight.
    if (anim_ended && count >= kAdAttempts) done = true;
  }
  Debug::LogAPP("have to wait : " + std::to_string(count));
  ShowMenuWithPromo(object().getComponent<IntroAnimator>());
  // After a quick advertisement this is set before OnIntroEnd runs.
  anim_ended = true;
  co_await platform::nextFrame();
}
