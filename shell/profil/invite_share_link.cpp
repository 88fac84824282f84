/*
 * Hands callers the registered share service, or one that only writes a log line, so they never
 * have to test for a missing link.
 */
#include "shell/profil/invite_share_link.h"

#include "config/debug.h"

namespace {

// Drops the callback without running it, so a caller must not wait for it.
class NoShareService final : public InviteShareLink {
 public:
  void SendInviteMailPreFilled(NoAppCallback) override {
    Debug::Log("SocialScript.SendInviteMailPreFilled: no share service registered");
  }
  void SendTwitterMessagePreFilled(NoAppCallback) override {
    Debug::Log("SocialScript.SendTwitterMessagePreFilled: no share service registered");
  }
  void SendWhatsAppMessagePreFilled(NoAppCallback) override {
    Debug::Log("SocialScript.SendWhatsAppMessagePreFilled: no share service registered");
  }
};

}  // namespace

InviteShareLink& InviteShareLink::Get() {
  static NoShareService none;
  InviteShareLink* link = Registered();
  return link ? *link : none;
}
