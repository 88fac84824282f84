/*
 * Calling DoPlay changes no state and reports nothing back to its caller.
 */
#include "shell/profil/friend_invite_calls.h"

#include "config/debug.h"

namespace FriendInviteCalls {

void DoPlay() { Debug::Log("FriendsInfo.DoPlay: no friend detail screen, no invitation sent"); }

}  // namespace FriendInviteCalls
