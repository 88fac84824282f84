/*
 * Offers an invitation by mail, Twitter or WhatsApp, or copies the share link to the clipboard.
 * Each share call is given a NoApp() callback that ends in del(), which shows an alert. start()
 * sets in_profilscreen on the World and BackNonStatic() clears it again before showing the main
 * menu, whether the user or an accepted invitation caused the leaving.
 */
#include "shell/profil/invite.h"

#include "platform/device/clipboard.h"
#include "platform/runtime/runtime.h"
#include "shell/hub/banner.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/world.h"
#include "shell/popups/popup_data.h"
#include "shell/profil/attribution_calls.h"
#include "shell/profil/invite_share_link.h"

namespace {

// The screen's "no app" answer while it is open.
std::function<void()> NoApp(Invite& screen) {
  // The Ref comes back empty once the screen is gone, so a late answer shows no alert.
  return [target = platform::Ref<Invite>(screen)] {
    if (Invite* open = target.get()) open->del();
  };
}

}  // namespace

void Invite::start() {
  W = World::getInstance();
  if (W) {
    W->SetBlur(true);
    W->in_profilscreen = true;
  }
  ShowBanner();
  invitedToken_ = World::SubscribeInvited([target = platform::Ref<Invite>(this)] {
    if (Invite* screen = target.get()) screen->BackNonStatic();
  });
}

void Invite::onDestroy() { World::UnsubscribeInvited(invitedToken_); }

void Invite::Email() { InviteShareLink::Get().SendInviteMailPreFilled(NoApp(*this)); }

void Invite::TwitterShare() { InviteShareLink::Get().SendTwitterMessagePreFilled(NoApp(*this)); }

void Invite::WhatsappShare() { InviteShareLink::Get().SendWhatsAppMessagePreFilled(NoApp(*this)); }

void Invite::del() {
  if (W) W->makeAlert(0, "Sorry", "No_app", true, PopupAlertData::OK_BUTTON, nullptr);
}

void Invite::CopyLink() {
  if (auto* clipboard = runtime().service<platform::device::Clipboard>())
    clipboard->setText(AttributionManagerCalls::ShareLink(runtime()));
  if (W) W->makeAlert(0, "", "Invite_LinkCopied", true, PopupAlertData::OK_BUTTON, nullptr);
}

void Invite::BackNonStatic() {
  // A second call while the screen is already leaving does nothing.
  if (leaving_ || !W) return;
  leaving_ = true;
  runtime().unloadScene(scenes::Invite);
  W->in_profilscreen = false;
  W->ShowHauptmenu();
}
