#pragma once
// The share service's prefilled invitations that the invite screen sends,
// until the service is part of the app: each writes one log line.
#include <functional>

namespace SocialScriptCalls {

// SocialScript::ShareMethod.
enum class ShareMethod { NORMAL };

// SocialScript::SendInviteMailPreFilled.
void SendInviteMailPreFilled(ShareMethod method);
// SocialScript::SendTwitterMessagePreFilled; noApp runs when the app is not installed.
void SendTwitterMessagePreFilled(ShareMethod method, bool withPicture, std::function<void()> noApp);
// SocialScript::SendWhatsAppMessagePreFilled; noApp runs when the app is not installed.
void SendWhatsAppMessagePreFilled(ShareMethod method, std::function<void()> noApp);

}  // namespace SocialScriptCalls
