/*
 * Notes in the log that no invitation was sent.
 */
#include "shell/profil/send_invite_calls.h"

#include "config/debug.h"

namespace SendInviteCalls {

void SendInviteToChosenFriend() { Debug::Log("World.SendInvite: no friends screen, no invitation sent"); }

}  // namespace SendInviteCalls
