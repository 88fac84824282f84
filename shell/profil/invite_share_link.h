#pragma once
// The share service's prefilled invitations as the invite screen sends them:
// the service sits above the shell (modules/sharing), so app/ registers its
// side at start-up; before that each invitation is one log line.
#include <functional>

#include "shell/hub/registered_link.h"

class InviteShareLink : public RegisteredLink<InviteShareLink> {
 public:
  // Runs when the link could not be handed on (no opener, refused, or no app came).
  using NoAppCallback = std::function<void()>;

  virtual ~InviteShareLink() = default;
  // The registered side, or one that logs each invitation and sends nothing.
  static InviteShareLink& Get();

  // SocialScript::SendInviteMailPreFilled with the normal share method; call from the mail button.
  virtual void SendInviteMailPreFilled(NoAppCallback noApp) = 0;
  // SocialScript::SendTwitterMessagePreFilled with the normal share method, no picture; call from the Twitter button.
  virtual void SendTwitterMessagePreFilled(NoAppCallback noApp) = 0;
  // SocialScript::SendWhatsAppMessagePreFilled with the normal share method; call from the WhatsApp button.
  virtual void SendWhatsAppMessagePreFilled(NoAppCallback noApp) = 0;
};
