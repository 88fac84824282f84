/*
 * Answers each request to share with one log line that names the operation. The noApp callbacks
 * are dropped without being run, and the share method is ignored.
 */
#include "shell/profil/social_script_calls.h"

#include "config/debug.h"

namespace SocialScriptCalls {

void SendInviteMailPreFilled(ShareMethod) { Debug::Log("SocialScript.SendInviteMailPreFilled: no share service"); }

void SendTwitterMessagePreFilled(ShareMethod, bool, std::function<void()>) {
  Debug::Log("SocialScript.SendTwitterMessagePreFilled: no share service");
}

void SendWhatsAppMessagePreFilled(ShareMethod, std::function<void()>) {
  Debug::Log("SocialScript.SendWhatsAppMessagePreFilled: no share service");
}

}  // namespace SocialScriptCalls
